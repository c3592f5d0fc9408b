#pragma once
// A point or direction in three dimensions (left-handed: +x right, +y up, +z into the screen).

struct Matrix;

struct Vector {
    float x = 0, y = 0, z = 0;

    Vector() = default;
    Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector operator+(const Vector& b) const { return {x + b.x, y + b.y, z + b.z}; }
    Vector operator-(const Vector& b) const { return {x - b.x, y - b.y, z - b.z}; }
    Vector operator-() const { return {-x, -y, -z}; }
    Vector& operator+=(const Vector& b) { x += b.x; y += b.y; z += b.z; return *this; }
    Vector& operator-=(const Vector& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    bool operator==(const Vector&) const = default;

    // Point transform by a row-vector matrix: includes the translation row, no division by w.
    Vector operator*(const Matrix& m) const;
};

inline Vector operator*(float f, const Vector& a) { return {f * a.x, f * a.y, f * a.z}; }

float dot(const Vector& a, const Vector& b);
Vector cross(const Vector& a, const Vector& b);
float length(const Vector& a);
// a / length(a); a zero vector comes back unchanged.
Vector normal(const Vector& a);
