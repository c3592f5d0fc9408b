#include "scene/Object.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/Error.h"
#include "hud/iText.h"
#include "render/PictureRevision.h"
#include "render/iGraphic.h"
#include "render/iTexture.h"
#include "scene/SceneAddress.h"
#include "scene/iScene.h"

Object::Object(const Colour* colours, int n) {
    subsets = std::max(n, 0);
    registerWithScene(L"Object::01 Couldn't add object to the Scene Coordinator");
    setColours(colours, subsets);
}

// Only the refusal message differs from the colour constructor's registration.
Object::Object(const Object& src) : iObject() {
    // The member initialisers have already set both array pointers to null, so the assignment
    // below can delete[] them.
    registerWithScene(L"Object::01 Couldn't add the object to the Scene Coordinator");
    *this = src;
}

Object& Object::operator=(const Object& src) {
    if (this == &src) return *this;
    BoundedVolume::operator=(src);
    setColours(src.reflectivities, src.nColours);
    pictureChanged();
    opaque = src.opaque;
    filter = src.filter;
    // The count must be taken over before the texture array is allocated, since it sets that
    // array's size.
    subsets = src.subsets;
    delete[] textures;
    textures = nullptr;
    if (src.textures && subsets) {
        textures = new iTexture*[subsets];
        std::copy(src.textures, src.textures + subsets, textures);
    }
    // Texts describe one object on screen; a copy starts without any.
    nAttachments = 0;
    std::fill(std::begin(texts), std::end(texts), nullptr);
    std::fill(std::begin(formatters), std::end(formatters), nullptr);
    return *this;
}

Object::~Object() {
    delete[] textures;
    delete[] reflectivities;
    if (iScene* scene = SceneAddress())
        scene->remove(this);
    else
        error(L"Object::90 Couldn't access the Scene Coordinator");
}

void Object::registerWithScene(const wchar_t* refusal) {
    iScene* scene = SceneAddress();
    if (!scene)
        error(L"Object::00 Couldn't access the Scene Coordinator");
    else if (!scene->add(this))
        error(refusal);
}

void Object::setColours(const Colour* colours, int n) {
    // The old array goes before the new colours are read, so the argument must not point into it;
    // operator= ensures this with its self-assignment check.
    delete[] reflectivities;
    reflectivities = nullptr;
    nColours = colours ? std::max(n, 0) : 0;
    if (nColours) {
        reflectivities = new Colour[nColours];
        std::copy(colours, colours + nColours, reflectivities);
    }
    // One colour with alpha other than 1 makes the whole object non-opaque. With no colours the
    // range is empty and the object counts as opaque.
    opaque = std::all_of(reflectivities, reflectivities + nColours, [](const Colour& c) { return c.a == 1; });
}

void Object::attachText(iText* text, Formatter f) {
    // Attachments beyond MAX_ATTACHMENTS are silently ignored.
    if (nAttachments >= MAX_ATTACHMENTS) return;
    texts[nAttachments] = text;
    formatters[nAttachments] = f;
    ++nAttachments;
}

void Object::attachTextures(iTexture** list, int n, unsigned f) {
    delete[] textures;
    textures = nullptr;
    // A list also sets the subset count, with a negative n taken as 0. A null list removes the
    // textures and leaves the count alone.
    if (list) {
        subsets = std::max(n, 0);
        textures = new iTexture*[subsets];
        std::copy(list, list + subsets, textures);
    }
    // Zero means keep the current filter.
    if (f) filter = f;
    pictureChanged();
}

// The whole object: every subset it draws takes the texture, so a single-subset kind gets a list of one
// and a mesh box six, one per face.
void Object::attachTexture(iTexture* t, unsigned f) {
    std::vector<iTexture*> all(static_cast<std::size_t>(std::max(subsets, 1)), t);
    attachTextures(all.data(), static_cast<int>(all.size()), f);
}

void Object::render(bool opaquePass) {
    // An object draws in just one of the two passes, with all its subsets, and its texts are
    // refreshed in that pass too.
    if (opaquePass != opaque) return;
    iGraphic* g = graphic();
    // The loop counter is a member so that subset() tells which subset is being drawn while
    // draw(this) runs.
    for (current = 0; current < subsets; ++current) {
        iTexture* t = textures ? textures[current] : nullptr;
        if (t) t->attach(0, filter);
        if (g) g->draw(this);
        if (t) t->detach(0);
    }
    for (int i = 0; i < nAttachments; ++i) {
        if (!texts[i] || !formatters[i]) continue;
        // The buffer starts zeroed, so a formatter that writes nothing yields an empty text.
        wchar_t buffer[256] = {};
        texts[i]->set(formatters[i](buffer, this));
    }
}

// More subsets than colours can follow from attachTextures; those subsets take the nearest colour
// instead of reading past the array.
Colour Object::reflectivity(int i) const {
    // An empty array would give clamp an upper bound of -1, below its lower one. With two colours,
    // index 5 becomes 1.
    if (!nColours) return Colour();
    return reflectivities[std::clamp(i, 0, nColours - 1)];
}

void Object::suspend() {
    if (iGraphic* g = graphic()) g->suspend();
}

void Object::release() {
    if (iGraphic* g = graphic()) g->release();
}

// Null comes back both for a null object and for a kind that keeps Object's default clone().
iObject* Clone(const iObject* object) { return object ? object->clone() : nullptr; }
