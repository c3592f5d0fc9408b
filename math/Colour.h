#pragma once
/// @file
/// Red, green, blue and alpha, nominally 0..1; alpha 1 is fully opaque.
#pragma GCC visibility push(default)

/// A colour of four floats, nominally 0..1; a plain value. Objects with any colour whose alpha is
/// below 1 are drawn in the translucent pass.
struct Colour {
    /// The components: red, green, blue, and alpha (1 opaque, 0 invisible).
    ///@{
    float r = 0, g = 0, b = 0, a = 1;
    ///@}

    /// Opaque black.
    Colour() = default;
    /// The colour (r_, g_, b_) with alpha `a_`.
    Colour(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    /// Exact component-wise equality.
    bool operator==(const Colour&) const = default;
};

#pragma GCC visibility pop
