#pragma once
#include <cstdint>

#include "platform/Handles.h"

class iContext;

class iWindow {
public:
    virtual WindowHandle setup() = 0;
    virtual bool processMessage(int& exitCode, bool& keepRunning) = 0;
    virtual void wait() = 0;
    virtual void resize() = 0;
    virtual void activate() = 0;
    virtual void showError(const wchar_t* text) = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;
    // Blocks until a message arrives or `milliseconds` have passed; the frame loop sleeps here
    // between frames.
    virtual void waitAtMost(std::uint32_t milliseconds) = 0;
    // Refreshes a second of the display showing the window; 0 when it does not say or there is none.
    virtual int refreshRate() = 0;

protected:
    ~iWindow() = default;
};

// Returns the live window component when one exists.
iWindow* CreateWindow(InstanceHandle instance, int showCommand, iContext* context);
// Null until the window component exists, and again after its Delete().
iWindow* WindowAddress();
// Recorded by the window component's constructor, cleared by its destructor.
void setWindowAddress(iWindow* window);
