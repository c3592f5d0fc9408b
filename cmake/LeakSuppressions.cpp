// Linked into every program of a sanitized build (and, through the sanitized package, into programs
// built on it): what LeakSanitizer is not to report. Only libraries below us, never a frame of ours:
// - the GL driver stack (a DRI driver or Mesa's gallium library, libEGL, libGLX, the GL dispatch,
//   libLLVM) keeps allocations of its own to the end of the process; with no frame pointers in them
//   their stacks end inside the driver;
// - libdbus, which SDL opens on X, keeps process-wide state only its own shutdown frees.
#include <dlfcn.h>

// Both are looked up by name across the process (the sanitizer runtime is a shared library), so they
// stay visible whatever the build hides.
#define VELMORA_VISIBLE __attribute__((visibility("default")))

extern "C" VELMORA_VISIBLE const char* __lsan_default_suppressions() {
    return "leak:*_dri.so\n"
           "leak:libgallium\n"
           "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libGLdispatch.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n";
}

// The suppressions match a stack by the modules it passed through, and the check runs at exit: a
// library unloaded before then (Mesa unloads its driver with the last display) leaves its leaks
// without a module, beyond any suppression. A sanitized program therefore unloads no library; dlclose
// may always leave one loaded.
extern "C" VELMORA_VISIBLE int dlclose(void*) noexcept { return 0; }
