#pragma once
/// @file
/// A shape the graphics layer builds whole: a sphere, a cylinder, a torus or a teapot.
#include "scene/GraphicObject.h"
#pragma GCC visibility push(default)

/// The shapes of CreateStockObject.
enum StockShape : int {
    STOCK_SPHERE = 1,
    STOCK_CYLINDER = 2,
    STOCK_TORUS = 3,
    STOCK_TEAPOT = 4,
};

/// A stock shape; create it with CreateStockObject().
class StockObject : public GraphicObject {
public:
    /// size and counts mean what the stock mesh of that kind makes of them.
    StockObject(int kind, const Vector* size, const int* counts, Colour c);
    /// A copy, registered with the scene.
    StockObject(const StockObject& src) = default;
    /// Takes the geometry and colours of another stock object.
    StockObject& operator=(const StockObject& src) = default;
    /// A copy, registered with the scene.
    iObject* clone() const override { return new StockObject(*this); }
};

/// A stock shape of `kind` (a StockShape) in colour `c`: STOCK_SPHERE (size->x the radius; counts:
/// slices, stacks), STOCK_CYLINDER along z (radii size->x and size->y, length size->z; slices,
/// stacks), STOCK_TORUS (tube radius size->x, ring radius size->y; sides, rings), STOCK_TEAPOT;
/// counts below 3 count as 3. It has no bounding radius until the design gives it one.
iObject* CreateStockObject(int kind, const Vector* size, const int* counts, Colour c);

#pragma GCC visibility pop
