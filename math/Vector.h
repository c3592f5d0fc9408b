#pragma once
/// @file
/// A point or direction in three dimensions (left-handed: +x right, +y up, +z into the screen).
#pragma GCC visibility push(default)

struct Matrix;

/// A point or direction of three floats in world units; a plain value, copied freely.
struct Vector {
    /// The components.
    ///@{
    float x = 0, y = 0, z = 0;
    ///@}

    /// The zero vector.
    Vector() = default;
    /// The vector (x_, y_, z_).
    Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    /// Component-wise sum.
    Vector operator+(const Vector& b) const { return {x + b.x, y + b.y, z + b.z}; }
    /// Component-wise difference.
    Vector operator-(const Vector& b) const { return {x - b.x, y - b.y, z - b.z}; }
    /// The opposite vector.
    Vector operator-() const { return {-x, -y, -z}; }
    /// Adds `b` in place.
    Vector& operator+=(const Vector& b) { x += b.x; y += b.y; z += b.z; return *this; }
    /// Subtracts `b` in place.
    Vector& operator-=(const Vector& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    /// Exact component-wise equality.
    bool operator==(const Vector&) const = default;

    /// Point transform by a row-vector matrix: includes the translation row, no division by w.
    Vector operator*(const Matrix& m) const;
};

/// The vector scaled by `f`.
inline Vector operator*(float f, const Vector& a) { return {f * a.x, f * a.y, f * a.z}; }

/// The dot product of `a` and `b`.
float dot(const Vector& a, const Vector& b);
/// The cross product of `a` and `b` (left-handed: cross(x axis, y axis) is the z axis).
Vector cross(const Vector& a, const Vector& b);
/// The length of `a`.
float length(const Vector& a);
/// a / length(a); a zero vector comes back unchanged.
Vector normal(const Vector& a);

#pragma GCC visibility pop
