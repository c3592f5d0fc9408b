#pragma once
// What the minimal input devices share until the real ones land: every operation succeeds and
// changes nothing.
#include "platform/Handles.h"

template <class Device>
class InertDevice : public Device {
public:
    bool setup(WindowHandle) override { return true; }
    bool restore() override { return true; }
    void update() override {}
    void suspend() override {}
    void release() override {}
};
