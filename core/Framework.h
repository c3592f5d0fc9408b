#pragma once
// What the entry point owns: the context (made first, destroyed last) and the engine.
#include "platform/Handles.h"

class iContext;
class iEngine;

class Framework {
public:
    Framework(InstanceHandle instance, int showCommand);
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;
    virtual ~Framework();

    // The exit code the loop received with the quit message; 0 without a context or an engine;
    // startFailedStatus when start-up failed after the dialog was confirmed.
    int run();
    static constexpr int startFailedStatus = 1;

private:
    iContext* context = nullptr;
    iEngine* engine = nullptr;
};
