#pragma once
/// @file
/// The sound card: the audio output and the listener. The engine creates the one sound card at
/// start-up and deletes it at shutdown; segments reach it on their own.
#include "platform/Handles.h"
#pragma GCC visibility push(default)

class iContext;

/// The audio engine and its output voice, and the listener that positional sounds are heard by: the
/// current camera, taken from the context every frame.
class iSoundCard {
public:
    /// Opens the audio output and sets the sound settings' defaults in the context (volume 50 of
    /// 0..100, speed 50). Returns false, reported, on failure. The engine calls it at start-up.
    virtual bool setup(WindowHandle window) = 0;
    /// Moves the listener to the camera's position, heading and up vectors in the context; the
    /// engine calls it every frame after the picture is shown.
    virtual void update() = 0;
    /// Closes the audio output.
    virtual void release() = 0;
    /// Closes the audio output and destroys the component.
    virtual void Delete() = 0;

protected:
    ~iSoundCard() = default;
};

/// Creates the sound card component (no output until setup()).
iSoundCard* CreateSoundCard(iContext* context);

#pragma GCC visibility pop
