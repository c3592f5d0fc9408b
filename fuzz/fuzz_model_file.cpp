// Fuzzes model reading as CreateModel does it: the importer, in its child process, on the input as a
// glTF 2 file (when it starts as JSON does) or an OBJ file, every file it names served the same input;
// our conversion of what it reads, the reply through the pipe and its checks, and the shape of the
// triangles and materials that come back. The file is served from memory. (The importer is Debian's
// library, without coverage: the fuzzer steers by our code alone.)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/services/graphics/ModelReading.h"

namespace {

class MemoryFile final : public platform::File {
public:
    MemoryFile(const std::uint8_t* d, std::size_t n) : data(d), bytes(n) {}
    std::size_t read(void* buffer, std::size_t count) override {
        std::size_t n = at < bytes ? std::min(count, bytes - at) : 0;
        if (n) std::memcpy(buffer, data + at, n);
        at += n;
        return n;
    }
    bool seek(std::int64_t offset, platform::SeekFrom from) override {
        std::int64_t base = from == platform::SeekFrom::begin ? 0 : from == platform::SeekFrom::current
                                                                        ? static_cast<std::int64_t>(at)
                                                                        : static_cast<std::int64_t>(bytes);
        if (base + offset < 0) return false;
        at = static_cast<std::size_t>(base + offset);
        return true;
    }
    std::int64_t position() override { return static_cast<std::int64_t>(at); }
    std::int64_t size() override { return static_cast<std::int64_t>(bytes); }

private:
    const std::uint8_t* data;
    std::size_t bytes;
    std::size_t at = 0;
};

class InputFiles final : public platform::Files {
public:
    std::unique_ptr<platform::File> open(const wchar_t*) override { return std::make_unique<MemoryFile>(data, bytes); }
    const std::uint8_t* data = nullptr;
    std::size_t bytes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InputFiles files;
    static const bool installed = (platform::useFiles(&files), true);
    (void)installed;
    files.data = data;
    files.bytes = size;
    const bool json = size > 0 && data[0] == '{';
    const wchar_t* path = json ? L"resources\\models\\fuzzed.gltf" : L"resources\\models\\fuzzed.obj";
    platform::ModelData model;
    std::string reason;
    if (!platform::readModel(path, model, reason)) {
        if (reason.empty() || !model.vertices.empty()) std::abort();
        return 0;
    }
    if (model.triangleMaterials.empty() || model.vertices.size() != 3 * model.triangleMaterials.size() ||
        model.triangleMaterials.size() > platform::maxModelTriangles)
        std::abort();
    for (int m : model.triangleMaterials)
        if (m < 0 || static_cast<std::size_t>(m) >= model.materials.size()) std::abort();
    for (const platform::ModelMaterial& m : model.materials)
        for (float c : m.colour)
            if (!(c >= 0 && c <= 1)) std::abort();
    return 0;
}
