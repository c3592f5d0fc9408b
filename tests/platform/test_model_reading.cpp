// Model files read apart from the program: a file that crashes the importer (an OBJ the fuzzer found
// that takes Debian's assimp down) is reported as unreadable and the program reads the next one; the
// triangles and materials of a good file come back whole through the child's reply.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/services/graphics/ModelReading.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

void copyAs(const fs::path& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

TEST(ModelReading, AFileThatCrashesTheImporterIsReportedAndTheNextOneReads) {
    testsupport::ScratchDirectory scratch;
    const fs::path source(VELMORA_SOURCE_DIR);
    // Its material library is the same bytes, as the fuzzer served them.
    copyAs(source / "tests/platform/data/model-that-crashes-the-importer.obj", "resources/models/crash.obj");
    copyAs(source / "tests/platform/data/model-that-crashes-the-importer.obj", "resources/models/rover.mtl");
    platform::ModelData data;
    std::string reason;
    EXPECT_FALSE(platform::readModel(L"resources\\models\\crash.obj", data, reason));
    EXPECT_NE(reason.find("the importer crashed on it"), std::string::npos) << reason;
    EXPECT_TRUE(data.vertices.empty());

    for (const char* file : {"rover.gltf", "rover.bin", "rover.obj", "rover.mtl", "rover.png"})
        copyAs(source / "resources/models" / file, std::string("resources/models/") + file);
    for (const wchar_t* model : {L"resources\\models\\rover.gltf", L"resources\\models\\rover.obj"}) {
        ASSERT_TRUE(platform::readModel(model, data, reason)) << reason;
        platform::ModelData here;
        ASSERT_TRUE(platform::readModelInProcess(model, here, reason)) << reason;
        ASSERT_EQ(data.vertices.size(), here.vertices.size());
        EXPECT_EQ(std::memcmp(data.vertices.data(), here.vertices.data(), here.vertices.size() * sizeof(platform::ModelVertex)), 0);
        EXPECT_EQ(data.triangleMaterials, here.triangleMaterials);
        ASSERT_EQ(data.materials.size(), here.materials.size());
        for (std::size_t m = 0; m < here.materials.size(); ++m) {
            EXPECT_EQ(data.materials[m].texture, here.materials[m].texture);
            EXPECT_EQ(std::memcmp(data.materials[m].colour, here.materials[m].colour, sizeof here.materials[m].colour), 0);
        }
    }
}

}  // namespace
