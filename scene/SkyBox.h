#pragma once
// An inside-out block seen from within that moves onto the camera every time it is drawn, so it
// always surrounds the viewer. It has no bounding radius: it is drawn while its centre is in view.
#include "scene/GraphicObject.h"

class SkyBox : public GraphicObject {
public:
    // c holds six colours, face i taking c[i].
    SkyBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c);
    SkyBox(const SkyBox& src) = default;
    SkyBox& operator=(const SkyBox& src) = default;
    iObject* clone() const override { return new SkyBox(*this); }
    void render(bool opaquePass) override;
};

iObject* CreateSkyBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c);
