#pragma once
/// @file
/// An object that owns the graphic holding its geometry: the part every kind shares.
#include "scene/Object.h"
#pragma GCC visibility push(default)

/// An object drawn from a graphic of its own.
class GraphicObject : public Object {
public:
    iGraphic* graphic() const override { return ownGraphic; }

protected:
    /// Takes ownership of the graphic (which may be null: nothing is drawn).
    GraphicObject(const Colour* colours, int n, iGraphic* g) : Object(colours, n), ownGraphic(g) {}
    /// The copy draws from a clone of the source's graphic, with device buffers of its own.
    GraphicObject(const GraphicObject& src);
    /// Takes the colours and a clone of the graphic of another object.
    GraphicObject& operator=(const GraphicObject& src);
    ~GraphicObject() override;

private:
    iGraphic* ownGraphic = nullptr;  // owned
};

#pragma GCC visibility pop
