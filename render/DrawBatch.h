#pragma once
// Draws of one shape gathered while a scene pass runs: consecutive draws of equal geometry under the
// same device state go to the device as one instanced draw, each copy with its own world transform
// and material, in the order they came. Outside a pass every draw goes to the device at once.
#include <memory>

#include "platform/Graphics.h"

// Geometry known by its content: graphics holding equal shapes may draw from either's buffers.
class Shape;
using ShapeRef = std::shared_ptr<const Shape>;
// The one shape of these bytes (vertices in the format, then 16-bit indices, possibly none).
ShapeRef shapeOf(unsigned format, int type, const void* vertices, int vertexBytes, const void* indices,
                 int indexBytes);

struct ShapeDraw {
    platform::GraphicsDevice* device = nullptr;
    const Shape* shape = nullptr;  // null: drawn alone
    platform::VertexBuffer* vertices = nullptr;
    int stride = 0;
    unsigned format = 0;  // the vertex format the device is to draw them in
    platform::IndexBuffer* indices = nullptr;  // null: not indexed
    int type = 0;
    int vertexCount = 0;  // vertices the indices may reach
    int count = 0;        // primitives; none: the state is set, nothing drawn
};

void drawShape(const ShapeDraw& draw, const platform::Matrix4& world, const platform::MaterialRecord& material);
// Sends what is gathered: whoever changes device state during a pass calls this first.
void flushShapes();
// Before a graphic sets the device's vertex format: only draws gathered in another format go first.
void flushShapesNotIn(unsigned format);
// Gathering from here to the matching end (a scene pass), which sends what is left.
void beginShapeBatch();
void endShapeBatch();
