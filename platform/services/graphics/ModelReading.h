#pragma once
// Reads a model file (glTF 2, OBJ, the DirectX .x format, FBX and the rest the importer library knows)
// into triangles with one material each, every file the model names read through files(). Nothing of
// the library shows past this header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ModelVertex {
    float position[3];
    float normal[3];
    float u, v;  // texture coordinates, (0, 0) the image's top left
};

struct ModelMaterial {
    float colour[4] = {1, 1, 1, 1};  // diffuse, alpha the opacity
    // The diffuse texture as a system path below the model's own folder ("resources\models\x.png"),
    // empty for none or one the model holds inside itself.
    std::wstring texture;
};

// Triangles in a left-handed frame, clockwise seen from their front, the model's node transforms
// applied: three vertices per triangle, each triangle with its material's number.
struct ModelData {
    std::vector<ModelVertex> vertices;
    std::vector<int> triangleMaterials;
    std::vector<ModelMaterial> materials;
};

// A model file holds at most this much, and so does each file it names.
constexpr std::int64_t maxModelFileBytes = std::int64_t{64} << 20;
// At most this many triangles (their vertices are drawn through 16-bit indices).
constexpr std::size_t maxModelTriangles = 65535 / 3;

// Reads the model at the system path `path` (below resources\). False with the reason in `reason`
// (the library's own words, or ours for a limit or a path that leaves the model's folder). On Linux
// the importer runs in a child process of its own (ModelIsolation.cpp): a damaged file that crashes
// it, or holds it longer than 30 s, is reported as unreadable and the program goes on.
bool readModel(const wchar_t* path, ModelData& out, std::string& reason);

// The same in this process, as the browser reads models (it has no processes to spare).
bool readModelInProcess(const wchar_t* path, ModelData& out, std::string& reason);

// Whether a path a model names (a texture, an OBJ's material library, a glTF's buffer) may be read:
// relative, without "..", and not empty. Paths use '/' or '\'.
bool safeModelReference(std::string_view reference);

}  // namespace platform
