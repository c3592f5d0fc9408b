// Writes the framework's own model, a small rover, in two formats with the same triangles and
// materials: resources/models/rover.gltf (glTF 2, its buffer in rover.bin) and rover.obj (materials in
// rover.mtl), both textured by rover.png, which it draws too.
//
//   make-model [RESOURCES_FOLDER]      default: resources
//
// The files are right-handed with counter-clockwise front faces, as both formats are; the rover's nose
// points along -z, so that it faces +z once read into the framework's left-handed axes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/image/ImageWriting.h"

namespace {

struct Corner {
    std::array<float, 3> p;
    std::array<float, 2> uv;  // (0, 0) the image's top left
};

struct Triangle {
    int material;
    std::array<Corner, 3> c;
    std::array<float, 3> normal;
};

struct Material {
    const char* name;
    std::array<float, 3> colour;
    bool textured;
};

const Material materials[] = {{"hull", {1, 1, 1}, true}, {"nose", {0.9f, 0.2f, 0.1f}, false},
                              {"cabin", {0.3f, 0.6f, 0.9f}, false}};

std::array<float, 3> sub(std::array<float, 3> a, std::array<float, 3> b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
std::array<float, 3> unitNormal(std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c) {
    auto u = sub(b, a), v = sub(c, a);
    std::array<float, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return {n[0] / l, n[1] / l, n[2] / l};
}

// A box's six faces, two triangles each, counter-clockwise seen from outside, each face mapping the
// whole image.
void addBox(std::vector<Triangle>& out, int material, std::array<float, 3> lo, std::array<float, 3> hi) {
    // Each face as four corners counter-clockwise from outside, starting at the image's bottom left.
    const std::array<std::array<float, 3>, 8> p = {{{lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]},
                                                    {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]},
                                                    {lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]},
                                                    {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}}};
    const int faces[6][4] = {{4, 5, 6, 7}, {1, 0, 3, 2}, {5, 1, 2, 6}, {0, 4, 7, 3}, {7, 6, 2, 3}, {0, 1, 5, 4}};
    const std::array<float, 2> uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const auto& f : faces) {
        Corner c[4];
        for (int k = 0; k < 4; ++k) c[k] = {p[f[k]], uv[k]};
        auto n = unitNormal(c[0].p, c[1].p, c[2].p);
        out.push_back({material, {c[0], c[1], c[2]}, n});
        out.push_back({material, {c[0], c[2], c[3]}, n});
    }
}

std::vector<Triangle> rover() {
    std::vector<Triangle> t;
    addBox(t, 0, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f});
    addBox(t, 2, {-0.5f, 0.5f, -0.6f}, {0.5f, 1.0f, 0.6f});
    // The nose: four sides from the hull's front face to a point ahead of it.
    const std::array<float, 3> apex = {0, 0, -2.6f};
    const std::array<std::array<float, 3>, 4> base = {{{-1, -0.5f, -1.5f}, {1, -0.5f, -1.5f}, {1, 0.5f, -1.5f}, {-1, 0.5f, -1.5f}}};
    for (int k = 0; k < 4; ++k) {
        // Seen from outside (ahead of the face), the base runs clockwise, so each side goes b, a, apex.
        auto a = base[k], b = base[(k + 1) % 4];
        t.push_back({1, {Corner{b, {0, 1}}, Corner{a, {1, 1}}, Corner{apex, {0.5f, 0}}}, unitNormal(b, a, apex)});
    }
    return t;
}

// Plating: blue-grey panels with darker seams and a yellow band across the middle.
platform::RgbaImage texture() {
    platform::RgbaImage image{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::array<std::uint8_t, 3> c = {120, 140, 160};
            if (x % 16 == 0 || y % 16 == 0) c = {60, 70, 85};
            if (y >= 13 && y < 19) c = {230, 190, 40};
            image.pixels.insert(image.pixels.end(), {c[0], c[1], c[2], 255});
        }
    return image;
}

void put(std::vector<std::uint8_t>& bytes, const void* data, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), b, b + n);
}

bool writeGltf(const std::filesystem::path& folder, const std::vector<Triangle>& triangles) {
    std::vector<std::uint8_t> buffer;
    std::string accessors, views, primitives;
    int accessor = 0;
    auto view = [&](std::size_t offset, std::size_t length, int target) {
        if (!views.empty()) views += ",";
        views += "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" +
                 std::to_string(length) + ",\"target\":" + std::to_string(target) + "}";
    };
    auto add = [&](const std::string& a) {
        if (!accessors.empty()) accessors += ",";
        accessors += a;
        return accessor++;
    };
    for (int m = 0; m < 3; ++m) {
        std::vector<float> positions, normals, uvs;
        for (const Triangle& t : triangles) {
            if (t.material != m) continue;
            for (const Corner& c : t.c) {
                positions.insert(positions.end(), c.p.begin(), c.p.end());
                normals.insert(normals.end(), t.normal.begin(), t.normal.end());
                uvs.insert(uvs.end(), c.uv.begin(), c.uv.end());
            }
        }
        const std::size_t count = positions.size() / 3;
        std::array<float, 3> lo = {1e9f, 1e9f, 1e9f}, hi = {-1e9f, -1e9f, -1e9f};
        for (std::size_t i = 0; i < count; ++i)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], positions[i * 3 + k]);
                hi[k] = std::max(hi[k], positions[i * 3 + k]);
            }
        std::vector<std::uint16_t> indices(count);
        for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint16_t>(i);
        const int first = static_cast<int>(accessor);
        auto number = [](float f) {
            char s[32];
            std::snprintf(s, sizeof s, "%g", f);
            return std::string(s);
        };
        const std::string n = std::to_string(count);
        view(buffer.size(), positions.size() * 4, 34962);
        put(buffer, positions.data(), positions.size() * 4);
        add("{\"bufferView\":" + std::to_string(first) + ",\"componentType\":5126,\"count\":" + n +
            ",\"type\":\"VEC3\",\"min\":[" + number(lo[0]) + "," + number(lo[1]) + "," + number(lo[2]) + "],\"max\":[" +
            number(hi[0]) + "," + number(hi[1]) + "," + number(hi[2]) + "]}");
        view(buffer.size(), normals.size() * 4, 34962);
        put(buffer, normals.data(), normals.size() * 4);
        add("{\"bufferView\":" + std::to_string(first + 1) + ",\"componentType\":5126,\"count\":" + n + ",\"type\":\"VEC3\"}");
        view(buffer.size(), uvs.size() * 4, 34962);
        put(buffer, uvs.data(), uvs.size() * 4);
        add("{\"bufferView\":" + std::to_string(first + 2) + ",\"componentType\":5126,\"count\":" + n + ",\"type\":\"VEC2\"}");
        view(buffer.size(), indices.size() * 2, 34963);
        put(buffer, indices.data(), indices.size() * 2);
        while (buffer.size() % 4) buffer.push_back(0);
        add("{\"bufferView\":" + std::to_string(first + 3) + ",\"componentType\":5123,\"count\":" + n + ",\"type\":\"SCALAR\"}");
        if (!primitives.empty()) primitives += ",";
        primitives += "{\"attributes\":{\"POSITION\":" + std::to_string(first) + ",\"NORMAL\":" + std::to_string(first + 1) +
                      ",\"TEXCOORD_0\":" + std::to_string(first + 2) + "},\"indices\":" + std::to_string(first + 3) +
                      ",\"material\":" + std::to_string(m) + "}";
    }
    std::string mats;
    for (const Material& m : materials) {
        if (!mats.empty()) mats += ",";
        char colour[96];
        std::snprintf(colour, sizeof colour, "[%g,%g,%g,1]", m.colour[0], m.colour[1], m.colour[2]);
        mats += std::string("{\"name\":\"") + m.name + "\",\"pbrMetallicRoughness\":{\"baseColorFactor\":" + colour +
                (m.textured ? ",\"baseColorTexture\":{\"index\":0}" : "") + ",\"metallicFactor\":0,\"roughnessFactor\":1}}";
    }
    std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"velmora make-model\"},\"scene\":0,"
                       "\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"name\":\"rover\",\"mesh\":0}],"
                       "\"meshes\":[{\"name\":\"rover\",\"primitives\":[" + primitives + "]}],"
                       "\"materials\":[" + mats + "],"
                       "\"textures\":[{\"source\":0}],\"images\":[{\"uri\":\"rover.png\"}],"
                       "\"accessors\":[" + accessors + "],\"bufferViews\":[" + views + "],"
                       "\"buffers\":[{\"uri\":\"rover.bin\",\"byteLength\":" + std::to_string(buffer.size()) + "}]}\n";
    std::ofstream bin(folder / "rover.bin", std::ios::binary);
    bin.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    std::ofstream gltf(folder / "rover.gltf", std::ios::binary);
    gltf << json;
    return bin.good() && gltf.good();
}

bool writeObj(const std::filesystem::path& folder, const std::vector<Triangle>& triangles) {
    std::ofstream mtl(folder / "rover.mtl", std::ios::binary);
    mtl << "# velmora make-model\n";
    for (const Material& m : materials) {
        mtl << "newmtl " << m.name << "\nKd " << m.colour[0] << " " << m.colour[1] << " " << m.colour[2] << "\nd 1\n";
        if (m.textured) mtl << "map_Kd rover.png\n";
    }
    std::ofstream obj(folder / "rover.obj", std::ios::binary);
    obj << "# velmora make-model\nmtllib rover.mtl\no rover\n";
    std::string faces;
    int corner = 0;
    for (int m = 0; m < 3; ++m) {
        faces += std::string("usemtl ") + materials[m].name + "\n";
        for (const Triangle& t : triangles) {
            if (t.material != m) continue;
            for (const Corner& c : t.c) {
                // OBJ counts texture rows from the bottom.
                obj << "v " << c.p[0] << " " << c.p[1] << " " << c.p[2] << "\nvt " << c.uv[0] << " " << 1 - c.uv[1]
                    << "\nvn " << t.normal[0] << " " << t.normal[1] << " " << t.normal[2] << "\n";
            }
            faces += "f";
            for (int k = 1; k <= 3; ++k) faces += " " + std::to_string(corner + k) + "/" + std::to_string(corner + k) + "/" + std::to_string(corner + k);
            faces += "\n";
            corner += 3;
        }
    }
    obj << faces;
    return mtl.good() && obj.good();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = std::filesystem::path(argc > 1 ? argv[1] : "resources") / "models";
    std::filesystem::create_directories(folder);
    const std::vector<Triangle> triangles = rover();
    const std::string png = (folder / "rover.png").string();
    const bool written = writeGltf(folder, triangles) && writeObj(folder, triangles) &&
                         platform::writeImageFile(png.c_str(), texture()).empty();
    if (!written) {
        std::fprintf(stderr, "make-model: cannot write the model into %s\n", folder.string().c_str());
        return 1;
    }
    std::printf("make-model: %zu triangles in %s (rover.gltf, rover.obj)\n", triangles.size(), folder.string().c_str());
    return 0;
}
