#pragma once
// A flat rectangle in its own xy plane that turns toward the camera every time it is drawn.
#include "scene/GraphicObject.h"

// How a billboard turns.
enum BillboardType {
    SCREEN_ALIGNED = 1,  // parallel to the screen, rolling with the camera
    AXIS_ALIGNED = 2,    // faces along the view direction, stays upright
    VIEWPOINT = 3,       // faces the camera's position, stays upright
    VERTICAL_AXIS = 4,   // turns about the vertical axis only
};

class Billboard : public GraphicObject {
public:
    Billboard(int type, float minx, float miny, float maxx, float maxy, Colour c);
    Billboard(const Billboard& src) = default;
    Billboard& operator=(const Billboard& src) = default;
    iObject* clone() const override { return new Billboard(*this); }
    void render(bool opaquePass) override;
    int billboardType() const { return type; }

    // The orientation rows (right, up, heading) of a billboard at p for the camera given; all three
    // stay zero for an unknown type, and right and up shrink to zero as the heading turns vertical.
    static void axes(int type, Vector p, Vector cameraPosition, Vector cameraHeading, Vector cameraUp,
                     Vector& r, Vector& u, Vector& h);

private:
    int type;
};

iObject* CreateBillboard(int type, float minx, float miny, float maxx, float maxy, Colour c);
