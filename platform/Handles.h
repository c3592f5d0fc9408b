#pragma once
/// @file
/// Opaque handles the system passes around without looking inside.
#pragma GCC visibility push(default)

namespace platform {
struct NativeWindow;
}

/// The application window, as handed from the window component to the devices.
using WindowHandle = platform::NativeWindow*;
/// The module instance; nothing on this platform needs one, it is carried for the factories' shape.
using InstanceHandle = void*;

#pragma GCC visibility pop
