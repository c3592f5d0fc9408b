// The showcase: every object kind, light and sound of the engine, on the real backends.
//   velmora-showcase [--screenshot FILE] [--no-dialog]
#include "app/Run.h"
#include "showcase/ShowcaseDesign.h"

// Read only by LeakSanitizer: libdbus (SDL's) keeps process-wide state only its own shutdown frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
    Program showcase;
    showcase.design = [](iContext* context) { return CreateShowcaseDesign(context); };
    return runProgram(showcase, argc, argv);
}
