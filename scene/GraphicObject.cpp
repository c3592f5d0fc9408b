#include "scene/GraphicObject.h"

#include "render/iGraphic.h"

namespace {
iGraphic* cloneOf(const iGraphic* g) { return g ? g->clone() : nullptr; }
}  // namespace

GraphicObject::GraphicObject(const GraphicObject& src) : Object(src), ownGraphic(cloneOf(src.ownGraphic)) {}

GraphicObject& GraphicObject::operator=(const GraphicObject& src) {
    if (this == &src) return *this;
    Object::operator=(src);
    if (ownGraphic) ownGraphic->Delete();
    ownGraphic = cloneOf(src.ownGraphic);
    return *this;
}

GraphicObject::~GraphicObject() {
    if (ownGraphic) ownGraphic->Delete();
}
