#pragma once
#include "platform/Handles.h"

class iContext;

class iKeyboard {
public:
    virtual bool setup(WindowHandle window) = 0;
    virtual bool restore() = 0;
    virtual void update() = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;

protected:
    ~iKeyboard() = default;
};

iKeyboard* CreateKeyboard(InstanceHandle instance, iContext* context);
