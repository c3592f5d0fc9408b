#include "scene/Model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/FileReport.h"
#include "platform/services/graphics/ModelReading.h"
#include "platform/services/text/WideText.h"
#include "render/Texture.h"
#include "render/iGraphic.h"

namespace {
const wchar_t MODEL_DIRECTORY[] = L"resources\\models\\";
}  // namespace

// What a model file gives, read before the object is made from it.
struct Model::Parts {
    std::vector<Colour> colours;
    std::vector<std::wstring> textures;
    iGraphic* graphic = nullptr;
    Vector low, high;
    float radius = 0;
};

Model::Parts Model::read(const wchar_t* file) {
    Parts parts;
    const std::wstring path = std::wstring(MODEL_DIRECTORY) + (file ? file : L"");
    platform::ModelData data;
    std::string reason;
    if (!platform::readModel(path.c_str(), data, reason)) {
        error(L"Model::01 Couldn't read the model: ", platform::widen(reason).c_str());
        reportFile(path.c_str());
        return parts;
    }
    for (const platform::ModelMaterial& m : data.materials) {
        parts.colours.emplace_back(m.colour[0], m.colour[1], m.colour[2], m.colour[3]);
        parts.textures.push_back(m.texture);
    }
    const int faces = static_cast<int>(data.triangleMaterials.size());
    parts.graphic = CreateMesh(data.triangleMaterials.data(), faces, faces * 3, static_cast<int>(data.materials.size()));
    const platform::ModelVertex& first = data.vertices.front();
    parts.low = parts.high = Vector(first.position[0], first.position[1], first.position[2]);
    float farthest = 0;
    for (const platform::ModelVertex& v : data.vertices) {
        Vector p(v.position[0], v.position[1], v.position[2]);
        parts.graphic->addVertex(p, Vector(v.normal[0], v.normal[1], v.normal[2]), v.u, v.v);
        parts.low = Vector(std::min(parts.low.x, p.x), std::min(parts.low.y, p.y), std::min(parts.low.z, p.z));
        parts.high = Vector(std::max(parts.high.x, p.x), std::max(parts.high.y, p.y), std::max(parts.high.z, p.z));
        farthest = std::max(farthest, dot(p, p));
    }
    parts.radius = std::sqrt(farthest);
    return parts;
}

Model::Model(const wchar_t* file) : Model(read(file)) {}

Model::Model(Parts&& parts)
    : GraphicObject(parts.colours.data(), static_cast<int>(parts.colours.size()), parts.graphic) {
    if (!parts.graphic) return;
    setRadius(parts.radius);
    setDrawnBox(parts.low, parts.high);
    if (std::none_of(parts.textures.begin(), parts.textures.end(), [](const std::wstring& t) { return !t.empty(); }))
        return;
    // The scene owns the textures and deletes them when it goes; materials that share an image share
    // one texture (the scene has room for 50).
    std::vector<iTexture*> textures;
    std::map<std::wstring, iTexture*> made;
    for (const std::wstring& t : parts.textures) {
        iTexture*& texture = made[t];
        if (!texture && !t.empty()) texture = new Texture(Texture::AtPath{}, t.c_str());
        textures.push_back(texture);
    }
    attachTextures(textures.data(), static_cast<int>(textures.size()), 0);
}

iObject* CreateModel(const wchar_t* file) { return new Model(file); }
