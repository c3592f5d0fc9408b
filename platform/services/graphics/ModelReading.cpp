#include "platform/services/graphics/ModelReading.h"

#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string_view>

#include "platform/Files.h"
#include "platform/services/text/WideText.h"

namespace platform {

namespace {

std::string forwardSlashes(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// Streams register where they are kept open, so that the files' owner can close what the importer
// leaves open (it does on some damaged files: a stream opened just before it throws).
class FileStream final : public Assimp::IOStream {
public:
    FileStream(std::unique_ptr<File> f, std::set<FileStream*>& openStreams) : file(std::move(f)), open(openStreams) {
        open.insert(this);
    }
    ~FileStream() override { open.erase(this); }
    std::size_t Read(void* buffer, std::size_t size, std::size_t count) override {
        if (size == 0 || count == 0) return 0;
        if (count > static_cast<std::size_t>(maxModelFileBytes) / size) count = static_cast<std::size_t>(maxModelFileBytes) / size;
        return file->read(buffer, size * count) / size;
    }
    std::size_t Write(const void*, std::size_t, std::size_t) override { return 0; }
    aiReturn Seek(std::size_t offset, aiOrigin origin) override {
        SeekFrom from = origin == aiOrigin_SET ? SeekFrom::begin : origin == aiOrigin_CUR ? SeekFrom::current : SeekFrom::end;
        // A seek back from the current place or the end comes as a wrapped unsigned value.
        std::int64_t by = static_cast<std::int64_t>(offset);
        if (from == SeekFrom::begin && (by < 0 || by > file->size())) return aiReturn_FAILURE;
        return file->seek(by, from) ? aiReturn_SUCCESS : aiReturn_FAILURE;
    }
    std::size_t Tell() const override { return static_cast<std::size_t>(file->position()); }
    std::size_t FileSize() const override { return static_cast<std::size_t>(file->size()); }
    void Flush() override {}

private:
    std::unique_ptr<File> file;
    std::set<FileStream*>& open;
};

// The files one model may read: the model itself and what it names below its own folder, read-only,
// each within the size limit. What it refused is kept for the reason given.
class ModelFiles final : public Assimp::IOSystem {
public:
    explicit ModelFiles(std::string modelPath) : model(std::move(modelPath)) {
        std::size_t slash = model.rfind('/');
        folder = slash == std::string::npos ? std::string() : model.substr(0, slash + 1);
    }
    ~ModelFiles() override {
        while (!open.empty()) delete *open.begin();
    }

    bool Exists(const char* path) const override {
        std::string p = forwardSlashes(path ? path : "");
        return allowed(p) && files().open(widen(p).c_str()) != nullptr;
    }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* path, const char* mode) override {
        if (!path || !mode || std::strpbrk(mode, "wa+")) return nullptr;
        std::string p = forwardSlashes(path);
        if (!allowed(p)) {
            refusal = "it names a file outside its folder: " + std::string(path);
            return nullptr;
        }
        std::unique_ptr<File> file = files().open(widen(p).c_str());
        if (!file) return nullptr;
        if (file->size() > maxModelFileBytes) {
            refusal = p + " is larger than 64 MiB";
            return nullptr;
        }
        return new FileStream(std::move(file), open);
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }

    const std::string& folderPath() const { return folder; }
    std::string refusal;

private:
    bool allowed(const std::string& p) const {
        if (p == model) return true;
        return p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 &&
               safeModelReference(std::string_view(p).substr(folder.size()));
    }

    std::string model;
    std::string folder;
    std::set<FileStream*> open;
};

constexpr unsigned importSteps = aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_PreTransformVertices |
                                 aiProcess_ConvertToLeftHanded | aiProcess_SortByPType | aiProcess_RemoveRedundantMaterials |
                                 aiProcess_ValidateDataStructure;

void materialFrom(const aiMaterial& from, const std::string& folder, ModelMaterial& to, std::string& unsafe) {
    aiColor4D diffuse(1, 1, 1, 1);
    if (from.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) != aiReturn_SUCCESS) from.Get(AI_MATKEY_BASE_COLOR, diffuse);
    float opacity = 1;
    from.Get(AI_MATKEY_OPACITY, opacity);
    const float colour[4] = {diffuse.r, diffuse.g, diffuse.b, diffuse.a * opacity};
    for (int i = 0; i < 4; ++i) to.colour[i] = colour[i] < 0 ? 0 : colour[i] > 1 ? 1 : colour[i];
    aiString name;
    if (from.GetTexture(aiTextureType_DIFFUSE, 0, &name) != aiReturn_SUCCESS &&
        from.GetTexture(aiTextureType_BASE_COLOR, 0, &name) != aiReturn_SUCCESS)
        return;
    std::string_view texture(name.C_Str(), name.length);
    if (texture.empty() || texture[0] == '*') return;  // held inside the model file
    if (!safeModelReference(texture)) {
        unsafe = std::string(texture);
        return;
    }
    std::string path = forwardSlashes(folder + std::string(texture));
    for (char& c : path)
        if (c == '/') c = '\\';
    to.texture = widen(path);
}

}  // namespace

bool safeModelReference(std::string_view reference) {
    if (reference.empty() || reference[0] == '/' || reference[0] == '\\') return false;
    if (reference.find(':') != std::string_view::npos) return false;  // a drive or a URL scheme
    if (reference.find('\0') != std::string_view::npos) return false;
    std::string p = forwardSlashes(reference);
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool readModelInProcess(const wchar_t* path, ModelData& out, std::string& reason) {
    out = {};
    const std::string native = forwardSlashes(narrow(path ? path : L""));
    try {
        Assimp::Importer importer;
        auto* io = new ModelFiles(native);  // the importer owns it
        importer.SetIOHandler(io);
        importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
        const aiScene* scene = importer.ReadFile(native, importSteps);
        if (!scene) {
            reason = io->refusal.empty() ? importer.GetErrorString() : io->refusal;
            if (reason.empty()) reason = "the file cannot be read";
            return false;
        }
        if (!scene->HasMeshes() || scene->mNumMaterials == 0) {
            reason = "the file holds no mesh";
            return false;
        }
        std::size_t triangles = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) triangles += scene->mMeshes[m]->mNumFaces;
        if (triangles > maxModelTriangles) {
            reason = "the model has " + std::to_string(triangles) + " triangles, more than " +
                     std::to_string(maxModelTriangles);
            return false;
        }
        out.materials.resize(scene->mNumMaterials);
        for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
            std::string unsafe;
            materialFrom(*scene->mMaterials[i], io->folderPath(), out.materials[i], unsafe);
            if (!unsafe.empty()) {
                reason = "its texture " + unsafe + " lies outside its folder";
                out = {};
                return false;
            }
        }
        out.vertices.reserve(triangles * 3);
        out.triangleMaterials.reserve(triangles);
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh& mesh = *scene->mMeshes[m];
            for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
                const aiFace& face = mesh.mFaces[f];
                if (face.mNumIndices != 3) continue;
                for (unsigned k = 0; k < 3; ++k) {
                    unsigned i = face.mIndices[k];
                    const aiVector3D& p = mesh.mVertices[i];
                    aiVector3D n = mesh.mNormals ? mesh.mNormals[i] : aiVector3D(0, 1, 0);
                    aiVector3D t = mesh.mTextureCoords[0] ? mesh.mTextureCoords[0][i] : aiVector3D(0, 0, 0);
                    out.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, t.x, t.y});
                }
                out.triangleMaterials.push_back(static_cast<int>(mesh.mMaterialIndex));
            }
        }
        if (out.triangleMaterials.empty()) {
            reason = "the file holds no triangle";
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    } catch (...) {
        reason = "the importer failed";
    }
    out = {};
    return false;
}

}  // namespace platform
