// The classic teapot, from its public bicubic patch data: the rotational parts (rim, body, lid,
// bottom) as profile curves turned through four quarter-circle patches, the handle and the spout as
// swept cross-sections, each mirrored across the xz plane. The data stands z up; the shape comes out
// y up, centred on the origin.
#include <cmath>
#include <vector>

#include "platform/support/graphics/GraphicsMesh.h"

namespace platform {

namespace {

struct P3 {
    double x, y, z;
};
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator*(double s, P3 a) { return {s * a.x, s * a.y, s * a.z}; }
P3 cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Patch {
    P3 c[4][4];  // [u][v]
    P3* operator[](int i) { return c[i]; }
    const P3* operator[](int i) const { return c[i]; }
};

// Profile points (radius, height), four per bicubic segment.
struct Profile {
    double r[4], z[4];
};
const Profile rotational[] = {
    {{1.4, 1.3375, 1.4375, 1.5}, {2.4, 2.53125, 2.53125, 2.4}},  // rim
    {{1.5, 1.75, 2.0, 2.0}, {2.4, 1.875, 1.35, 0.9}},            // upper body
    {{2.0, 2.0, 1.5, 1.5}, {0.9, 0.45, 0.225, 0.15}},            // lower body
    {{0.0, 0.8, 0.0, 0.2}, {3.15, 3.15, 2.85, 2.7}},             // knob
    {{0.2, 0.4, 1.3, 1.3}, {2.7, 2.55, 2.55, 2.4}},              // lid
    {{1.5, 1.5, 1.425, 0.0}, {0.15, 0.075, 0.0, 0.0}},           // bottom
};
// The quarter circle as a cubic: 0.56 of the radius on the tangents, as the data has it.
constexpr double k = 0.56;

// Handle and spout: two curves (x, z) in the xz plane and the half-width in y at each control point;
// the cross-section runs from the first curve out to the half-width and back to the second.
struct Sweep {
    double ax[4], az[4], bx[4], bz[4], w[4];
};
const Sweep sweeps[] = {
    {{-1.6, -2.3, -2.7, -2.7}, {2.025, 2.025, 2.025, 1.8}, {-1.5, -2.5, -3.0, -3.0}, {2.25, 2.25, 2.25, 1.8},
     {0.3, 0.3, 0.3, 0.3}},  // handle, upper
    {{-2.7, -2.7, -2.5, -2.0}, {1.8, 1.35, 0.975, 0.75}, {-3.0, -3.0, -2.65, -1.9}, {1.8, 0.9, 0.7875, 0.45},
     {0.3, 0.3, 0.3, 0.3}},  // handle, lower
    {{1.7, 2.6, 2.3, 2.7}, {1.275, 1.275, 1.95, 2.25}, {1.7, 3.1, 2.4, 3.3}, {0.45, 0.675, 1.875, 2.25},
     {0.66, 0.66, 0.25, 0.25}},  // spout, body end
    {{2.7, 2.8, 2.9, 2.8}, {2.25, 2.325, 2.325, 2.25}, {3.3, 3.525, 3.45, 3.2}, {2.25, 2.34375, 2.3625, 2.25},
     {0.25, 0.25, 0.15, 0.15}},  // spout, tip
};

P3 bezier(const P3 c[4], double t) {
    double s = 1 - t;
    return (s * s * s) * c[0] + (3 * s * s * t) * c[1] + (3 * s * t * t) * c[2] + (t * t * t) * c[3];
}

P3 evaluate(const Patch& p, double u, double v) {
    P3 row[4];
    for (int i = 0; i < 4; ++i) row[i] = bezier(p[i], v);
    return bezier(row, u);
}

// The surface normal from the partial derivatives; where they collapse (a pole) a point nearby stands in.
P3 normalAt(const Patch& p, double u, double v) {
    for (double e : {0.0, 1e-3, 1e-2}) {
        double uu = u < 0.5 ? u + e : u - e, vv = v < 0.5 ? v + e : v - e;
        const double h = 1e-4;
        P3 du = evaluate(p, std::fmin(uu + h, 1), vv) - evaluate(p, std::fmax(uu - h, 0), vv);
        P3 dv = evaluate(p, uu, std::fmin(vv + h, 1)) - evaluate(p, uu, std::fmax(vv - h, 0));
        P3 n = cross(du, dv);
        double l = std::sqrt(dot(n, n));
        if (l > 1e-12) return (1 / l) * n;
    }
    return {0, 0, 1};
}

void rotationalPatches(std::vector<Patch>& out, std::vector<P3>& inside) {
    for (const Profile& f : rotational)
        for (int q = 0; q < 4; ++q) {
            Patch p;
            for (int i = 0; i < 4; ++i) {
                double r = f.r[i];
                const double xy[4][2] = {{r, 0}, {r, k * r}, {k * r, r}, {0, r}};
                for (int j = 0; j < 4; ++j) {
                    double x = xy[j][0], y = xy[j][1];
                    for (int t = 0; t < q; ++t) {  // a quarter turn per quadrant
                        double x2 = -y;
                        y = x;
                        x = x2;
                    }
                    p[i][j] = {x, y, f.z[i]};
                }
            }
            out.push_back(p);
            inside.push_back({0, 0, 1.5});
        }
}

void sweptPatches(std::vector<Patch>& out, std::vector<P3>& inside) {
    for (const Sweep& s : sweeps)
        for (double side : {-1.0, 1.0}) {
            Patch p;
            for (int i = 0; i < 4; ++i) {
                double y = side * s.w[i];
                p[i][0] = {s.ax[i], 0, s.az[i]};
                p[i][1] = {s.ax[i], y, s.az[i]};
                p[i][2] = {s.bx[i], y, s.bz[i]};
                p[i][3] = {s.bx[i], 0, s.bz[i]};
            }
            out.push_back(p);
            // Inside the tube: halfway between the two curves.
            inside.push_back({(s.ax[1] + s.ax[2] + s.bx[1] + s.bx[2]) / 4, 0, (s.az[1] + s.az[2] + s.bz[1] + s.bz[2]) / 4});
        }
}

}  // namespace

Shape teapotShape() {
    std::vector<Patch> patches;
    std::vector<P3> inside;
    rotationalPatches(patches, inside);
    sweptPatches(patches, inside);

    constexpr int steps = 8;
    Shape shape;
    for (size_t n = 0; n < patches.size(); ++n) {
        const Patch& p = patches[n];
        P3 points[steps + 1][steps + 1], normals[steps + 1][steps + 1];
        double facing = 0;
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; j <= steps; ++j) {
                double u = static_cast<double>(i) / steps, v = static_cast<double>(j) / steps;
                points[i][j] = evaluate(p, u, v);
                normals[i][j] = normalAt(p, u, v);
                P3 away = points[i][j] - inside[n];
                if (n >= 4 * std::size(rotational)) away.y = points[i][j].y;  // a tube faces away from its core
                facing += dot(normals[i][j], away);
            }
        double flip = facing < 0 ? -1 : 1;
        int first = static_cast<int>(shape.positions.size());
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; j <= steps; ++j) {
                P3 q = points[i][j], m = flip * normals[i][j];
                // z up in the data, y up here; centred on half the height.
                shape.vertex({float(q.x), float(q.z - 1.575), float(q.y)}, {float(m.x), float(m.z), float(m.y)});
            }
        for (int i = 0; i < steps; ++i)
            for (int j = 0; j < steps; ++j) {
                int a = first + i * (steps + 1) + j, b = a + 1, c = a + steps + 1, d = c + 1;
                shape.triangle(a, c, d);
                shape.triangle(a, d, b);
            }
    }
    return shape;
}

}  // namespace platform
