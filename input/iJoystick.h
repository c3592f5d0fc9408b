#pragma once
#include "platform/Handles.h"

class iContext;

class iJoystick {
public:
    virtual bool interrogate(WindowHandle window) = 0;
    virtual bool setup(WindowHandle window) = 0;
    virtual bool restore() = 0;
    virtual void update() = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;

protected:
    ~iJoystick() = default;
};

iJoystick* CreateJoystick(InstanceHandle instance, iContext* context);
