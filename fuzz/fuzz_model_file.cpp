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

#include "fuzz/InputFiles.h"
#include "platform/Files.h"
#include "platform/services/graphics/ModelReading.h"

using fuzzing::InputFiles;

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
