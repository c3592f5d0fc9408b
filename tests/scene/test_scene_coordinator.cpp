/*
 * Checks the lists in which the scene keeps its objects and textures, and the passes, culling,
 * suspend, release and deletion that walk them. Constructing a test object already registers it
 * with the fixture's scene and Delete takes it out again, so most tests never add one by hand. The
 * shared event log shows which entries were reached and in what order. A test that deletes the
 * scene itself also nulls the fixture's pointer, so that no dangling pointer is left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "SceneTesting.h"
#include "scene/Formatters.h"

using namespace scenetest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {
// Full alpha places an object in the first pass, and an alpha below 1 in the second.
const Colour solid(1, 1, 1, 1), glass(1, 1, 1, 0.5f);
}

using SceneCoordinatorTest = SceneTest;

TEST_F(SceneCoordinatorTest, PublishesItselfAndItsContextUntilDeleted) {
    EXPECT_EQ(SceneAddress(), scene);
    EXPECT_EQ(SceneContext(), context);
    scene->Delete();
    scene = nullptr;
    EXPECT_EQ(SceneAddress(), nullptr);
    EXPECT_EQ(SceneContext(), nullptr);
}

TEST_F(SceneCoordinatorTest, RemovalFreesEntriesThatTheNextObjectReusesAndTrimsTheEnd) {
    TestObject* o[4];
    for (auto*& p : o) p = new TestObject({solid});
    EXPECT_EQ(scene->objectCount(), 4);

    // The count is one past the last used entry, not the number of live objects, so loops over the
    // list must expect null entries.
    o[1]->Delete();  // a hole in the middle stays
    EXPECT_EQ(scene->objectCount(), 4);
    EXPECT_EQ(scene->object(1), nullptr);
    auto* reuse = new TestObject({solid});
    EXPECT_EQ(scene->object(1), reuse);
    EXPECT_EQ(scene->objectCount(), 4);

    // Entries 1 and 2 are emptied while entry 3 still holds the count at 4. Removing entry 3 then
    // trims all three at once, down to 1.
    reuse->Delete();
    o[2]->Delete();
    o[3]->Delete();  // the last one: the count falls past every empty entry below it
    EXPECT_EQ(scene->objectCount(), 1);
    EXPECT_FALSE(scene->remove(o[3]));  // no longer there
    o[0]->Delete();
    EXPECT_EQ(scene->objectCount(), 0);
    EXPECT_FALSE(scene->add(static_cast<iObject*>(nullptr)));  // a null entry would only look free
    EXPECT_EQ(scene->objectCount(), 0);
}

TEST_F(SceneCoordinatorTest, APointerAddedTwiceIsStoredTwiceAndRemovedEverywhere) {
    auto* o = new TestObject({solid});
    // An object at the origin with no radius lies before the near plane and would be culled, so it
    // is moved into view.
    o->translate(0, 0, 10);
    // The constructor has already added it, so this makes a second entry, and the object is drawn
    // twice per frame.
    EXPECT_TRUE(scene->add(o));
    EXPECT_EQ(scene->objectCount(), 2);
    events().clear();
    frame();
    EXPECT_THAT(events(), ElementsAre("draw G 0", "draw G 0"));
    // Removal has to clear both entries, as one left over would point to a deleted object.
    o->Delete();
    EXPECT_EQ(scene->objectCount(), 0);
}

TEST_F(SceneCoordinatorTest, The501stObjectIsRefusedWithTheMessageOfItsConstructor) {
    for (int i = 0; i < Scene::MAX_OBJECTS; ++i) new TestObject({solid});
    EXPECT_THAT(errors(), IsEmpty());

    // A full list does not stop construction: the object exists and can be cloned, but the scene
    // does not hold it.
    auto* refused = new TestObject({solid}, new FakeGraphic("R"));
    auto* refusedCopy = static_cast<TestObject*>(refused->clone());
    EXPECT_THAT(errors(), ElementsAre("Object::01 Couldn't add object to the Scene Coordinator",
                                      "Object::01 Couldn't add the object to the Scene Coordinator"));
    EXPECT_EQ(scene->objectCount(), Scene::MAX_OBJECTS);

    // Never drawn or suspended by the scene; the scene's deletion leaves them to their owner.
    events().clear();
    // The clone's graphic has R in its name too, so the single substring check covers both refused
    // objects.
    frame();
    scene->suspend();
    EXPECT_THAT(events(), testing::Not(testing::Contains(testing::HasSubstr("R"))));
    scene->Delete();
    scene = nullptr;
    refused->Delete();
    refusedCopy->Delete();
}

TEST_F(SceneCoordinatorTest, TexturesFollowTheSameListRulesUpToFifty) {
    std::vector<FakeTexture*> t;
    for (int i = 0; i < Scene::MAX_TEXTURES; ++i) {
        std::string name = std::to_string(i);
        t.push_back(new FakeTexture(name.insert(0, 1, 'T')));
        ASSERT_TRUE(scene->add(t.back()));
    }
    FakeTexture extra("X");
    EXPECT_FALSE(scene->add(&extra));
    EXPECT_FALSE(scene->add(static_cast<iTexture*>(nullptr)));
    EXPECT_EQ(scene->textureCount(), Scene::MAX_TEXTURES);

    // Removing a texture does not delete it, so the test does that itself. Entry 10 is then free,
    // and the full list can take one more.
    EXPECT_TRUE(scene->remove(t[10]));
    delete t[10];
    EXPECT_TRUE(scene->add(&extra));
    EXPECT_EQ(scene->texture(10), &extra);
    // This texture lives on the stack, so it must leave the list before the scene goes, because
    // the scene deletes the textures it still holds.
    EXPECT_TRUE(scene->remove(&extra));
    EXPECT_FALSE(scene->remove(&extra));
    for (int i = 11; i < Scene::MAX_TEXTURES; ++i) {
        scene->remove(t[i]);
        delete t[i];
    }
    // The count stays at 50 until entry 49 is removed, then falls past the empty entries 49 to 10,
    // leaving the first ten.
    EXPECT_EQ(scene->textureCount(), 10);
    for (int i = 0; i < 10; ++i) {
        scene->remove(t[i]);
        delete t[i];
    }
    EXPECT_EQ(scene->textureCount(), 0);
}

TEST_F(SceneCoordinatorTest, SuspendReleaseAndDeletionReachObjectsThenTextures) {
    new TestObject({solid}, new FakeGraphic("A"));
    auto* hole = new TestObject({solid});
    new TestObject({glass}, new FakeGraphic("B"));
    // Leaves a null entry between A and B, which each of the walks below has to skip.
    hole->Delete();
    scene->add(new FakeTexture("T"));

    events().clear();
    scene->suspend();
    EXPECT_THAT(events(), ElementsAre("suspend A", "suspend B", "suspend T"));
    events().clear();
    scene->release();
    EXPECT_THAT(events(), ElementsAre("release A", "release B", "release T"));

    events().clear();
    scene->Delete();
    scene = nullptr;
    EXPECT_THAT(events(), ElementsAre("delete A", "delete B", "delete T"));
    // An object that cannot find the scene while being deleted reports an error, so an empty list
    // shows the address was still published at that point.
    EXPECT_THAT(errors(), IsEmpty());  // every object still found the scene while going
}

TEST_F(SceneCoordinatorTest, OpaqueObjectsDrawInTheFirstPassAndTranslucentOnesInTheSecondInListOrder) {
    new TestObject({glass}, new FakeGraphic("T1"));
    new TestObject({solid}, new FakeGraphic("O1"));
    new TestObject({glass}, new FakeGraphic("T2"));
    new TestObject({solid}, new FakeGraphic("O2"));
    // Objects start at the origin, before the near plane, where both passes would cull them.
    for (int i = 0; i < scene->objectCount(); ++i) scene->object(i)->translate(0, 0, 10);

    events().clear();
    scene->render(true);
    EXPECT_THAT(events(), ElementsAre("draw O1 0", "draw O2 0"));
    events().clear();
    scene->render(false);
    EXPECT_THAT(events(), ElementsAre("draw T1 0", "draw T2 0"));
}

TEST_F(SceneCoordinatorTest, CullsBoundingSpheresWhollyOutsideTheViewFrustum) {
    // Camera at the origin looking along +z: near 1, far 2000; at z = 100 the sides lie at
    // x = +-100 tan(atan(tan(0.45) 4/3)) = +-64.4 and y = +-100 tan(0.45) = +-48.3.
    struct Case {
        Vector centre;
        float radius;
        bool drawn;
        const char* why;
    };
    // A sphere is kept when its centre is no further outside a plane than its radius, measured at
    // right angles to the plane. At z = 0.5 the centre is 0.5 short of the near plane, so radius
    // 0.5 just passes and 0.25 fails. At x = 70 the centre is 5.6 past the side along x but about
    // 4.7 from the slanted plane, so radius 5 reaches in.
    const Case cases[] = {
        {{0, 0, 0}, 0, false, "at the camera: before the near plane"},
        {{0, 0, 0}, 1.5f, true, "at the camera with a radius reaching past the near plane"},
        {{0, 0, 0.5f}, 0.5f, true, "touching the near plane exactly"},
        {{0, 0, 0.5f}, 0.25f, false, "short of the near plane"},
        {{0, 0, 1}, 0, true, "a point on the near plane"},
        {{0, 0, 2000}, 0, true, "a point on the far plane"},
        {{0, 0, 2001}, 1, true, "touching the far plane from beyond"},
        {{0, 0, 2001}, 0.5f, false, "beyond the far plane"},
        {{0, 0, -10}, 5, false, "behind the camera"},
        {{60, 0, 100}, 0, true, "inside the right side"},
        {{70, 0, 100}, 0, false, "outside the right side"},
        {{70, 0, 100}, 5, true, "outside the right side, sphere reaching in"},
        {{-70, 0, 100}, 0, false, "outside the left side"},
        {{0, 45, 100}, 0, true, "inside the top"},
        {{0, 52, 100}, 0, false, "above the top"},
        {{0, -52, 100}, 0, false, "below the bottom"},
        {{0, -52, 100}, 4, true, "below the bottom, sphere reaching in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a fresh object and deletes it, so its draw count starts at zero.
        auto* o = new TestObject({solid});
        o->translate(c.centre.x, c.centre.y, c.centre.z);
        o->setRadius(c.radius);
        frame();
        EXPECT_EQ(o->fake()->draws.size(), c.drawn ? 1u : 0u);
        o->Delete();
    }
}

TEST_F(SceneCoordinatorTest, TheFrustumFollowsTheCameraInTheContext) {
    // The game's camera: 300 above the board looking straight down, its up along +z.
    lookFrom(Vector(0, 300, 0), Vector(0, -1, 0), Vector(0, 0, 1));
    // This lies 353 below the camera and 40 to the side, well inside the view.
    auto* stone = new TestObject({solid});
    stone->translate(-40, -53, 0);
    auto* above = new TestObject({solid});
    above->translate(0, 400, 0);
    // This is 50 in front of the camera but 500 off along its up direction, where the view reaches
    // only about 24.
    auto* aside = new TestObject({solid});
    aside->translate(0, 250, 500);
    // Only the headings' directions count: a longer heading vector builds the same planes.
    context->setVector(CAMERA_HEADING, Vector(0, -5, 0));
    frame();
    EXPECT_EQ(stone->fake()->draws.size(), 1u);
    EXPECT_EQ(above->fake()->draws.size(), 0u);
    EXPECT_EQ(aside->fake()->draws.size(), 0u);
}

TEST_F(SceneCoordinatorTest, AttachedTextsChangeOnlyInFramesThatDrawTheObject) {
    FakeText first, second;
    auto* o = new TestObject({solid});
    o->translate(1, 2, 30);
    o->attachText(&first, positionText);
    o->attachText(&second, headingText);
    frame();
    EXPECT_THAT(first.sets, ElementsAre(L"1, 2, 30"));  // once per frame, not once per pass
    // The object has not been turned, so its heading is +z, which this formatter shows as 100.
    EXPECT_THAT(second.sets, ElementsAre(L"0, 0, 100"));

    // Takes z from 30 to -30. The two frames that follow cull the object, so each text keeps the
    // one string it was given before.
    o->translate(0, 0, -60);  // now behind the camera
    frame();
    frame();
    EXPECT_EQ(first.sets.size(), 1u);
    EXPECT_EQ(second.sets.size(), 1u);
}
