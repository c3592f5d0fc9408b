#pragma once
// Red, green, blue and alpha, nominally 0..1; alpha 1 is fully opaque.

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;

    Colour() = default;
    Colour(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Colour&) const = default;
};
