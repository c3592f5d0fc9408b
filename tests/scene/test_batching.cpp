// Objects of one shape next to each other in a pass reach the device as one instanced draw, each
// copy with its own world transform and material, in list order; anything between them that the
// device must see first (another shape, a mesh, a texture) splits the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DrawReaders.h"
#include "SceneTesting.h"
#include "platform/services/image/GraphicsImage.h"
#include "render/iTexture.h"
#include "scene/Box.h"
#include "scene/StockObject.h"

using namespace scenetest;

namespace {

const Colour red(0.9f, 0, 0.1f, 1), green(0, 0.9f, 0.1f, 1), glass(0, 0, 1, 0.5f);

Colour colourOf(const platform::Float4& f) { return {f.r, f.g, f.b, f.a}; }

// A stone as the match places one: same block, its own place and colour.
iObject* stone(float x, Colour c) {
    iObject* box = CreateBox(-8, 0, -8, 8, 0.5f, 8, c);
    box->translate(x, 0, 200);
    return box;
}

// One device draw in short: "4x" for an instanced draw of four, "1" for a single one, "mesh".
std::vector<std::string> shapeOfDraws(const std::vector<platform::NullDraw>& draws) {
    std::vector<std::string> out;
    for (const platform::NullDraw& d : draws)
        out.push_back(d.mesh ? "mesh" : d.instances.empty() ? "1" : std::to_string(d.instances.size()) + "x");
    return out;
}

class BatchingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_NE(graphics.device, nullptr);
        HeadlessDevice::state().clearRecords();
    }
    const std::vector<platform::NullDraw>& draws() const { return HeadlessDevice::draws(); }

    HeadlessDevice graphics;
};

}  // namespace

TEST_F(BatchingTest, SameShapedObjectsInARowBecomeOneDrawWithEachCopysPlaceAndColour) {
    std::vector<iObject*> stones;
    for (int i = 0; i < 6; ++i) stones.push_back(stone(static_cast<float>(20 * i - 50), i % 2 ? green : red));

    frame();
    ASSERT_EQ(draws().size(), 1u);
    const platform::NullDraw& d = draws()[0];
    EXPECT_TRUE(d.indexed);
    EXPECT_EQ(d.count, 12);
    EXPECT_EQ(d.indices.size(), 36u);
    ASSERT_EQ(d.instances.size(), 6u);
    for (size_t i = 0; i < stones.size(); ++i) {
        SCOPED_TRACE("stone " + std::to_string(i));
        EXPECT_EQ(matrixOf(d.instances[i].world).position(), stones[i]->position());
        EXPECT_EQ(colourOf(d.instances[i].material.diffuse), i % 2 ? green : red);
    }
    EXPECT_EQ(HeadlessDevice::state().count(platform::GraphicsOperation::drawIndexedPrimitive), 0);
    // The device is left as the separate draws would have left it.
    EXPECT_EQ(matrixOf(HeadlessDevice::state().transforms[platform::TransformKind::world]).position(),
              stones.back()->position());

    // A stone moved is drawn where it now is.
    stones[2]->translate(0, 5, 0);
    HeadlessDevice::state().clearRecords();
    frame();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(matrixOf(draws()[0].instances[2].world).position(), stones[2]->position());
}

TEST_F(BatchingTest, ARunEndsWhereTheDeviceMustSeeSomethingElseFirst) {
    std::filesystem::create_directories("resources/textures");
    ASSERT_TRUE(platform::saveImageFile("resources/textures/plain.bmp", platform::RgbaImage{1, 1, {9, 9, 9, 255}}));
    iTexture* texture = CreateTexture(L"plain.bmp");

    stone(-60, red);
    stone(-40, green);
    CreateBox(0, 0, 0, 1, 1, 1, red)->translate(0, 0, 100);  // another shape
    stone(-20, red);
    stone(0, glass);  // the other pass: skipped here, so the run goes on over it
    stone(20, green);
    Vector size[3] = {{5, 0, 0}};
    int counts[2] = {8, 8};
    CreateStockObject(1, size, counts, red)->translate(0, 0, 100);
    stone(40, red);
    iObject* textured = stone(60, red);
    textured->attachTexture(texture, 0);
    stone(80, green);
    stone(100, red);

    scene->render(true);
    EXPECT_EQ(shapeOfDraws(draws()), (std::vector<std::string>{"2x", "1", "2x", "mesh", "1", "1", "2x"}));
    ASSERT_EQ(draws().size(), 7u);
    EXPECT_EQ(draws()[4].texture, nullptr);
    EXPECT_NE(draws()[5].texture, nullptr);
    EXPECT_EQ(draws()[6].texture, nullptr);

    HeadlessDevice::state().clearRecords();
    scene->render(false);
    ASSERT_EQ(shapeOfDraws(draws()), (std::vector<std::string>{"1"}));
    EXPECT_EQ(colourOf(draws()[0].material.diffuse), glass);
}

TEST_F(BatchingTest, OutsideAPassEveryDrawGoesAtOnce) {
    iObject* a = stone(-20, red);
    iObject* b = stone(20, green);
    a->render(true);
    ASSERT_EQ(draws().size(), 1u);
    b->render(true);
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_TRUE(draws()[1].instances.empty());
    EXPECT_EQ(colourOf(draws()[1].material.diffuse), green);
}
