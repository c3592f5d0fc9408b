// The showcase's design headless: what it builds, and what its actions do to the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "render/iLight.h"
#include "platform/null/NullGraphics.h"
#include "scene/Billboard.h"
#include "scene/Box.h"
#include "scene/Grid.h"
#include "scene/MeshBox.h"
#include "scene/SkyBox.h"
#include "scene/StockObject.h"
#include "scene/iCamera.h"
#include "showcase/ShowcasePlaces.h"
#include "showcase/ShowcaseFixture.h"

namespace {

using namespace showcase;
using showcasetest::ShowcaseTest;
using showcasetest::shown;

void expectAt(Vector p, Vector want, float tolerance = 1e-4f) {
    EXPECT_NEAR(p.x, want.x, tolerance);
    EXPECT_NEAR(p.y, want.y, tolerance);
    EXPECT_NEAR(p.z, want.z, tolerance);
}

template <class Kind>
bool is(const iObject* o) {
    return dynamic_cast<const Kind*>(o) != nullptr;
}

TEST_F(ShowcaseTest, BuildsOneObjectOfEveryKindWithItsTexturesLightsAndCameras) {
    frame();
    const World& w = design->world();
    EXPECT_TRUE(is<SkyBox>(w.sky));
    EXPECT_TRUE(is<Grid>(w.floor));
    EXPECT_TRUE(is<Box>(w.leftBox));
    EXPECT_TRUE(is<MeshBox>(w.rightBox));
    EXPECT_TRUE(is<Box>(w.topBox));
    EXPECT_TRUE(is<Box>(w.childBox));
    for (iObject* shape : w.stock) EXPECT_TRUE(is<StockObject>(shape));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(is<Billboard>(w.billboards[i]));
        EXPECT_EQ(static_cast<Billboard*>(w.billboards[i])->billboardType(), i + 1);
        // Translucent, so the texture's transparent black lets what is behind show through.
        EXPECT_FALSE(static_cast<Object*>(w.billboards[i])->isOpaque());
        EXPECT_NE(static_cast<Object*>(w.billboards[i])->texture(0), nullptr);
    }
    for (const iObject* textured : {w.sky, w.rightBox})
        for (int face = 0; face < 6; ++face) EXPECT_NE(static_cast<const Object*>(textured)->texture(face), nullptr);

    expectAt(w.leftBox->position(), LEFT_BOX.centre);
    expectAt(w.rightBox->position(), RIGHT_BOX.centre);
    expectAt(w.childBox->position(), CHILD_BOX.centre);
    expectAt(w.stock[TEAPOT]->position(), TEAPOT_AT);

    EXPECT_EQ(lighting->places(), 3);
    EXPECT_EQ(viewing->cameraCount(), 2);
    EXPECT_EQ(viewing->currentCamera(), 0);
    // Every texture file was found and every light found a device index.
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(ShowcaseTest, SceneIsDrawnWithEveryTextureLoaded) {
    frame();
    // One load per texture file: sky, crate and flare, shared by the faces and billboards that wear
    // them, then the HUD's background.
    std::vector<std::string> loaded;
    for (const auto& load : platform::nullGraphics().textureLoads)
        loaded.push_back(load.path.substr(load.path.find_last_of("\\/") + 1));
    EXPECT_EQ(loaded, (std::vector<std::string>{"showcaseSky.png", "showcaseCrate.png", "showcaseFlare.png", "hudBackground.bmp"}));
}

struct LightCase {
    const char* name;
    int action;
    const Indicator ShowcaseLights::*state;
};

class LightSwitchTest : public ShowcaseTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightSwitchTest, ActionPutsItsLightOutAndOnAgainOncePerHalfSecondAndNoOtherLight) {
    const ShowcaseLights& lights = *design->lights();
    const LightCase& c = GetParam();
    waitOutTheActivation();
    frame();
    const Indicator* all[] = {&lights.sunState, &lights.pointState, &lights.spotState};
    for (const Indicator* i : all) EXPECT_EQ(shown(i->state), "+");

    press(c.action);
    frame();
    EXPECT_EQ(shown((lights.*c.state).state), "o");
    run(480);  // held: no second switch within half a second
    EXPECT_EQ(shown((lights.*c.state).state), "o");
    run(100);
    EXPECT_EQ(shown((lights.*c.state).state), "+");
    press(c.action, false);
    run(1000);
    EXPECT_EQ(shown((lights.*c.state).state), "+");
    for (const Indicator* i : all) EXPECT_EQ(shown(i->state), "+");
}

INSTANTIATE_TEST_SUITE_P(Lights, LightSwitchTest,
                         ::testing::Values(LightCase{"Point", ACTION_TOGGLE_POINT_LIGHT, &ShowcaseLights::pointState},
                                           LightCase{"Spot", ACTION_TOGGLE_SPOT_LIGHT, &ShowcaseLights::spotState},
                                           LightCase{"Distant", ACTION_TOGGLE_DISTANT_LIGHT, &ShowcaseLights::sunState}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowcaseTest, CloneSpotLightMakesOneLitCopyOverTheSphereThatItsOwnActionSwitches) {
    const ShowcaseLights& lights = *design->lights();
    frame();
    EXPECT_EQ(shown(lights.cloneState.state), "-");
    press(ACTION_TOGGLE_CLONED_LIGHT);  // nothing to switch yet
    frame();
    press(ACTION_TOGGLE_CLONED_LIGHT, false);

    tap(ACTION_CLONE_SPOTLIGHT);
    ASSERT_NE(lights.clone, nullptr);
    EXPECT_EQ(lighting->places(), 4);
    expectAt(lights.clone->position(), SPOT_LIGHT_AT + SPOT_CLONE_OFFSET);
    expectAt(lights.clone->orientation('z'), lights.spot->orientation('z'));
    frame();
    EXPECT_EQ(shown(lights.cloneState.state), "+");

    tap(ACTION_TOGGLE_CLONED_LIGHT);
    frame();
    EXPECT_EQ(shown(lights.cloneState.state), "o");
    EXPECT_EQ(shown(lights.spotState.state), "+");

    run(1000);
    tap(ACTION_CLONE_SPOTLIGHT);
    EXPECT_EQ(lighting->places(), 4) << "one clone only";
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(ShowcaseTest, CloneRightBoxStacksATexturedCopyOncePerHalfSecond) {
    frame();
    const int before = scene->objectCount();
    press(ACTION_CLONE_RIGHT_BOX);
    run(1100);  // held: at the first frame, then after more than 500 ms, twice
    press(ACTION_CLONE_RIGHT_BOX, false);
    EXPECT_EQ(scene->objectCount(), before + 3);
    EXPECT_EQ(design->boxes()->clones(), 3);
    const iObject* clone = design->boxes()->lastClone();
    ASSERT_TRUE(is<MeshBox>(clone));
    expectAt(clone->position(), RIGHT_BOX.centre + Vector(0, 3 * CLONE_STEP, 0));
    EXPECT_EQ(static_cast<const Object*>(clone)->texture(0), static_cast<const Object*>(design->world().rightBox)->texture(0));
}

// The system's millisecond counter reads negative as an int after 2^31 ms (about 25 days) of uptime,
// and wraps from there: the held actions keep their half-second guard on either side and across.
TEST_F(ShowcaseTest, CloneRightBoxKeepsItsPaceWhateverTheClockReads) {
    stage.reset();
    stage = std::make_unique<showcasetest::ShowcaseStage>(static_cast<int>(2592000000u));  // 30 days up
    ASSERT_TRUE(stage->ready);
    frame();
    press(ACTION_CLONE_RIGHT_BOX);
    run(1100);
    EXPECT_EQ(stage->design->boxes()->clones(), 3);

    // Across the turn to negative, the design alone (the other coordinators have guards of their own).
    const unsigned turn = 0x80000000u;
    for (unsigned t : {turn - 300, turn - 20, turn + 20, turn + 300}) stage->design->update(static_cast<int>(t));
    EXPECT_EQ(stage->design->boxes()->clones(), 5);
}

TEST_F(ShowcaseTest, ChildBoxKeepsItsPlaceInTheWorldWhenDetachedAndAttached) {
    const World& w = design->world();
    press(ACTION_SPIN_TOP_BOX);
    run(400);  // the child goes round with the top box
    const Vector carried = w.childBox->position();
    EXPECT_GT(length(carried - CHILD_BOX.centre), 0.5f);
    EXPECT_NEAR(length(carried - TOP_BOX.centre), length(CHILD_BOX.centre - TOP_BOX.centre), 1e-4f);

    press(ACTION_SPIN_TOP_BOX, false);
    tap(ACTION_DETACH_CHILD_BOX);
    expectAt(w.childBox->position(), carried);
    press(ACTION_SPIN_TOP_BOX);
    run(400);  // now it stays behind
    press(ACTION_SPIN_TOP_BOX, false);
    expectAt(w.childBox->position(), carried);
    EXPECT_FALSE(design->boxes()->childAttached());

    tap(ACTION_ATTACH_CHILD_BOX);
    expectAt(w.childBox->position(), carried);
    EXPECT_TRUE(design->boxes()->childAttached());
    press(ACTION_SPIN_TOP_BOX);
    run(200);  // and goes round again
    EXPECT_GT(length(w.childBox->position() - carried), 0.1f);
}

TEST_F(ShowcaseTest, HeldBoxActionsTurnTheirBoxesInPlaceAndTheAxisTextsFollow) {
    const World& w = design->world();
    frame();
    // The top box's axes and the child's place, kept up to date as they are drawn.
    EXPECT_EQ(shown(design->axisText(0)), "100, 0, 0");
    EXPECT_EQ(shown(design->axisText(1)), "0, 100, 0");
    EXPECT_EQ(shown(design->axisText(2)), "0, 0, 100");
    const Vector child = CHILD_BOX.centre;
    EXPECT_EQ(shown(design->childPlaceText()), std::to_string(static_cast<int>(child.x)) + ", " +
                                                   std::to_string(static_cast<int>(child.y)) + ", " +
                                                   std::to_string(static_cast<int>(child.z)));

    press(ACTION_SPIN_LEFT_BOX);
    press(ACTION_ROLL_BOXES);
    press(ACTION_SPIN_TOP_BOX);
    frame(200);
    // Spin turns about y, roll about z, each by the rate times the time held.
    const float turn = TURN_RATE * 200;
    EXPECT_NEAR(dot(w.rightBox->orientation('x'), Vector(std::cos(turn), std::sin(turn), 0)), 1, 1e-4f);
    EXPECT_NEAR(std::abs(w.topBox->orientation('y').y), 1, 1e-5f);
    EXPECT_NEAR(w.topBox->orientation('x').x, std::cos(turn), 1e-4f);
    EXPECT_NE(w.leftBox->orientation('x').x, 1);
    expectAt(w.leftBox->position(), LEFT_BOX.centre);
    expectAt(w.rightBox->position(), RIGHT_BOX.centre);
    expectAt(w.topBox->position(), TOP_BOX.centre);
    press(ACTION_SPIN_LEFT_BOX, false);
    press(ACTION_ROLL_BOXES, false);
    press(ACTION_SPIN_TOP_BOX, false);
    frame();
    const int c = static_cast<int>(100 * std::cos(turn)), s = static_cast<int>(100 * std::sin(turn));
    EXPECT_EQ(shown(design->axisText(0)), std::to_string(c) + ", 0, " + std::to_string(s));
}

TEST_F(ShowcaseTest, FlyingCameraMovesWhileForwardIsHeldAndSelectCameraSwitchesToTheFixedView) {
    frame();
    expectAt(context->getVector(CAMERA_POSITION), FLYING_CAMERA);
    const Vector heading = context->getVector(CAMERA_HEADING);
    press(ACTION_MOVE_CAMERA_FORWARD);
    run(1000);
    press(ACTION_MOVE_CAMERA_FORWARD, false);
    // A second of flight at the showcase's speed: two units along the heading.
    const Vector flown = context->getVector(CAMERA_POSITION) - FLYING_CAMERA;
    EXPECT_NEAR(length(flown), 1000 * FLIGHT_SPEED, 0.05f);
    EXPECT_NEAR(dot(normal(flown), heading), 1, 1e-4f);

    tap(ACTION_SELECT_CAMERA);
    EXPECT_EQ(viewing->currentCamera(), 1);
    expectAt(context->getVector(CAMERA_POSITION), FIXED_CAMERA);
    expectAt(context->getVector(CAMERA_HEADING), normal(FIXED_CAMERA_TARGET - FIXED_CAMERA), 1e-5f);
    // The fixed camera does not fly.
    press(ACTION_MOVE_CAMERA_FORWARD);
    run(500);
    press(ACTION_MOVE_CAMERA_FORWARD, false);
    expectAt(context->getVector(CAMERA_POSITION), FIXED_CAMERA);

    run(600);
    tap(ACTION_SELECT_CAMERA);
    EXPECT_EQ(viewing->currentCamera(), 0);
    EXPECT_GT(length(context->getVector(CAMERA_POSITION) - FIXED_CAMERA), 1);
}

TEST_F(ShowcaseTest, HeldYawTurnsTheFlyingCameraAQuarterTurnInTwoAndAHalfSecondsSoItCanBeAimed) {
    frame();
    const Vector before = context->getVector(CAMERA_HEADING);
    press(ACTION_YAW_RIGHT);
    run(1000);
    const Vector second = context->getVector(CAMERA_HEADING);
    run(1500);
    press(ACTION_YAW_RIGHT, false);
    const Vector after = context->getVector(CAMERA_HEADING);
    const float degrees = 180 / std::numbers::pi_v<float>;
    // About the camera's own y axis, which leans with its pitch: compare the headings level.
    auto level = [](Vector v) { return normal(Vector(v.x, 0, v.z)); };
    EXPECT_NEAR(std::acos(dot(level(before), level(second))) * degrees, 36, 4);
    EXPECT_NEAR(std::acos(std::min(1.0f, dot(level(before), level(after)))) * degrees, 90, 6);
    // Right, seen from above with y up and z forward: toward +x.
    EXPECT_GT(after.x, 0.9f);
}

// Which face of the sky box (around the camera) a ray from the camera meets: 0 to 5 for +x, -x, +y,
// -y, +z, -z.
int skyFaceMet(Vector ray) {
    const float reach[6] = {ray.x / SKY_HALF, -ray.x / SKY_HALF, ray.y / SKY_HALF,
                            -ray.y / SKY_DEPTH, ray.z / SKY_HALF, -ray.z / SKY_HALF};
    return static_cast<int>(std::max_element(reach, reach + 6) - reach);
}

TEST_F(ShowcaseTest, FromEitherCameraTheSkyShowsOneFaceWithoutAnEdgeAndAllOfItLiesWithinTheFarPlane) {
    frame();
    for (int camera = 0; camera < 2; ++camera) {
        SCOPED_TRACE(camera);
        const Vector heading = normal(context->getVector(CAMERA_HEADING));
        const Vector up = normal(context->getVector(CAMERA_UP));
        const Vector right = cross(up, heading);
        const float halfHigh = std::tan(VIEW_ANGLE / 2), halfWide = halfHigh * 800 / 600;
        // The view is a convex cone: when its four corner rays meet one face, all of it does.
        const int centre = skyFaceMet(heading);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                EXPECT_EQ(skyFaceMet(heading + sx * halfWide * right + sy * halfHigh * up), centre) << sx << ", " << sy;
        tap(ACTION_SELECT_CAMERA);
    }
    EXPECT_LT(std::hypot(std::hypot(SKY_HALF, SKY_HALF), SKY_DEPTH), FAR_PLANE);
}

TEST_F(ShowcaseTest, HeadsUpTextsNameTheLightsSoundsAndAxes) {
    frame();
    std::vector<std::string> texts;
    // The HUD's own entries in order: the design's first, then the viewing coordinator's.
    for (const iText* t : {design->lights()->pointState.label, design->lights()->spotState.label,
                           design->lights()->sunState.label, design->lights()->cloneState.label})
        texts.push_back(shown(t));
    EXPECT_EQ(texts, (std::vector<std::string>{"Point light", "Spot light", "Distant light", "Cloned light"}));
    // The continuous sounds play from the first frame; the discrete one waits for its action.
    std::vector<std::string> sounds;
    for (const iText* state : design->soundIndicators().slot) sounds.push_back(shown(state));
    EXPECT_EQ(sounds, (std::vector<std::string>{"+", "o", "+", "+", "+"}));
    EXPECT_EQ(shown(design->soundIndicators().clonedLeft), "-");
}

}  // namespace
