// What counts as a change of the picture in the scene model: every operation that alters what a frame
// would draw counts, and the ones that alter nothing (run every frame in a still scene) do not. Moves,
// and objects coming and going, count as placements (a frame may redraw only the pixels they touch);
// everything else counts for the whole picture.
#include <gtest/gtest.h>

#include <functional>

#include "SceneTesting.h"
#include "render/PictureRevision.h"
#include "scene/iCamera.h"
#include "scene/iViewing.h"

using namespace scenetest;

namespace {

enum Counted { nothing, placement, picture };

class PictureRevisionTest : public SceneTest {
protected:
    // What `operation` counted: a change of the whole picture outweighs a placement.
    static Counted counted(const std::function<void()>& operation) {
        const auto pictures = pictureRevision(), placements = placementRevision();
        operation();
        return pictureRevision() != pictures ? picture : placementRevision() != placements ? placement : nothing;
    }
    static bool changes(const std::function<void()>& operation) { return counted(operation) != nothing; }
};

TEST_F(PictureRevisionTest, ObjectsCountWhatMovesThemOrChangesTheirLookOnly) {
    const Colour red(1, 0, 0, 1);
    TestObject* object = nullptr;
    EXPECT_EQ(counted([&] { object = new TestObject({red}); }), placement) << "made";
    TestObject* other = new TestObject({red});
    struct Case {
        const char* what;
        std::function<void()> operation;
        Counted counts;
    };
    const Case cases[] = {
        {"translate", [&] { object->translate(1, 0, 0); }, placement},
        {"translate by nothing", [&] { object->translate(0, 0, 0); }, nothing},
        {"rotate x", [&] { object->rotatex(0.1f); }, placement},
        {"rotate y", [&] { object->rotatey(0.1f); }, placement},
        {"rotate z", [&] { object->rotatez(0.1f); }, placement},
        {"rotate by nothing", [&] { object->rotatex(0), object->rotatey(0), object->rotatez(0); }, nothing},
        {"scale", [&] { object->scale(2, 2, 2); }, placement},
        {"scale by one", [&] { object->scale(1, 1, 1); }, nothing},
        {"texture", [&] { object->attachTexture(nullptr, 0); }, picture},
        {"colours of another", [&] { *object = *other; }, picture},
        {"both passes drawn", [&] { frame(); }, nothing},
        {"read", [&] { (void)object->world(), (void)object->position(); }, nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(counted(c.operation), c.counts) << c.what;

    TestObject* parent = new TestObject({red});
    EXPECT_EQ(counted([&] { object->attachTo(parent); }), placement) << "attached";
    EXPECT_EQ(counted([&] { parent->translate(0, 5, 0); }), placement) << "its parent moved";
    EXPECT_EQ(counted([&] { (void)Clone(object); }), picture) << "cloned";
    EXPECT_EQ(counted([&] { object->Delete(); }), placement) << "deleted";
}

TEST_F(PictureRevisionTest, ACameraCountsWhenTheViewItPublishesIsNew) {
    iViewing* viewing = CreateViewing(context);
    iCamera* camera = CreateCamera(context);
    camera->translate(0, 0, -10);
    EXPECT_EQ(counted([&] { viewing->update(16); }), picture) << "first view";
    EXPECT_FALSE(changes([&] { viewing->update(32); })) << "the same view again";
    // Moved through its parent: the camera's own frame is untouched, the view is not.
    TestObject* carrier = new TestObject({Colour(1, 1, 1, 1)});
    camera->attachTo(carrier);
    viewing->update(48);
    carrier->translate(3, 0, 0);
    EXPECT_EQ(counted([&] { viewing->update(64); }), picture) << "carried";
    EXPECT_FALSE(changes([&] { viewing->update(80); })) << "at rest again";
    viewing->Delete();
}

}  // namespace
