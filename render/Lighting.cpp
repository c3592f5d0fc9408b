/*
 * Publishes one coordinator through a file-wide pointer, where lights look it up to register, and
 * forwards calls to the lights it holds. The coordinator must be built before the lights and
 * deletes those still registered when it goes.
 */
#include "render/Lighting.h"

#include "render/LightingAddress.h"
#include "render/PictureRevision.h"
#include "render/iLight.h"

namespace {
iLighting* liveLighting = nullptr;
}

iLighting* LightingAddress() { return liveLighting; }
void setLightingAddress(iLighting* lighting) { liveLighting = lighting; }

Lighting::Lighting(iContext* c) : context(c) { setLightingAddress(this); }

Lighting::~Lighting() {
    // Each light unregisters itself as it goes, emptying its place.
    lights.each([](iLight* light) { light->Delete(); });
    // Cleared only after the lights are deleted, since each looks the address up to unregister;
    // another coordinator's address is left alone.
    if (LightingAddress() == this) setLightingAddress(nullptr);
}

// A light coming or going changes the picture.
bool Lighting::add(iLight* light) {
    bool added = lights.add(light);
    if (added) pictureChanged();
    return added;
}
bool Lighting::remove(iLight* light) {
    bool removed = lights.remove(light);
    if (removed) pictureChanged();
    return removed;
}
void Lighting::restore(int now) {
    lights.each([now](iLight* light) { light->restore(now); });
}
void Lighting::update() {
    lights.each([](iLight* light) { light->update(); });
}
void Lighting::suspend() {
    lights.each([](iLight* light) { light->suspend(); });
}

iLighting* CreateLighting(iContext* context) { return new Lighting(context); }
