#pragma once
#include "render/iDeviceLight.h"

class DeviceLight : public iDeviceLight {
public:
    DeviceLight() = default;
    // A copy is unassigned: it takes its own index when it is first lit.
    DeviceLight(const DeviceLight&) {}
    DeviceLight& operator=(const DeviceLight&) = delete;
    iDeviceLight* clone() const override { return new DeviceLight(*this); }
    bool setup(iLight* light) override;
    void turnOn(iLight* light) override;
    void update(iLight* light) override;
    void turnOff(iLight* light) override;
    void suspend(iLight* light) override;
    void Delete() override { delete this; }
    // A light that goes away while lit gives its index back dark, so it cannot stay lit without owner.
    virtual ~DeviceLight();

private:
    void place(iLight* light);

    int index = 0;
    bool isSetUp = false;
};

// The table of the device's light indices, shared by every device light: rebuilt with n entries by
// the display after each device setup and restore (free but for those lights still hold), discarded
// at its release.
void initializeDeviceLights(int n);
void releaseDeviceLights();
// Free indices left (0 when there is no table).
int freeDeviceLights();
