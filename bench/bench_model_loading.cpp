// What reading a model costs the frame that creates it: our rover (28 triangles, 3 materials) read by
// the importer in its child process, as CreateModel reads it, and in this process, which shows what
// the child costs (a fork, and the child's first touch of the memory the importer asks for: the OBJ
// reader takes a 16 MiB buffer). Target: the rover read apart under 10 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/services/graphics/ModelReading.h"
#include "support/ScratchDirectory.h"

namespace {

struct Stage {
    Stage() {
        std::filesystem::create_directories("resources");
        std::filesystem::copy(std::filesystem::path(VELMORA_SOURCE_DIR) / "resources/models", "resources/models",
                              std::filesystem::copy_options::recursive);
    }
    testsupport::ScratchDirectory scratch;
};

void read(benchmark::State& state, bool apart, const wchar_t* file) {
    Stage stage;
    for (auto _ : state) {
        platform::ModelData data;
        std::string reason;
        const bool read = apart ? platform::readModel(file, data, reason) : platform::readModelInProcess(file, data, reason);
        if (!read) state.SkipWithError(reason.c_str());
        benchmark::DoNotOptimize(data.vertices.data());
    }
}

BENCHMARK_CAPTURE(read, gltf_apart, true, L"resources\\models\\rover.gltf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, gltf_in_process, false, L"resources\\models\\rover.gltf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, obj_apart, true, L"resources\\models\\rover.obj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, obj_in_process, false, L"resources\\models\\rover.obj")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
