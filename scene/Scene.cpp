#include "scene/Scene.h"

#include <algorithm>
#include <cmath>

#include "render/DrawBatch.h"
#include "render/FrameView.h"
#include "render/PictureRevision.h"
#include "render/iTexture.h"
#include "scene/SceneAddress.h"
#include "scene/iObject.h"

namespace {

// How far the transform stretches a length at most: a scaled object's sphere grows with it.
float largestScale(const Matrix& w) {
    float most = 0;
    for (int i = 0; i < 3; ++i)
        most = std::max(most, w.m[i][0] * w.m[i][0] + w.m[i][1] * w.m[i][1] + w.m[i][2] * w.m[i][2]);
    return std::sqrt(most);
}

}  // namespace

Scene::Scene(iContext* c) : context(c) {
    setSceneAddress(this);
    setSceneContext(c);
}

Scene::~Scene() {
    // Each deleted item removes itself from the list being walked.
    objects.each([](iObject* o) { o->Delete(); });
    textures.each([](iTexture* t) { t->Delete(); });
    // Withdrawn only now, so the items above still find the scene while they unregister.
    if (SceneAddress() == this) {
        setSceneAddress(nullptr);
        setSceneContext(nullptr);
    }
}

bool Scene::shown(bool changed) {
    if (changed) placementChanged();
    return changed;
}

bool Scene::remove(iObject* o) {
    // The pixels it was drawn on are to be drawn again without it.
    for (int i = 0; i < objects.count(); ++i)
        if (placed[i].object == o) {
            gone = unite(gone, placed[i].area);
            placed[i] = {};
        }
    return shown(objects.remove(o));
}

bool Scene::frameArea(const FrameView& frame, bool mayLimit, PixelRect& area) {
    limiting = false;
    if (!context) return false;
    const ScreenView& view = frame.screen;
    const DamageRegion region(view, frame.camera);
    frustum = ViewFrustum::build(view.position, view.heading, view.up, view.nearClip, view.farClip, view.fieldOfView,
                                 view.aspect);
    framed = true;
    // Under another view every object lands elsewhere: only the whole picture will do.
    const bool sameView = viewKnown && view == lastView;
    lastView = view;
    viewKnown = true;
    PixelRect changed = gone;
    gone = {};
    for (int i = 0; i < objects.count(); ++i) {
        const iObject* o = objects.at(i);
        if (!o) continue;
        Placement& p = placed[i];
        const Matrix world = o->world();
        const float radius = o->radius();
        Vector low, high;
        const bool boxed = o->drawnBox(low, high);
        // Most objects stand where they stood under the view they were seen in: their pixels stay.
        if (sameView && p.object == o && p.world == world && p.radius == radius && p.low == low && p.high == high)
            continue;
        const PixelRect now =
            boxed ? region.cover(world, low, high) : region.cover(world.position(), radius * largestScale(world));
        // A turn in place covers the same pixels, drawn differently: it counts as a move.
        changed = unite(changed, p.object == o ? unite(p.area, now) : now);
        p = {o, world, radius, low, high, now};
    }
    limiting = mayLimit && sameView && region.worthLimiting(changed);
    damage = changed;
    area = changed;
    return limiting;
}

void Scene::render(bool opaquePass) {
    if (!context) return;
    // Drawn without a frame's view (a test drawing the passes alone): the context's camera.
    const ViewFrustum seen = framed ? frustum : ViewFrustum::fromContext(*context);
    // Neighbours in the list that share a shape go to the device as one draw.
    beginShapeBatch();
    for (int i = 0; i < objects.count(); ++i) {
        iObject* o = objects.at(i);
        if (!o) continue;
        // Outside the area redrawn an object has no pixel to change; one placed since the frame began
        // has no area noted and is drawn. Asked first: on a limited frame it turns most objects away
        // for less than the frustum costs.
        if (limiting && placed[i].object == o && !meets(placed[i].area, damage)) continue;
        if (!seen.contains(o->position(), o->radius())) continue;
        o->render(opaquePass);
    }
    endShapeBatch();
    // The translucent pass ends the scene's part of the frame.
    if (!opaquePass) limiting = framed = false;
}

void Scene::suspend() {
    objects.each([](iObject* o) { o->suspend(); });
    textures.each([](iTexture* t) { t->suspend(); });
}

void Scene::release() {
    objects.each([](iObject* o) { o->release(); });
    textures.each([](iTexture* t) { t->release(); });
}

iScene* CreateScene(iContext* context) { return new Scene(context); }
