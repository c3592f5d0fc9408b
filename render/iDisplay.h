#pragma once
#include "platform/Handles.h"

class iContext;

class iDisplay {
public:
    virtual bool interrogate(WindowHandle window) = 0;
    virtual void configure() = 0;
    virtual bool setup(WindowHandle window) = 0;
    virtual bool restore() = 0;
    virtual void beginDrawFrame() = 0;
    virtual void alphaBlend(bool on) = 0;
    virtual void beginDrawHUD() = 0;
    virtual void endDrawFrame() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void resize() = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;
    virtual ~iDisplay() = default;
};

iDisplay* CreateDisplay(iContext* context);
