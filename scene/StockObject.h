#pragma once
/// @file
/// A shape the graphics layer builds whole: 1 sphere, 2 cylinder, 3 torus, 4 teapot.
#include "scene/GraphicObject.h"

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

/// A stock shape of `kind` in colour `c`: 1 sphere (size->x the radius; counts: slices, stacks),
/// 2 cylinder along z (radii size->x and size->y, length size->z; slices, stacks), 3 torus (tube
/// radius size->x, ring radius size->y; sides, rings), 4 teapot; counts below 3 count as 3. It has no bounding
/// radius until the design gives it one.
iObject* CreateStockObject(int kind, const Vector* size, const int* counts, Colour c);
