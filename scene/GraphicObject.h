#pragma once
// An object that owns the graphic holding its geometry: the part every kind shares.
#include "scene/Object.h"

class GraphicObject : public Object {
public:
    iGraphic* graphic() const override { return graphic_; }

protected:
    // Takes ownership of the graphic (which may be null: nothing is drawn).
    GraphicObject(const Colour* colours, int n, iGraphic* g) : Object(colours, n), graphic_(g) {}
    // The copy draws from a clone of the source's graphic, with device buffers of its own.
    GraphicObject(const GraphicObject& src);
    GraphicObject& operator=(const GraphicObject& src);
    ~GraphicObject() override;

private:
    iGraphic* graphic_ = nullptr;  // owned
};
