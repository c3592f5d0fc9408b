// The web build's own readers of outside files, run under node on the repository's files (make
// test-web): the models in both formats, a damaged model reported rather than ending the page (the
// importer throws inside itself), and the compressed sound files decoded by the web build's FFmpeg.
// Prints one line per check and ends with 'N passed, N failed'.
//
//   node velmora-files-check.js SCRATCH_FOLDER      from the repository's root
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/Files.h"
#include "platform/services/graphics/ModelReading.h"
#include "platform/services/audio/StreamDecoding.h"

namespace {

int passed = 0, failed = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok" : "FAILED", what.c_str());
    ++(ok ? passed : failed);
}

void model(const wchar_t* path, const std::string& name) {
    platform::ModelData data;
    std::string reason;
    const bool read = platform::readModel(path, data, reason);
    check(read && data.triangleMaterials.size() == 28 && data.materials.size() == 3,
          name + ": 28 triangles in 3 materials" + (read ? "" : " (" + reason + ")"));
}

void sound(const std::string& file, const std::string& kind) {
    const std::wstring path = L"fuzz\\corpus\\sound_file\\" + std::wstring(file.begin(), file.end());
    std::unique_ptr<platform::File> f = platform::files().open(path.c_str());
    std::uint8_t head[4] = {};
    const std::size_t n = f ? f->read(head, 4) : 0;
    if (f) f->seek(0, platform::SeekFrom::begin);
    std::string reason;
    auto decoder = platform::StreamDecoder::open(std::move(f), platform::soundContainer(head, n), reason);
    platform::PcmBuffer pcm;
    const bool decoded = decoder && decoder->decode(pcm, 1 << 24, reason) == platform::StreamDecoder::Result::decoded;
    check(decoded && decoder->describe() == kind && pcm.frames() > 2000,
          file + ": decodes as " + kind + (decoded ? "" : " (" + reason + ")"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-files-check SCRATCH_FOLDER\n");
        return 2;
    }
    const std::string broken = std::string(argv[1]) + "/broken-model.gltf";
    model(L"resources\\models\\rover.gltf", "rover.gltf");
    model(L"resources\\models\\rover.obj", "rover.obj");
    // Valid glTF naming a buffer that is not there: the importer throws deep inside, and must be caught.
    std::ofstream(broken)
        << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],)"
           R"("bufferViews":[{"buffer":0,"byteLength":36}],"buffers":[{"uri":"missing.bin","byteLength":36}]})";
    platform::ModelData data;
    std::string reason;
    check(!platform::readModel(std::wstring(broken.begin(), broken.end()).c_str(), data, reason) && !reason.empty(),
          "a damaged model is reported: " + reason);
    sound("chime.ogg", "Ogg Vorbis");
    sound("chime.mp3", "MP3");
    sound("chime.flac", "FLAC");
    sound("chime.opus", "Ogg Opus");
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
