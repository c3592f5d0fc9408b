#include "platform/support/graphics/GraphicsMesh.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {

MemoryMesh::MemoryMesh(int f, int v, unsigned fmt)
    : faces(f), vertices(v), vertexFormat(fmt),
      vertexData(static_cast<size_t>(v) * vertexStride(fmt)), indexData(static_cast<size_t>(f) * 3),
      attributeData(f) {}

void* MemoryMesh::lockVertices() { return vertexData.data(); }
void MemoryMesh::unlockVertices() { changed(); }
void* MemoryMesh::lockIndices() { return indexData.data(); }
void MemoryMesh::unlockIndices() { changed(); }
std::uint32_t* MemoryMesh::lockAttributes() { return attributeData.data(); }
void MemoryMesh::unlockAttributes() { changed(); }

std::vector<std::pair<int, int>> MemoryMesh::subsetRuns(int subset) const {
    std::vector<std::pair<int, int>> runs;
    for (int f = 0; f < faces; ++f) {
        if (attributeData[f] != static_cast<std::uint32_t>(subset)) continue;
        if (!runs.empty() && runs.back().first + runs.back().second == f)
            ++runs.back().second;
        else
            runs.push_back({f, 1});
    }
    return runs;
}

namespace {
// 16-bit indices reach 65536 vertices. Counted in 64 bits: any two ints multiply there without overflow.
bool fitsIndices(std::int64_t vertices) { return vertices <= 65536; }

constexpr float pi = 3.14159265358979f;

Float3 sub(Float3 a, Float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Float3 add(Float3 a, Float3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Float3 scaled(Float3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Float3 cross(Float3 a, Float3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Float3 a, Float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Float3 unit(Float3 a) {
    float l = std::sqrt(dot(a, a));
    return l > 0 ? scaled(a, 1 / l) : a;
}
}  // namespace

int Shape::vertex(Float3 p, Float3 n) {
    positions.push_back(p);
    normals.push_back(n);
    return static_cast<int>(positions.size()) - 1;
}

void Shape::triangle(int a, int b, int c) {
    // Clockwise in a left-handed frame: (b - a) x (c - a) points the way the face looks.
    Float3 facing = cross(sub(positions[b], positions[a]), sub(positions[c], positions[a]));
    Float3 outward = add(add(normals[a], normals[b]), normals[c]);
    if (dot(facing, outward) < 0) std::swap(b, c);
    if (dot(facing, facing) == 0) return;  // a pole's zero-area sliver draws nothing
    for (int i : {a, b, c}) indices.push_back(static_cast<std::uint16_t>(i));
}

Shape sphereShape(float radius, int slices, int stacks) {
    Shape s;
    if (slices < 3 || stacks < 2 || !fitsIndices(static_cast<std::int64_t>(slices) * (stacks - 1) + 2)) return s;
    int top = s.vertex({0, 0, radius}, {0, 0, 1});
    std::vector<int> rings;
    for (int k = 1; k < stacks; ++k) {
        float phi = pi * k / stacks;
        rings.push_back(static_cast<int>(s.positions.size()));
        for (int i = 0; i < slices; ++i) {
            float t = 2 * pi * i / slices;
            Float3 n{std::sin(phi) * std::cos(t), std::sin(phi) * std::sin(t), std::cos(phi)};
            s.vertex(scaled(n, radius), n);
        }
    }
    int bottom = s.vertex({0, 0, -radius}, {0, 0, -1});
    for (int i = 0; i < slices; ++i) {
        int j = (i + 1) % slices;
        s.triangle(top, rings.front() + i, rings.front() + j);
        for (size_t k = 0; k + 1 < rings.size(); ++k) {
            int a = rings[k] + i, b = rings[k] + j, c = rings[k + 1] + i, d = rings[k + 1] + j;
            s.triangle(a, c, d);
            s.triangle(a, d, b);
        }
        s.triangle(bottom, rings.back() + j, rings.back() + i);
    }
    return s;
}

Shape cylinderShape(float radius1, float radius2, float length, int slices, int stacks) {
    Shape s;
    if (slices < 3 || stacks < 1 || length <= 0 ||
        !fitsIndices((static_cast<std::int64_t>(slices) + 1) * (static_cast<std::int64_t>(stacks) + 3)))
        return s;
    float z0 = -length / 2;
    // The side leans by the change of radius: its normal tilts toward the narrower end.
    float lean = (radius1 - radius2) / length;
    std::vector<int> rings;
    for (int k = 0; k <= stacks; ++k) {
        float f = static_cast<float>(k) / stacks;
        float r = radius1 + (radius2 - radius1) * f;
        rings.push_back(static_cast<int>(s.positions.size()));
        for (int i = 0; i < slices; ++i) {
            float t = 2 * pi * i / slices;
            float c = std::cos(t), sn = std::sin(t);
            s.vertex({r * c, r * sn, z0 + length * f}, unit({c, sn, lean}));
        }
    }
    for (int k = 0; k < stacks; ++k)
        for (int i = 0; i < slices; ++i) {
            int j = (i + 1) % slices;
            int a = rings[k] + i, b = rings[k] + j, c = rings[k + 1] + i, d = rings[k + 1] + j;
            s.triangle(a, c, d);
            s.triangle(a, d, b);
        }
    for (int end = 0; end < 2; ++end) {
        float z = end ? -z0 : z0, r = end ? radius2 : radius1;
        Float3 n{0, 0, end ? 1.0f : -1.0f};
        int centre = s.vertex({0, 0, z}, n);
        int first = static_cast<int>(s.positions.size());
        for (int i = 0; i < slices; ++i) {
            float t = 2 * pi * i / slices;
            s.vertex({r * std::cos(t), r * std::sin(t), z}, n);
        }
        for (int i = 0; i < slices; ++i) s.triangle(centre, first + i, first + (i + 1) % slices);
    }
    return s;
}

Shape torusShape(float inner, float outer, int sides, int rings) {
    Shape s;
    if (sides < 3 || rings < 3 || !fitsIndices(static_cast<std::int64_t>(sides) * rings)) return s;
    for (int r = 0; r < rings; ++r) {
        float t = 2 * pi * r / rings;
        Float3 centre{outer * std::cos(t), outer * std::sin(t), 0};
        for (int k = 0; k < sides; ++k) {
            float p = 2 * pi * k / sides;
            Float3 n{std::cos(p) * std::cos(t), std::cos(p) * std::sin(t), std::sin(p)};
            s.vertex(add(centre, scaled(n, inner)), n);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < sides; ++k) {
            int r2 = (r + 1) % rings, k2 = (k + 1) % sides;
            int a = r * sides + k, b = r * sides + k2, c = r2 * sides + k, d = r2 * sides + k2;
            s.triangle(a, c, d);
            s.triangle(a, d, b);
        }
    return s;
}

bool fillMesh(const Shape& shape, MemoryMesh& mesh) {
    size_t n = shape.positions.size();
    if (n == 0 || n > 65536 || mesh.vertexCount() != static_cast<int>(n) ||
        mesh.faceCount() * 3 != static_cast<int>(shape.indices.size()) || mesh.stride() != 24)
        return false;
    auto* v = static_cast<float*>(mesh.lockVertices());
    for (size_t i = 0; i < n; ++i) {
        const Float3& p = shape.positions[i];
        const Float3& q = shape.normals[i];
        const float row[6] = {p.x, p.y, p.z, q.x, q.y, q.z};
        std::memcpy(v + 6 * i, row, sizeof row);
    }
    mesh.unlockVertices();
    std::memcpy(mesh.lockIndices(), shape.indices.data(), shape.indices.size() * 2);
    mesh.unlockIndices();
    std::memset(mesh.lockAttributes(), 0, sizeof(std::uint32_t) * mesh.faceCount());
    mesh.unlockAttributes();
    return true;
}

}  // namespace platform
