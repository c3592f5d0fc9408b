#pragma once
// A transform relative to an optional parent frame.
#include "scene/iFrame.h"

class Frame : public iFrame {
public:
    Frame() = default;
    Frame(const Frame&) = default;
    Frame& operator=(const Frame&) = default;

    void translate(float x, float y, float z) override;
    void scale(float sx, float sy, float sz) override;
    void rotatex(float rad) override;
    void rotatey(float rad) override;
    void rotatez(float rad) override;
    Vector position() const override;
    Matrix rotation() const override;
    Vector orientation(char axis) const override;
    Matrix world() const override;
    // Re-parents the frame so that it keeps its place in the world; null detaches it.
    void attachTo(iFrame* parent) override;
    virtual ~Frame() = default;

protected:
    Matrix transform{1};
    iFrame* parent = nullptr;  // not owned
};
