#pragma once
/// @file
/// The device side of a light: one of the device's numbered light indices while it is set up.
#pragma GCC visibility push(default)
class iLight;

/// The device light behind an iLight; each light creates and owns one. Not used by designs.
class iDeviceLight {
public:
    /// A copy holding no device index.
    virtual iDeviceLight* clone() const = 0;
    /// Takes a free device light index and sets it from `light`'s kind and colours. Returns false,
    /// reported, when every index is taken.
    virtual bool setup(iLight* light) = 0;
    /// Places and enables the device light (setting up first when needed) and shows it on.
    virtual void turnOn(iLight* light) = 0;
    /// Moves the device light to `light`'s present position and direction.
    virtual void update(iLight* light) = 0;
    /// Disables the device light and shows it off.
    virtual void turnOff(iLight* light) = 0;
    /// Gives up the device index when the application loses the focus.
    virtual void suspend(iLight* light) = 0;
    /// Destroys the device light.
    virtual void Delete() = 0;

protected:
    ~iDeviceLight() = default;
};

/// A device light with no index yet.
iDeviceLight* CreateDeviceLight();

#pragma GCC visibility pop
