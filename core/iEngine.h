#pragma once
#include "platform/Handles.h"

class iContext;

class iEngine {
public:
    virtual bool interrogate(WindowHandle dialog) = 0;
    virtual void reset() = 0;
    virtual void restore() = 0;
    virtual int run() = 0;
    virtual void resize() = 0;
    virtual bool isActive() const = 0;
    virtual void suspend() = 0;
    virtual void Delete() = 0;

protected:
    ~iEngine() = default;
};

// Returns the live engine when one exists.
iEngine* CreateEngine(InstanceHandle instance, int showCommand, iContext* context);
iEngine* EngineAddress();
