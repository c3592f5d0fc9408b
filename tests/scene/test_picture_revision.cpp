// What counts as a change of the picture in the scene model: every operation that alters what a frame
// would draw counts, and the ones that alter nothing (run every frame in a still scene) do not.
#include <gtest/gtest.h>

#include <functional>

#include "SceneTesting.h"
#include "render/PictureRevision.h"
#include "scene/iCamera.h"
#include "scene/iViewing.h"

using namespace scenetest;

namespace {

class PictureRevisionTest : public SceneTest {
protected:
    // True when `operation` counted at least one change.
    static bool changes(const std::function<void()>& operation) {
        const auto before = pictureRevision();
        operation();
        return pictureRevision() != before;
    }
};

TEST_F(PictureRevisionTest, ObjectsCountWhatMovesThemOrChangesTheirLookOnly) {
    const Colour red(1, 0, 0, 1);
    TestObject* object = nullptr;
    EXPECT_TRUE(changes([&] { object = new TestObject({red}); }));
    struct Case {
        const char* what;
        std::function<void()> operation;
        bool counts;
    };
    const Case cases[] = {
        {"translate", [&] { object->translate(1, 0, 0); }, true},
        {"translate by nothing", [&] { object->translate(0, 0, 0); }, false},
        {"rotate x", [&] { object->rotatex(0.1f); }, true},
        {"rotate y", [&] { object->rotatey(0.1f); }, true},
        {"rotate z", [&] { object->rotatez(0.1f); }, true},
        {"rotate by nothing", [&] { object->rotatex(0), object->rotatey(0), object->rotatez(0); }, false},
        {"scale", [&] { object->scale(2, 2, 2); }, true},
        {"scale by one", [&] { object->scale(1, 1, 1); }, false},
        {"texture", [&] { object->attachTexture(nullptr, 0); }, true},
        {"both passes drawn", [&] { frame(); }, false},
        {"read", [&] { (void)object->world(), (void)object->position(); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(changes(c.operation), c.counts) << c.what;

    TestObject* parent = new TestObject({red});
    EXPECT_TRUE(changes([&] { object->attachTo(parent); })) << "attached";
    EXPECT_TRUE(changes([&] { parent->translate(0, 5, 0); })) << "its parent moved";
    EXPECT_TRUE(changes([&] { (void)Clone(object); })) << "cloned";
    EXPECT_TRUE(changes([&] { object->Delete(); })) << "deleted";
}

TEST_F(PictureRevisionTest, ACameraCountsWhenTheViewItPublishesIsNew) {
    iViewing* viewing = CreateViewing(context);
    iCamera* camera = CreateCamera(context);
    camera->translate(0, 0, -10);
    EXPECT_TRUE(changes([&] { viewing->update(16); })) << "first view";
    EXPECT_FALSE(changes([&] { viewing->update(32); })) << "the same view again";
    // Moved through its parent: the camera's own frame is untouched, the view is not.
    TestObject* carrier = new TestObject({Colour(1, 1, 1, 1)});
    camera->attachTo(carrier);
    viewing->update(48);
    carrier->translate(3, 0, 0);
    EXPECT_TRUE(changes([&] { viewing->update(64); })) << "carried";
    EXPECT_FALSE(changes([&] { viewing->update(80); })) << "at rest again";
    viewing->Delete();
}

}  // namespace
