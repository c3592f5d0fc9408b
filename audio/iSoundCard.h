#pragma once
#include "platform/Handles.h"

class iContext;

class iSoundCard {
public:
    virtual bool setup(WindowHandle window) = 0;
    virtual void update() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;

protected:
    ~iSoundCard() = default;
};

iSoundCard* CreateSoundCard(iContext* context);
