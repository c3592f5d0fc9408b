#pragma once
// Readers for the geometry the headless graphics device records with every draw (the device itself:
// support/HeadlessDevice.h).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/null/NullGraphics.h"
#include "render/Vertex.h"
#include "math/Matrix.h"
#include "support/HeadlessDevice.h"

namespace scenetest {

using testsupport::HeadlessDevice;

inline std::vector<Vertex> verticesOf(const platform::NullDraw& d) {
    std::vector<Vertex> v(d.vertexBytes.size() / sizeof(Vertex));
    if (!v.empty()) std::memcpy(v.data(), d.vertexBytes.data(), v.size() * sizeof(Vertex));
    return v;
}

inline Vector positionOf(const Vertex& v) { return {v.x, v.y, v.z}; }
inline Vector normalOf(const Vertex& v) { return {v.nx, v.ny, v.nz}; }

inline Matrix matrixOf(const platform::Matrix4& m) {
    Matrix r;
    std::memcpy(r.m, m.m, sizeof r.m);
    return r;
}

// A quad as an indexed list stores it: four vertices and the indices a, b, c, a, c, d.
struct Quad {
    Vertex corner[4];
};

// The quads of an indexed draw, checking the index pattern on the way.
inline std::vector<Quad> quadsOf(const platform::NullDraw& d) {
    std::vector<Vertex> v = verticesOf(d);
    std::vector<Quad> quads;
    for (size_t i = 0; i + 6 <= d.indices.size(); i += 6) {
        const auto* x = &d.indices[i];
        EXPECT_TRUE(x[3] == x[0] && x[4] == x[2]) << "quad at index " << i;
        if (x[0] >= v.size() || x[1] >= v.size() || x[2] >= v.size() || x[5] >= v.size()) {
            ADD_FAILURE() << "index past the vertices at " << i;
            break;
        }
        quads.push_back({{v[x[0]], v[x[1]], v[x[2]], v[x[5]]}});
    }
    return quads;
}

}  // namespace scenetest
