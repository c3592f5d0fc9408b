// The showcase's entry point: the same engine and real backends as the match, with the showcase's
// design in place of the match's.
#include "core/EngineFactories.h"
#include "core/main/RealBackends.h"
#include "showcase/ShowcaseDesign.h"

// Read only by LeakSanitizer in sanitizer builds: libdbus's process-wide state (see core/main/main.cpp).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main() {
    engineFactories().design = CreateShowcaseDesign;
    findResources();
    return runOnRealBackends();
}
