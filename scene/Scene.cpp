#include "scene/Scene.h"

#include "render/DrawBatch.h"
#include "render/PictureRevision.h"
#include "render/iTexture.h"
#include "scene/SceneAddress.h"
#include "scene/ViewFrustum.h"
#include "scene/iObject.h"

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
    if (changed) pictureChanged();
    return changed;
}

void Scene::render(bool opaquePass) {
    if (!context) return;
    const ViewFrustum frustum = ViewFrustum::fromContext(*context);
    // Neighbours in the list that share a shape go to the device as one draw.
    beginShapeBatch();
    objects.each([&](iObject* o) {
        if (frustum.contains(o->position(), o->radius())) o->render(opaquePass);
    });
    endShapeBatch();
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
