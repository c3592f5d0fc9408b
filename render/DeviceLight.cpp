#include "render/DeviceLight.h"

#include <algorithm>
#include <vector>

#include "core/Error.h"
#include "render/Convert.h"
#include "render/PictureRevision.h"
#include "render/Published.h"
#include "render/iLight.h"

namespace {
std::vector<unsigned char> lightIndexFree;  // 1 free, 0 taken; empty: no table
// The indices device lights hold, kept apart from the table so a rebuilt table leaves them taken.
std::vector<int> heldIndices;

int takeIndex() {
    for (int i = 0; i < static_cast<int>(lightIndexFree.size()); ++i)
        if (lightIndexFree[i]) {
            lightIndexFree[i] = 0;
            heldIndices.push_back(i);
            return i;
        }
    return -1;
}

void giveBack(int i) {
    auto held = std::find(heldIndices.begin(), heldIndices.end(), i);
    if (held != heldIndices.end()) heldIndices.erase(held);
    if (i >= 0 && i < static_cast<int>(lightIndexFree.size())) lightIndexFree[i] = 1;
}

platform::LightKind kindOf(int type) {
    switch (type) {
        case POINT_LIGHT: return platform::LightKind::point;
        case SPOT_LIGHT: return platform::LightKind::spot;
        case DISTANT_LIGHT: return platform::LightKind::directional;
        default: return platform::LightKind::none;
    }
}
}  // namespace

void initializeDeviceLights(int n) {
    lightIndexFree.assign(n > 0 ? n : 0, 1);
    // A light still lit keeps its index: handing it out again would let another light overwrite it.
    for (int i : heldIndices)
        if (i < static_cast<int>(lightIndexFree.size())) lightIndexFree[i] = 0;
}

void releaseDeviceLights() { lightIndexFree.clear(); }

int freeDeviceLights() {
    int n = 0;
    for (unsigned char f : lightIndexFree) n += f;
    return n;
}

DeviceLight::~DeviceLight() {
    if (!isSetUp) return;
    if (platform::GraphicsDevice* device = DisplayDevice()) device->enableLight(index, false);
    giveBack(index);
}

bool DeviceLight::setup(iLight* light) {
    index = takeIndex();
    if (index < 0) {
        error(L"DeviceLight::21 No more room for lights on this device");
        return false;
    }
    platform::LightRecord r;
    r.type = kindOf(light->type());
    r.diffuse = toFloat4(light->diffuse());
    r.specular = toFloat4(light->specular());
    r.ambient = toFloat4(light->ambient());
    r.position = toFloat3(light->position());
    r.direction = toFloat3(light->orientation('z'));
    r.range = light->range();
    Vector a = light->attenuation();
    r.attenuation0 = a.x;
    r.attenuation1 = a.y;
    r.attenuation2 = a.z;
    Vector s = light->spot();
    r.phi = s.x;
    r.theta = s.y;
    r.falloff = s.z;
    platform::GraphicsDevice* device = DisplayDevice();
    if (device && device->setLight(index, r)) return true;
    error(L"DeviceLight::22 Failed to create device light");
    // The index goes back at once: the next update asks for one again.
    giveBack(index);
    return false;
}

// The device light follows the light's current world position and aim.
void DeviceLight::place(iLight* light) {
    platform::GraphicsDevice* device = DisplayDevice();
    platform::LightRecord r;
    if (!device || !device->getLight(index, r)) {
        error(L"DeviceLight::23 Failed to find a device light");
        return;
    }
    const platform::Float3 position = toFloat3(light->position()), direction = toFloat3(light->orientation('z'));
    auto same = [](platform::Float3 a, platform::Float3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    // A light that moved (itself or through its parent) lights every object anew.
    if (!same(position, r.position) || !same(direction, r.direction)) pictureChanged();
    r.position = position;
    r.direction = direction;
    if (!device->setLight(index, r)) error(L"DeviceLight:24 Failed to update position");
}

void DeviceLight::turnOn(iLight* light) {
    if (!isSetUp) isSetUp = setup(light);
    if (!isSetUp) return;
    place(light);
    if (platform::GraphicsDevice* device = DisplayDevice()) device->enableLight(index, true);
    light->showState(true);
}

void DeviceLight::update(iLight* light) {
    // A light marked on whose setup failed before is lit as soon as a setup succeeds: it would
    // otherwise hold an index and stay dark.
    if (!isSetUp) {
        turnOn(light);
        return;
    }
    place(light);
    light->showState(true);
}

void DeviceLight::turnOff(iLight* light) {
    // Only an index this light holds: an unassigned light must not darken another's.
    platform::GraphicsDevice* device = DisplayDevice();
    if (device && isSetUp) device->enableLight(index, false);
    light->showState(false);
}

void DeviceLight::suspend(iLight* light) {
    turnOff(light);
    if (isSetUp) {
        giveBack(index);
        isSetUp = false;
    }
}

iDeviceLight* CreateDeviceLight() { return new DeviceLight; }
