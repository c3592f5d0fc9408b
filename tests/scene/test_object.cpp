#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NearlyEqual.h"
#include "SceneTesting.h"
#include "scene/Formatters.h"

using namespace scenetest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const Colour red(1, 0, 0, 1), green(0, 1, 0, 1), glass(0.5f, 0.5f, 1, 0.5f);

// Which subsets each pass draws.
std::vector<std::string> drawnIn(iObject& o, bool opaquePass) {
    // Construction and earlier passes may have logged events, so the log is emptied first. The
    // result is a copy, which a later pass cannot change.
    events().clear();
    o.render(opaquePass);
    return events();
}

// A formatter writes into the buffer it is handed and returns it. This one ignores the frame, so
// its text is "x" wherever the object stands.
const wchar_t* fixedText(wchar_t* buffer, const iFrame*) {
    buffer[0] = L'x';
    buffer[1] = 0;
    return buffer;
}

}  // namespace

using ObjectTest = SceneTest;

TEST_F(ObjectTest, DrawsEverySubsetInTheOnePassItsAlphaChooses) {
    struct Case {
        std::vector<Colour> colours;
        bool opaque;
    };
    // Any alpha below 1 makes the whole object translucent, even 0.9999, and the object then
    // belongs to the second pass with all its subsets.
    const Case cases[] = {
        {{red}, true},
        {{red, green}, true},
        {{glass}, false},
        {{red, glass}, false},   // one translucent colour is enough
        {{Colour(0, 0, 0, 0)}, false},
        {{Colour(0, 0, 0, 0.9999f)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours.size());
        auto* o = new TestObject(c.colours.data(), static_cast<int>(c.colours.size()), new FakeGraphic);
        EXPECT_EQ(o->isOpaque(), c.opaque);
        std::vector<std::string> all;
        for (size_t i = 0; i < c.colours.size(); ++i) all.push_back("draw G " + std::to_string(i));
        EXPECT_EQ(drawnIn(*o, c.opaque), all);
        // The other pass must stay empty, or the object would be drawn twice in a frame.
        EXPECT_THAT(drawnIn(*o, !c.opaque), IsEmpty());
        o->Delete();
    }
}

TEST_F(ObjectTest, TheGraphicReadsEachSubsetsColourAndTheWorldTransform) {
    Colour colours[] = {red, green, Colour(0, 0, 1, 1)};
    auto* o = new TestObject(colours, 3, new FakeGraphic);
    o->translate(4, 5, 6);
    o->render(true);
    const auto& draws = o->fake()->draws;
    ASSERT_EQ(draws.size(), 3u);
    // The fake records colour and world at the moment of each draw, so this shows both were
    // already readable when the graphic ran.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i].subset, i);
        EXPECT_EQ(draws[i].colour, colours[i]);
        EXPECT_EQ(draws[i].world.position(), Vector(4, 5, 6));
    }
    EXPECT_EQ(o->reflectivity(1), green);
    o->Delete();
}

TEST_F(ObjectTest, EachSubsetsTextureIsBoundToStageZeroJustAroundItsDraw) {
    FakeTexture a("A"), c("C");
    iTexture* list[] = {&a, nullptr, &c};
    Colour colours[] = {red, red, red};
    auto* o = new TestObject(colours, 3, new FakeGraphic);
    o->attachTextures(list, 3, 0);
    // The log gives stage then filter, and 18 is the filter an object starts with. Subset 1 has a
    // null texture, so it is drawn with no attach or detach; A is already detached by then and
    // cannot leak into it.
    EXPECT_THAT(drawnIn(*o, true), ElementsAre("attach A 0 18", "draw G 0", "detach A 0", "draw G 1",
                                               "attach C 0 18", "draw G 2", "detach C 0"));
    o->Delete();
}

TEST_F(ObjectTest, AFilterOfZeroKeepsTheCurrentFilter) {
    FakeTexture t("T");
    struct Step {
        unsigned given;
        unsigned kept;
    };
    auto* o = new TestObject({red});
    EXPECT_EQ(o->textureFilter(), 18u);
    // The steps build on each other: 0 leaves 18, 0x21 replaces it, the next 0 leaves 0x21, and 7
    // replaces that. The render below therefore binds with 7.
    for (Step s : {Step{0, 18}, Step{0x21, 0x21}, Step{0, 0x21}, Step{7, 7}}) {
        o->attachTexture(&t, s.given);
        EXPECT_EQ(o->textureFilter(), s.kept) << "given " << s.given;
    }
    EXPECT_THAT(drawnIn(*o, true), ElementsAre("attach T 0 7", "draw G 0", "detach T 0"));
    o->Delete();
}

TEST_F(ObjectTest, TextureListsSetTheSubsetCountAndANullListRemovesTheTextures) {
    FakeTexture a("A"), b("B");
    iTexture* list[] = {&a, &b};
    auto* o = new TestObject({red});
    o->attachTextures(list, 2, 0);
    EXPECT_EQ(o->subsetCount(), 2);
    // The second subset has no colour of its own: it takes the nearest one instead of reading past.
    EXPECT_THAT(drawnIn(*o, true), ElementsAre("attach A 0 18", "draw G 0", "detach A 0", "attach B 0 18",
                                               "draw G 1", "detach B 0"));
    EXPECT_EQ(o->fake()->draws.back().colour, red);

    // With a null list the count of 5 is ignored and the two subsets remain, but the non-zero
    // filter is still taken.
    o->attachTextures(nullptr, 5, 0x09);
    EXPECT_EQ(o->subsetCount(), 2);
    EXPECT_EQ(o->texture(0), nullptr);
    EXPECT_EQ(o->textureFilter(), 0x09u);
    EXPECT_THAT(drawnIn(*o, true), ElementsAre("draw G 0", "draw G 1"));
    o->Delete();
}

TEST_F(ObjectTest, AttachedTextsAreSetOnEveryDrawWithTheirFormattersText) {
    FakeText position, custom, sixth;
    auto* o = new TestObject({red});
    // The fractions are dropped toward zero, not rounded down: 12.7 gives 12, -0.9 gives 0 and
    // -3.2 gives -3.
    o->translate(12.7f, -0.9f, -3.2f);
    o->attachText(&position, positionText);
    o->attachText(&custom, fixedText);
    o->attachText(nullptr, fixedText);   // counted, never set
    // A pair without a formatter also uses up one of the five places but sets nothing, so this
    // text receives just one "x" per draw, from the fifth pair.
    o->attachText(&sixth, nullptr);
    o->attachText(&sixth, fixedText);    // fifth pair
    o->attachText(&sixth, positionText); // sixth: ignored
    EXPECT_EQ(o->attachmentCount(), 5);

    o->render(false);  // not this object's pass: nothing drawn, nothing set
    EXPECT_THAT(position.sets, IsEmpty());
    o->render(true);
    o->render(true);
    EXPECT_THAT(position.sets, ElementsAre(L"12, 0, -3", L"12, 0, -3"));
    EXPECT_THAT(custom.sets, ElementsAre(L"x", L"x"));
    EXPECT_THAT(sixth.sets, ElementsAre(L"x", L"x"));
    o->Delete();
}

TEST_F(ObjectTest, ACloneIsAnIndependentCopyWithoutTexts) {
    FakeTexture t("T");
    FakeText text;
    Colour colours[] = {red, glass};
    auto* original = new TestObject(colours, 2, new FakeGraphic("G"));
    original->translate(1, 2, 3);
    original->rotatey(0.5f);
    original->setRadius(7);
    iTexture* list[] = {&t, nullptr};
    original->attachTextures(list, 2, 0x21);
    original->attachText(&text, positionText);

    // The clone is made through the object interface, so the cast back is needed to reach the fake
    // graphic.
    auto* copy = static_cast<TestObject*>(Clone(original));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(scene->objectCount(), 2);  // registered like any new object
    EXPECT_EQ(scene->object(1), copy);
    EXPECT_TRUE(nearlyEqual(copy->world(), original->world()));
    EXPECT_EQ(copy->radius(), 7);
    EXPECT_EQ(copy->reflectivity(0), red);
    EXPECT_EQ(copy->reflectivity(1), glass);
    EXPECT_FALSE(copy->isOpaque());
    EXPECT_EQ(copy->texture(0), &t);
    EXPECT_EQ(copy->texture(1), nullptr);
    EXPECT_EQ(copy->textureFilter(), 0x21u);
    EXPECT_EQ(copy->attachmentCount(), 0);
    // Its own graphic, a clone of the original's.
    ASSERT_NE(copy->fake(), nullptr);
    EXPECT_NE(copy->fake(), original->fake());
    EXPECT_EQ(copy->fake()->name, "G'");

    original->Delete();  // the copy keeps working without it
    events().clear();
    copy->render(false);
    // The glass colour puts the copy in the second pass. The filter 0x21 is logged in decimal as
    // 33, and subset 1 has no texture to bind.
    EXPECT_THAT(events(), ElementsAre("attach T 0 33", "draw G' 0", "detach T 0", "draw G' 1"));
    EXPECT_THAT(text.sets, IsEmpty());
    copy->Delete();
    // Cloning null gives null. The cast supplies the pointer type that a bare nullptr lacks.
    EXPECT_EQ(Clone(static_cast<const iObject*>(nullptr)), nullptr);
}

TEST_F(ObjectTest, AssignmentTakesTheOthersStateAndReplacesTheGraphic) {
    FakeTexture t("T");
    FakeText text;
    auto* a = new TestObject({red}, new FakeGraphic("A"));
    auto* b = new TestObject({glass, green}, new FakeGraphic("B"));
    b->translate(9, 8, 7);
    b->attachTexture(&t, 0x21);
    a->attachText(&text, positionText);

    events().clear();
    *a = *a;  // nothing happens
    EXPECT_THAT(events(), IsEmpty());
    EXPECT_EQ(a->attachmentCount(), 1);

    *a = *b;
    EXPECT_THAT(events(), ElementsAre("delete A"));
    EXPECT_EQ(a->fake()->name, "B'");
    EXPECT_EQ(a->position(), Vector(9, 8, 7));
    EXPECT_EQ(a->reflectivity(0), glass);
    EXPECT_EQ(a->subsetCount(), 2);  // b's one texture covers both its subsets
    EXPECT_FALSE(a->isOpaque());
    EXPECT_EQ(a->texture(0), &t);
    EXPECT_EQ(a->texture(1), &t);
    EXPECT_EQ(a->textureFilter(), 0x21u);
    EXPECT_EQ(a->attachmentCount(), 0);
    EXPECT_EQ(scene->objectCount(), 2);  // still registered once each
    a->Delete();
    b->Delete();
    EXPECT_EQ(scene->objectCount(), 0);
}

TEST_F(ObjectTest, SuspendAndReleaseReachTheGraphic) {
    auto* o = new TestObject({red}, new FakeGraphic("G"));
    auto* bare = new TestObject({red}, nullptr);  // no graphic: nothing to pass on, nothing drawn
    events().clear();
    o->suspend();
    o->release();
    bare->suspend();
    bare->release();
    bare->render(true);
    EXPECT_THAT(events(), ElementsAre("suspend G", "release G"));
    o->Delete();
    bare->Delete();
    // The log still holds the suspend and release events, so this looks for one entry instead of
    // matching the whole list.
    EXPECT_THAT(events(), testing::Contains("delete G"));
}

TEST(ObjectWithoutScene, IsBuiltAndDestroyedAllTheSameAndSaysSo) {
    TemporaryDirectory directory;
    // With no scene address, construction and deletion each report an error but still complete.
    setSceneAddress(nullptr);
    auto* o = new TestObject({red});
    EXPECT_EQ(o->reflectivity(0), red);
    auto* copy = o->clone();
    o->Delete();
    copy->Delete();
    // The reports come in call order: the object and its clone being built, then the two
    // deletions.
    EXPECT_THAT(TemporaryDirectory::errors(),
                ElementsAre("Object::00 Couldn't access the Scene Coordinator",
                            "Object::00 Couldn't access the Scene Coordinator",
                            "Object::90 Couldn't access the Scene Coordinator",
                            "Object::90 Couldn't access the Scene Coordinator"));
}
