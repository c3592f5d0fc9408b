#pragma once
// A square of lines in the horizontal plane at height y, n lines each way from min to max.
#include "scene/GraphicObject.h"

class Grid : public GraphicObject {
public:
    // Needs n >= 2 and max - min >= n - 1 (a step of at least 1); otherwise the grid has no lines.
    Grid(int min, int y, int max, int n, Colour c);
    Grid(const Grid& src) = default;
    Grid& operator=(const Grid& src) = default;
    iObject* clone() const override { return new Grid(*this); }
};

iObject* CreateGrid(int min, int y, int max, int n, Colour c);
