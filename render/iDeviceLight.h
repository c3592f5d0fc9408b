#pragma once
// The device side of a light: one of the device's numbered light indices while it is set up.
class iLight;

class iDeviceLight {
public:
    virtual iDeviceLight* clone() const = 0;
    virtual bool setup(iLight* light) = 0;
    virtual void turnOn(iLight* light) = 0;
    virtual void update(iLight* light) = 0;
    virtual void turnOff(iLight* light) = 0;
    virtual void suspend(iLight* light) = 0;
    virtual void Delete() = 0;

protected:
    ~iDeviceLight() = default;
};

iDeviceLight* CreateDeviceLight();
