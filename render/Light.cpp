#include "render/Light.h"

#include "core/Error.h"
#include "hud/iText.h"
#include "render/LightingAddress.h"
#include "render/PictureRevision.h"
#include "render/iDeviceLight.h"
#include "render/iLighting.h"

Light::Light(int k, Colour d, Colour a, Colour s, float r, bool on, float a0, float a1, float a2)
    : kind(k), turnOnPending(on), diffuseColour(d), ambientColour(a), specularColour(s), lightRange(r),
      attenuation0(a0), attenuation1(a1), attenuation2(a2) {
    if (iLighting* lighting = LightingAddress()) {
        // A refused light still exists, but the coordinator's calls do not reach it.
        if (!lighting->add(this)) error(L"Light::01 Couldn't add the light to Lighting Coordinator");
    } else {
        error(L"Light::00 Couldn't access the Lighting Coordinator");
    }
    deviceLight = CreateDeviceLight();
}

// Registration is done here because the assignment leaves it alone: a light that is assigned to
// keeps its own place.
Light::Light(const Light& source) : iLight(source) {
    if (iLighting* lighting = LightingAddress()) {
        if (!lighting->add(this)) error(L"Light::03 Couldn't add the light to the Lighting Coordinator");
    } else {
        error(L"Light::02 Couldn't access the Lighting Coordinator");
    }
    *this = source;
}

Light& Light::operator=(const Light& source) {
    if (this == &source) return *this;
    Frame::operator=(source);
    if (deviceLight) deviceLight->Delete();
    deviceLight = source.deviceLight ? source.deviceLight->clone() : nullptr;
    kind = source.kind;
    // The copy starts as off even when the source is lit; the pending request has its first update
    // turn on its own device light.
    isOn = false;
    turnOnPending = source.isOn;
    turnOffPending = false;
    diffuseColour = source.diffuseColour;
    ambientColour = source.ambientColour;
    specularColour = source.specularColour;
    lightRange = source.lightRange;
    attenuation0 = source.attenuation0;
    attenuation1 = source.attenuation1;
    attenuation2 = source.attenuation2;
    toggleGuard.clear();
    indicator = nullptr;
    return *this;
}

Light::~Light() {
    if (iLighting* lighting = LightingAddress())
        lighting->remove(this);
    else
        error(L"Light::90 Couldn't access the Lighting Coordinator");
    if (deviceLight) deviceLight->Delete();
}

bool Light::toggle(int now) {
    if (!toggleGuard.accept(now)) return isOn;
    if (isOn)
        turnOffPending = true;
    else
        turnOnPending = true;
    // The state to come, not the present one: a light that is off returns true while isOn stays
    // false until update.
    return !isOn;
}

void Light::update() {
    if (!deviceLight) return;
    if (turnOnPending) {
        deviceLight->turnOn(this);
        turnOnPending = false;
        isOn = true;
        pictureChanged();
    } else if (turnOffPending) {
        deviceLight->turnOff(this);
        turnOffPending = false;
        isOn = false;
        pictureChanged();
    } else if (isOn) {
        // No picture change is counted here: this runs at every update of a lit light, and
        // counting would have each frame drawn anew.
        deviceLight->update(this);
    }
}

void Light::showState(bool on) {
    if (indicator) indicator->set(on ? L"+" : L"o");
}

void Light::suspend() {
    if (deviceLight) deviceLight->suspend(this);
    // isOn stays true through a suspend, so it is the pending request that makes update call
    // turnOn again.
    turnOnPending = isOn || turnOnPending;
    turnOffPending = false;
}

SpotLight::SpotLight(Colour d, Colour a, Colour s, float r, bool on, float a0, float a1, float a2, float phi,
                     float theta, float falloff)
    : Light(SPOT_LIGHT, d, a, s, r, on, a0, a1, a2), phi(phi), theta(theta), falloff(falloff) {}

iLight* CreatePointLight(Colour diffuse, Colour ambient, Colour specular, float range, bool on, float a0, float a1,
                         float a2) {
    return new Light(POINT_LIGHT, diffuse, ambient, specular, range, on, a0, a1, a2);
}

iLight* CreateSpotLight(Colour diffuse, Colour ambient, Colour specular, float range, bool on, float a0, float a1,
                        float a2, float phi, float theta, float falloff) {
    return new SpotLight(diffuse, ambient, specular, range, on, a0, a1, a2, phi, theta, falloff);
}

iLight* CreateDistantLight(Colour diffuse, Colour ambient, Colour specular, bool on) {
    return new Light(DISTANT_LIGHT, diffuse, ambient, specular, 0, on, 1, 0, 0);
}

// Copies through the virtual clone, so a spot light's phi, theta and falloff come along.
iLight* Clone(const iLight* light) { return light ? light->clone() : nullptr; }
