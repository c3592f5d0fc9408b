// The entry point: installs the real platform backends, then runs the framework. The command line
// is not read.
#include "core/main/RealBackends.h"

// Read only by LeakSanitizer in sanitizer builds. libdbus (which SDL uses for the screen saver and input
// methods) keeps process-wide state that only its own shutdown call frees, and SDL never calls it
// because another user of D-Bus in the process might still need it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main() { return runOnRealBackends(); }
