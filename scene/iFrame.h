#pragma once
// Anything with a place in the scene: objects, cameras, lights, sounds.
#include "scene/Matrix.h"

class iFrame {
public:
    virtual void translate(float x, float y, float z) = 0;
    virtual void scale(float sx, float sy, float sz) = 0;
    virtual void rotatex(float rad) = 0;
    virtual void rotatey(float rad) = 0;
    virtual void rotatez(float rad) = 0;
    virtual Vector position() const = 0;
    virtual Matrix rotation() const = 0;
    virtual Vector orientation(char axis) const = 0;
    virtual Matrix world() const = 0;
    virtual void attachTo(iFrame* parent) = 0;

protected:
    ~iFrame() = default;
};
