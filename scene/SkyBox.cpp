#include "scene/SkyBox.h"

#include "core/iContext.h"
#include "scene/BlockGeometry.h"
#include "scene/FaceMesh.h"
#include "scene/SceneAddress.h"

SkyBox::SkyBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c)
    : GraphicObject(c, BLOCK_FACES, createFaceMesh()) {
    buildBlock(*this, minx, miny, minz, maxx, maxy, maxz, true);
}

void SkyBox::render(bool opaquePass) {
    // Without a scene context there is no camera to follow; the box stays where it is.
    if (iContext* context = SceneContext()) {
        Vector offset = context->getVector(CAMERA_POSITION) - position();
        translate(offset.x, offset.y, offset.z);
    }
    Object::render(opaquePass);
}

iObject* CreateSkyBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c) {
    return new SkyBox(minx, miny, minz, maxx, maxy, maxz, c);
}
