#pragma once
/// @file
/// A square of lines in the horizontal plane at height y, n lines each way from min to max.
#include "scene/GraphicObject.h"
#pragma GCC visibility push(default)

/// A square grid of lines; create it with CreateGrid().
class Grid : public GraphicObject {
public:
    /// Needs n >= 2 and max - min >= n - 1 (a step of at least 1); otherwise the grid has no lines.
    Grid(int min, int y, int max, int n, Colour c);
    /// A copy, registered with the scene.
    Grid(const Grid& src) = default;
    /// Takes the geometry and colours of another grid.
    Grid& operator=(const Grid& src) = default;
    /// A copy, registered with the scene.
    iObject* clone() const override { return new Grid(*this); }
};

/// A grid of `n` lines each way from `min` to `max` (world units) at height `y`, in colour `c`;
/// it has no bounding radius until the design gives it one.
iObject* CreateGrid(int min, int y, int max, int n, Colour c);

#pragma GCC visibility pop
