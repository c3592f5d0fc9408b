#include "render/Lighting.h"

#include "render/LightingAddress.h"
#include "render/iLight.h"

namespace {
iLighting* liveLighting = nullptr;
}

iLighting* LightingAddress() { return liveLighting; }
void setLightingAddress(iLighting* lighting) { liveLighting = lighting; }

Lighting::Lighting(iContext* c) : context(c) { setLightingAddress(this); }

Lighting::~Lighting() {
    // Each light unregisters itself as it goes, emptying its place.
    for (int i = 0; i < MAX_LIGHTS; ++i)
        if (lights[i]) lights[i]->Delete();
    if (LightingAddress() == this) setLightingAddress(nullptr);
}

bool Lighting::add(iLight* light) {
    for (int i = 0; i < count; ++i)
        if (!lights[i]) {
            lights[i] = light;
            return true;
        }
    if (count < MAX_LIGHTS) {
        lights[count++] = light;
        return true;
    }
    return false;
}

bool Lighting::remove(iLight* light) {
    bool found = false;
    for (int i = 0; i < count; ++i)
        if (lights[i] == light) {
            lights[i] = nullptr;
            found = true;
        }
    while (count > 0 && !lights[count - 1]) --count;
    return found;
}

void Lighting::restore(int now) {
    for (int i = 0; i < count; ++i)
        if (lights[i]) lights[i]->restore(now);
}

void Lighting::update() {
    for (int i = 0; i < count; ++i)
        if (lights[i]) lights[i]->update();
}

void Lighting::suspend() {
    for (int i = 0; i < count; ++i)
        if (lights[i]) lights[i]->suspend();
}

iLighting* CreateLighting(iContext* context) { return new Lighting(context); }
