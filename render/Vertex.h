#pragma once
// The one vertex record of the system: position, normal, texture coordinates (32 bytes, format 274).
#include "platform/Graphics.h"
#include "math/Vector.h"

struct Vertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float tu = 0, tv = 0;

    Vertex() = default;
    Vertex(Vector p, Vector n, float u, float v) : x(p.x), y(p.y), z(p.z), nx(n.x), ny(n.y), nz(n.z), tu(u), tv(v) {}
};
static_assert(sizeof(Vertex) == 32, "the device reads vertices as eight packed floats");

constexpr unsigned VERTEX_FORMAT = platform::vertexPosition | platform::vertexNormal | platform::vertexTexture1;
static_assert(VERTEX_FORMAT == 274);
