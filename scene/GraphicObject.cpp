/*
 * Gives each object a graphic of its own: copying clones it, and destruction or reassignment calls
 * Delete() on the old one.
 */
#include "scene/GraphicObject.h"

#include "render/iGraphic.h"

namespace {
iGraphic* cloneOf(const iGraphic* g) { return g ? g->clone() : nullptr; }
}  // namespace

GraphicObject::GraphicObject(const GraphicObject& src) : Object(src), graphic_(cloneOf(src.graphic_)) {}

GraphicObject& GraphicObject::operator=(const GraphicObject& src) {
    // Without this check, self-assignment would delete the graphic and then clone it.
    if (this == &src) return *this;
    Object::operator=(src);
    if (graphic_) graphic_->Delete();
    graphic_ = cloneOf(src.graphic_);
    return *this;
}

GraphicObject::~GraphicObject() {
    if (graphic_) graphic_->Delete();
}
