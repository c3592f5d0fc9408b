// Models read from files on the headless backend: their subsets, materials and textures, their bounds
// and clones, and the files that cannot be read (damaged, or naming a file outside their folder).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cwchar>
#include <string>

#include "DrawReaders.h"
#include "SceneTesting.h"
#include "scene/BoundedVolume.h"
#include "scene/Model.h"
#include "scene/Object.h"
#include "scene/StockObject.h"
#include "platform/services/graphics/ModelReading.h"

using namespace scenetest;
using testing::HasSubstr;
using testsupport::HeadlessDevice;

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A right-handed OBJ: a red triangle and a textured quad (two triangles), the quad's far corner the
// farthest point from the origin at (2, 2, -1).
const char* const twoMaterials =
    "mtllib pair.mtl\n"
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 -1\nv 2 0 -1\nv 2 2 -1\nv 0 2 -1\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
    "usemtl red\nf 1/1/1 2/2/1 3/3/1\n"
    "usemtl plated\nf 4/1/1 5/2/1 6/3/1 7/4/1\n";
const char* const pairMaterials = "newmtl red\nKd 0.8 0.1 0.1\nnewmtl plated\nKd 1 1 1\nmap_Kd plates/steel.png\n";

class ModelTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        HeadlessDevice::state().clearRecords();
    }
    HeadlessDevice graphics;
};

TEST_F(ModelTest, EachMaterialIsASubsetWithItsColourAndItsTextureBesideTheModel) {
    writeFile("resources/models/pair.obj", twoMaterials);
    writeFile("resources/models/pair.mtl", pairMaterials);
    auto* model = static_cast<Model*>(CreateModel(L"pair.obj"));
    ASSERT_TRUE(model->loaded());
    EXPECT_TRUE(errors().empty());
    ASSERT_EQ(model->subsetCount(), 2);
    int red = -1, plated = -1;
    for (int s = 0; s < 2; ++s) (model->texture(s) ? plated : red) = s;
    ASSERT_NE(red, -1);
    ASSERT_NE(plated, -1);
    EXPECT_EQ(model->reflectivity(red), Colour(0.8f, 0.1f, 0.1f, 1));
    EXPECT_EQ(model->reflectivity(plated), Colour(1, 1, 1, 1));
    EXPECT_EQ(std::wstring(model->texture(plated)->file()), L"resources\\models\\plates\\steel.png");

    frame();
    // One draw per subset: three triangles in all, from three vertices each.
    ASSERT_EQ(HeadlessDevice::draws().size(), 2u);
    int triangles = 0;
    for (const platform::NullDraw& d : HeadlessDevice::draws()) triangles += d.count;
    EXPECT_EQ(triangles, 3);
}

TEST_F(ModelTest, ItsBoundsReachItsFarthestVertexInLeftHandedAxesAndItCollidesByThem) {
    writeFile("resources/models/pair.obj", twoMaterials);
    writeFile("resources/models/pair.mtl", pairMaterials);
    auto* model = static_cast<Model*>(CreateModel(L"pair.obj"));
    ASSERT_TRUE(model->loaded());
    EXPECT_FLOAT_EQ(model->radius(), 3);
    Vector low, high;
    ASSERT_TRUE(model->drawnBox(low, high));
    // The file's -z is the framework's +z.
    EXPECT_EQ(low, Vector(0, 0, 0));
    EXPECT_EQ(high, Vector(2, 2, 1));

    const Vector size(1, 0, 0);
    const int counts[2] = {8, 8};
    auto* ball = static_cast<StockObject*>(CreateStockObject(1, &size, counts, Colour(1, 1, 1, 1)));
    ball->setRadius(1);
    ball->translate(3.9f, 0, 0);
    EXPECT_TRUE(collision(*model, *ball));
    ball->translate(0.2f, 0, 0);
    EXPECT_FALSE(collision(*model, *ball));
}

TEST_F(ModelTest, AClonesDrawsTheSameGeometryWithTheSameMaterialsFromItsOwnBuffers) {
    writeFile("resources/models/pair.obj", twoMaterials);
    writeFile("resources/models/pair.mtl", pairMaterials);
    auto* model = static_cast<Model*>(CreateModel(L"pair.obj"));
    auto* copy = static_cast<Model*>(Clone(model));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->loaded());
    EXPECT_NE(copy->graphic(), model->graphic());
    EXPECT_EQ(copy->subsetCount(), model->subsetCount());
    EXPECT_FLOAT_EQ(copy->radius(), model->radius());
    for (int s = 0; s < model->subsetCount(); ++s) {
        EXPECT_EQ(copy->texture(s), model->texture(s));
        EXPECT_EQ(copy->reflectivity(s), model->reflectivity(s));
    }
    model->translate(0, 0, 20);
    copy->translate(3, 0, 20);
    frame();
    const auto& draws = HeadlessDevice::draws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(verticesOf(draws[0]).size(), verticesOf(draws[2]).size());
    EXPECT_EQ(matrixOf(draws[2].world).position(), Vector(3, 0, 20));
    // Deleting the original leaves the copy whole.
    model->Delete();
    HeadlessDevice::state().clearRecords();
    frame();
    EXPECT_EQ(HeadlessDevice::draws().size(), 2u);
}

// Files that cannot be read: each reported with its number, its reason and its file; the object is
// made all the same, draws nothing, and the next model still loads.
TEST_F(ModelTest, AModelThatCannotBeReadIsReportedByNameAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        const wchar_t* file;
        std::string text;
        std::string reason;  // a piece of the reported reason
    };
    const std::string gltfHead = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)";
    const Case cases[] = {
        {"missing", L"none.obj", "", ""},
        {"damaged glTF", L"broken.gltf", R"({"asset":{"version":"2.0"},"meshes":[{"primitives":[{)", ""},
        {"not a model", L"noise.obj", std::string("\x7f\x01\x02 garbage \xff\xfe", 15), ""},
        {"texture above its folder", L"escape.obj",
         "mtllib escape.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl m\nf 1 2 3\n", "outside its folder"},
        {"buffer above its folder", L"escape.gltf",
         gltfHead + R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
                    R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],)"
                    R"("bufferViews":[{"buffer":0,"byteLength":36}],"buffers":[{"uri":"../secret.bin","byteLength":36}]})",
         "outside its folder"},
    };
    writeFile("resources/models/escape.mtl", "newmtl m\nKd 1 1 1\nmap_Kd ../../../etc/passwd.png\n");
    writeFile("resources/secret.bin", std::string(36, '\0'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("error.log");
        std::string path = "resources/models/" + std::string(c.file, c.file + std::wcslen(c.file));
        if (!c.text.empty()) writeFile(path, c.text);
        auto* model = static_cast<Model*>(CreateModel(c.file));
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->loaded());
        EXPECT_EQ(model->subsetCount(), 0);
        EXPECT_EQ(model->radius(), 0);
        std::vector<std::string> lines = errors();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_THAT(lines[0], testing::StartsWith("Model::01 Couldn't read the model: "));
        EXPECT_THAT(lines[0], HasSubstr(c.reason));
        EXPECT_GT(lines[0].size(), std::string("Model::01 Couldn't read the model: ").size());
        EXPECT_EQ(lines[1], "  file: " + path);
        frame();
        EXPECT_TRUE(HeadlessDevice::draws().empty());
        model->Delete();
    }
    writeFile("resources/models/pair.obj", twoMaterials);
    writeFile("resources/models/pair.mtl", pairMaterials);
    EXPECT_TRUE(static_cast<Model*>(CreateModel(L"pair.obj"))->loaded());
}

TEST(ModelReferences, OnlyPathsThatStayBelowTheModelsFolderAreRead) {
    for (const char* safe : {"steel.png", "plates/steel.png", "plates\\steel.png", "a..b.png", "./x.png"})
        EXPECT_TRUE(platform::safeModelReference(safe)) << safe;
    for (const char* unsafe : {"", "../x.png", "plates/../../x.png", "..\\x.png", "/etc/passwd", "\\x.png",
                               "C:\\x.png", "file:///etc/passwd", "a/.."})
        EXPECT_FALSE(platform::safeModelReference(unsafe)) << unsafe;
}

}  // namespace
