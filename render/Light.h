#pragma once
// A light of one of three kinds (0 point, 1 spot, 2 distant) placed and aimed by its frame, switched
// on and off on request; the device side is its DeviceLight.
#include "platform/services/input/RepeatGuard.h"
#include "render/iLight.h"

class iDeviceLight;

class Light : public iLight {
public:
    Light(int kind, Colour diffuse, Colour ambient, Colour specular, float range, bool on, float attenuation0,
          float attenuation1, float attenuation2);
    Light(const Light& source);
    Light& operator=(const Light& source);
    iLight* clone() const override { return new Light(*this); }
    void setIndicator(iText* text) override { indicator = text; }
    void restore(int now) override { toggleGuard.acceptedAt(now); }
    int type() const override { return kind; }
    Colour diffuse() const override { return diffuseColour; }
    Colour ambient() const override { return ambientColour; }
    Colour specular() const override { return specularColour; }
    float range() const override { return lightRange; }
    Vector attenuation() const override { return {attenuation0, attenuation1, attenuation2}; }
    // Zeros for the kinds without spot values; SpotLight overrides it.
    Vector spot() const override { return {0, 0, 0}; }
    bool toggle(int now) override;
    void update() override;
    void showState(bool on) override;
    void suspend() override;
    void Delete() override { delete this; }
    virtual ~Light();

private:
    iDeviceLight* deviceLight = nullptr;
    // Not owned, and null until setIndicator; an assignment clears it.
    iText* indicator = nullptr;
    int kind = 0;
    bool isOn = false;
    // When both requests are pending, update does the turn-on first and leaves the turn-off for
    // its next call.
    bool turnOnPending = false;
    bool turnOffPending = false;
    Colour diffuseColour, ambientColour, specularColour;
    float lightRange = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    platform::RepeatGuard toggleGuard;
};

class SpotLight : public Light {
public:
    SpotLight(Colour diffuse, Colour ambient, Colour specular, float range, bool on, float attenuation0,
              float attenuation1, float attenuation2, float phi, float theta, float falloff);
    // Runs the copy constructor of Light, so the copy registers itself as well.
    SpotLight(const SpotLight&) = default;
    iLight* clone() const override { return new SpotLight(*this); }
    Vector spot() const override { return {phi, theta, falloff}; }
    ~SpotLight() override = default;

private:
    float phi = 0, theta = 0, falloff = 0;
};
