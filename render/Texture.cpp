#include "render/Texture.h"

#include "core/Error.h"
#include "render/iDeviceTexture.h"
#include "scene/SceneAddress.h"
#include "scene/iScene.h"

namespace {
const wchar_t TEXTURE_DIRECTORY[] = L"resources\\textures";

// The caller owns the returned array; null stays null, and n + 1 leaves room for the terminator.
wchar_t* copyOf(const wchar_t* text) {
    if (!text) return nullptr;
    int n = stringLength(text);
    wchar_t* copy = new wchar_t[n + 1];
    stringCopy(copy, text, n);
    return copy;
}
}  // namespace

void Texture::registerWithScene() {
    if (iScene* scene = SceneAddress()) {
        if (!scene->add(this)) error(L"Texture 01: Couldn't add the texture to the Scene Coordinator");
    } else {
        error(L"Texture 00: Couldn't access the Scene Coordinator");
    }
}

Texture::Texture(const wchar_t* f) {
    registerWithScene();
    if (!f) f = L"";
    // The 1 counts the separator and the allocation adds the terminator: "a.png" after the
    // 18-character directory gives n = 24 and 25 elements.
    int n = stringLength(TEXTURE_DIRECTORY) + stringLength(f) + 1;
    path = new wchar_t[n + 1];
    pathJoin(path, TEXTURE_DIRECTORY, f, n);
    deviceTexture = CreateDeviceTexture();
}

Texture::Texture(AtPath, const wchar_t* p) {
    registerWithScene();
    path = copyOf(p ? p : L"");
    deviceTexture = CreateDeviceTexture();
}

// Both pointers are still null here, so the assignment finds nothing to free.
Texture::Texture(const Texture& source) : iTexture() {
    registerWithScene();
    *this = source;
}

Texture& Texture::operator=(const Texture& source) {
    // Without this check, self-assignment would free the path before copying it.
    if (this == &source) return *this;
    if (deviceTexture) deviceTexture->Delete();
    delete[] path;
    deviceTexture = source.deviceTexture ? source.deviceTexture->clone() : nullptr;
    path = copyOf(source.path);
    return *this;
}

Texture::~Texture() {
    if (deviceTexture) deviceTexture->Delete();
    delete[] path;
    if (iScene* scene = SceneAddress())
        scene->remove(this);
    else
        error(L"Texture 90:: Couldn't access the Scene Coordinator");
}

void Texture::attach(int stage, unsigned filter) {
    if (deviceTexture) deviceTexture->attach(this, stage, filter);
}

void Texture::detach(int stage) {
    if (deviceTexture) deviceTexture->detach(stage);
}

void Texture::render(float x, float y, float w, float h, unsigned char alpha) {
    if (deviceTexture) deviceTexture->render(this, x, y, w, h, alpha);
}

void Texture::suspend() {
    if (deviceTexture) deviceTexture->suspend();
}

void Texture::release() {
    if (deviceTexture) deviceTexture->release();
}

iTexture* CreateTexture(const wchar_t* file) { return new Texture(file); }
iTexture* Clone(const iTexture* texture) { return texture ? texture->clone() : nullptr; }
