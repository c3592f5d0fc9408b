#pragma once
// A shape the graphics layer builds whole: 1 sphere, 2 cylinder, 3 torus, 4 teapot.
#include "scene/GraphicObject.h"

class StockObject : public GraphicObject {
public:
    // size and counts mean what the stock mesh of that kind makes of them.
    StockObject(int kind, const Vector* size, const int* counts, Colour c);
    StockObject(const StockObject& src) = default;
    StockObject& operator=(const StockObject& src) = default;
    iObject* clone() const override { return new StockObject(*this); }
};

iObject* CreateStockObject(int kind, const Vector* size, const int* counts, Colour c);
