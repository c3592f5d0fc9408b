#pragma once
/// @file
/// An inside-out block seen from within that moves onto the camera every time it is drawn, so it
/// always surrounds the viewer. It has no bounding radius: it is drawn while its centre is in view.
#include "scene/GraphicObject.h"
#pragma GCC visibility push(default)

/// A sky box; create it with CreateSkyBox().
class SkyBox : public GraphicObject {
public:
    /// c holds six colours, face i taking c[i].
    SkyBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c);
    /// A copy, registered with the scene.
    SkyBox(const SkyBox& src) = default;
    /// Takes the geometry and colours of another sky box.
    SkyBox& operator=(const SkyBox& src) = default;
    /// A copy, registered with the scene.
    iObject* clone() const override { return new SkyBox(*this); }
    /// Moves onto the camera's position, then draws.
    void render(bool opaquePass) override;
};

/// The block from (minx, miny, minz) to (maxx, maxy, maxz) seen from inside, face i in colour c[i];
/// give it a radius as large as itself (setRadius) so that it is never culled.
iObject* CreateSkyBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c);

#pragma GCC visibility pop
