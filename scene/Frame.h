#pragma once
/// @file
/// A transform relative to an optional parent frame.
#include "scene/iFrame.h"
#pragma GCC visibility push(default)

/// The frame every placed item derives from: its transform relative to its parent (the world without
/// one). Objects, cameras, lights and sounds inherit these operations.
class Frame : public iFrame {
public:
    /// The identity transform, no parent.
    Frame() = default;
    /// The same transform and parent.
    Frame(const Frame&) = default;
    /// Takes the transform and parent of another frame.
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
    /// Re-parents the frame so that it keeps its place in the world; null detaches it.
    void attachTo(iFrame* parent) override;
    /// The frame it is attached to, or null.
    const iFrame* parentFrame() const { return parent; }
    /// Destroys the frame.
    virtual ~Frame() = default;

protected:
    /// The transform relative to the parent (row vectors, translation in the fourth row).
    Matrix transform{1};
    /// The parent frame, or null.
    iFrame* parent = nullptr;  // not owned
};

#pragma GCC visibility pop
