#include "scene/Billboard.h"

#include "core/iContext.h"
#include "platform/Graphics.h"
#include "render/iGraphic.h"
#include "scene/SceneAddress.h"

Billboard::Billboard(int kind, float minx, float miny, float maxx, float maxy, Colour c)
    : GraphicObject(&c, 1, CreateIndexedGraphic(platform::triangleList, 2)), type(kind) {
    float cx = (minx + maxx) / 2, cy = (miny + maxy) / 2;
    float x0 = minx - cx, x1 = maxx - cx, y0 = miny - cy, y1 = maxy - cy;
    setRadius(length(Vector(x1 - x0, y1 - y0, 0)));
    if (iGraphic* g = graphic())
        g->addQuad(Vector(x0, y0, 0), Vector(x0, y1, 0), Vector(x1, y1, 0), Vector(x1, y0, 0), Vector(0, 0, -1));
    translate(cx, cy, 0);
}

void Billboard::axes(int type, Vector p, Vector cameraPosition, Vector cameraHeading, Vector cameraUp,
                     Vector& r, Vector& u, Vector& h) {
    r = u = h = Vector();
    const Vector vertical(0, 1, 0);
    switch (type) {
    case SCREEN_ALIGNED:
        h = cameraHeading;
        u = cameraUp;
        r = cross(u, h);
        break;
    case AXIS_ALIGNED:
        h = cameraHeading;
        r = cross(vertical, h);
        u = cross(h, r);
        break;
    case VIEWPOINT:
        h = normal(p - cameraPosition);
        r = cross(vertical, h);
        u = cross(h, r);
        break;
    case VERTICAL_AXIS:
        // h = cross(r, u) keeps the axes a rotation, with h along the view as in the other rules;
        // cross(u, r) would mirror the billboard and turn its lit face away from the camera.
        u = vertical;
        r = cross(u, normal(p - cameraPosition));
        h = cross(r, u);
        break;
    default:
        break;
    }
}

void Billboard::render(bool opaquePass) {
    // Without a scene context there is no camera to turn toward; the billboard keeps its orientation.
    if (iContext* context = SceneContext()) {
        Vector r, u, h;
        axes(type, position(), context->getVector(CAMERA_POSITION), normal(context->getVector(CAMERA_HEADING)),
             normal(context->getVector(CAMERA_UP)), r, u, h);
        Vector t = transform.position();
        transform = Matrix(r.x, r.y, r.z, 0, u.x, u.y, u.z, 0, h.x, h.y, h.z, 0, t.x, t.y, t.z, 1);
    }
    Object::render(opaquePass);
}

iObject* CreateBillboard(int type, float minx, float miny, float maxx, float maxy, Colour c) {
    return new Billboard(type, minx, miny, maxx, maxy, c);
}
