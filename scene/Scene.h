#pragma once
// The scene coordinator: keeps every object and texture, draws the objects in view and hands
// device loss and re-creation on to them.
#include "math/Matrix.h"
#include "render/DamageRegion.h"
#include "render/FrameArea.h"
#include "math/SlotList.h"
#include "scene/ViewFrustum.h"
#include "scene/iScene.h"

class iContext;

class Scene final : public iScene, public FrameAreaSource {
public:
    static constexpr int MAX_OBJECTS = 500;
    static constexpr int MAX_TEXTURES = 50;

    explicit Scene(iContext* context);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool add(iTexture* t) override { return textures.add(t); }
    bool add(iObject* o) override { return shown(objects.add(o)); }
    // Draws the objects inside the view frustum whose opacity matches the pass, in list order; in a
    // frame limited to an area, only those whose pixels may fall in it.
    void render(bool opaquePass) override;
    // Notes where every object is drawn now under the frame's view, and the frustum the frame's passes
    // draw in; the area to redraw is where what moved, came or went was drawn and is now drawn.
    bool frameArea(const FrameView& view, bool mayLimit, PixelRect& area) override;
    void suspend() override;
    void release() override;
    bool remove(iTexture* t) override { return textures.remove(t); }
    bool remove(iObject* o) override;
    void Delete() override { delete this; }

    int objectCount() const { return objects.count(); }
    int textureCount() const { return textures.count(); }
    iObject* object(int i) const { return objects.at(i); }
    iTexture* texture(int i) const { return textures.at(i); }

private:
    // An object coming or going changes what is placed where.
    static bool shown(bool changed);
    // Deletes the objects, then the textures, still registered.
    ~Scene();

    // Where an object stood and which pixels it could cover when a frame last began, by list entry.
    struct Placement {
        const iObject* object = nullptr;
        Matrix world;
        float radius = 0;
        Vector low, high;  // its drawn box, if it has one
        PixelRect area;
    };

    iContext* context;
    SlotList<iObject, MAX_OBJECTS> objects;
    Placement placed[MAX_OBJECTS];
    PixelRect gone;  // what objects removed since the last frame covered
    ScreenView lastView;
    bool viewKnown = false;
    // The frame being drawn redraws only `damage`.
    bool limiting = false;
    PixelRect damage;
    // The frame being drawn sees what `frustum`, built from its view as it began, holds.
    bool framed = false;
    ViewFrustum frustum;
    SlotList<iTexture, MAX_TEXTURES> textures;
};
