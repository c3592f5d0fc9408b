#pragma once
/// @file
/// A flat rectangle in its own xy plane that turns toward the camera every time it is drawn.
#include "scene/GraphicObject.h"
#pragma GCC visibility push(default)

/// How a billboard turns.
enum BillboardType {
    SCREEN_ALIGNED = 1,  // parallel to the screen, rolling with the camera
    AXIS_ALIGNED = 2,    // faces along the view direction, stays upright
    VIEWPOINT = 3,       // faces the camera's position, stays upright
    VERTICAL_AXIS = 4,   // turns about the vertical axis only
};

/// A billboard; create it with CreateBillboard().
class Billboard : public GraphicObject {
public:
    /// The rectangle from (minx, miny) to (maxx, maxy), turning as `type` (a BillboardType) says.
    Billboard(int type, float minx, float miny, float maxx, float maxy, Colour c);
    /// A copy, registered with the scene.
    Billboard(const Billboard& src) = default;
    /// Takes the geometry, colours and type of another billboard.
    Billboard& operator=(const Billboard& src) = default;
    /// A copy, registered with the scene.
    iObject* clone() const override { return new Billboard(*this); }
    /// Turns toward the camera (from the context's camera vectors), then draws.
    void render(bool opaquePass) override;
    /// The BillboardType.
    int billboardType() const { return type; }

    /// The orientation rows (right, up, heading) of a billboard at p for the camera given; all three
    /// stay zero for an unknown type, and right and up shrink to zero as the heading turns vertical.
    static void axes(int type, Vector p, Vector cameraPosition, Vector cameraHeading, Vector cameraUp,
                     Vector& r, Vector& u, Vector& h);

private:
    int type;
};

/// A billboard of `type` (1 to 4, see BillboardType) from (minx, miny) to (maxx, maxy) in colour `c`;
/// its frame sits at the rectangle's centre, with the diagonal as its bounding radius.
iObject* CreateBillboard(int type, float minx, float miny, float maxx, float maxy, Colour c);

#pragma GCC visibility pop
