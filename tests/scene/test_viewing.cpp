#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NearlyEqual.h"
#include "SceneTesting.h"
#include "core/Actions.h"
#include "core/Presentation.h"
#include "hud/HUDAddress.h"
#include "hud/iHUD.h"
#include "scene/Camera.h"
#include "scene/Viewing.h"
#include "support/RecordingHUD.h"

using namespace scenetest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A camera that only records the elapsed times it is updated with.
class FakeCamera : public iCamera {
public:
    void update(int delta) override { deltas.push_back(delta); }
    void Delete() override {
        // Leaves the list before freeing itself, so the coordinator keeps no pointer to a dead
        // camera. The address is null once the coordinator has gone.
        if (iViewing* v = ViewingAddress()) v->remove(this);
        delete this;
    }
    std::vector<int> deltas;
};

using testsupport::RecordingHUD;

// A missing text object and one whose text was never set both read as "(none)".
std::wstring textOf(const iText* t) { return t && t->text() ? t->text() : L"(none)"; }

class ViewingTest : public testing::Test {
protected:
    void SetUp() override {
        context = CreateContext();
        viewing = static_cast<Viewing*>(CreateViewing(context));
    }
    void TearDown() override {
        // The coordinator goes before the context it was created with, and takes the cameras still
        // in its list along. A test that deletes it early must null this pointer, or it would be
        // deleted twice.
        if (viewing) viewing->Delete();
        context->Delete();
    }
    // Sets the key bound to the action rather than the action itself. The key stays down until
    // released by a second call with false.
    void press(int action, bool down = true) { context->setPressed(KEYBOARD, context->boundKey(action), down); }
    FakeCamera* fakeCamera() {
        auto* c = new FakeCamera;
        // From here the coordinator holds the camera, so tests need not delete it.
        viewing->add(c);
        return c;
    }
    // The game's camera: above the board looking straight down.
    iCamera* gameCamera() {
        iCamera* c = CreateCamera(context);
        c->translate(0, 300, 0);
        c->setRadius(17.8f);
        // Just short of half pi, so the resulting axes are compared with a tolerance.
        c->rotatex(1.570795f);
        return c;
    }

    TemporaryDirectory directory;
    iContext* context = nullptr;
    Viewing* viewing = nullptr;
};

}  // namespace

TEST_F(ViewingTest, CamerasRegisterUpToEightAndGoWithTheCoordinator) {
    EXPECT_EQ(ViewingAddress(), viewing);
    for (int i = 0; i < Viewing::MAX_CAMERAS; ++i) CreateCamera(context);
    EXPECT_EQ(viewing->cameraCount(), 8);
    EXPECT_THAT(TemporaryDirectory::errors(), IsEmpty());

    // Creation still succeeds when the list is full; the camera is merely not listed. The test
    // therefore has to delete it itself.
    iCamera* ninth = CreateCamera(context);
    ASSERT_NE(ninth, nullptr);
    EXPECT_THAT(TemporaryDirectory::errors(),
                ElementsAre("Camera::01 Couldn't add the camera to the Viewing Coordinator"));

    viewing->Delete();  // deletes the eight it holds, which still find it while going
    viewing = nullptr;
    EXPECT_EQ(ViewingAddress(), nullptr);
    // Still only the ninth camera's error: the eight listed ones logged nothing as they went.
    EXPECT_EQ(TemporaryDirectory::errors().size(), 1u);

    // With no coordinator left, each deletion logs error 90 and each creation logs error 00,
    // giving the three further lines expected below.
    ninth->Delete();
    iCamera* orphan = CreateCamera(context);
    orphan->Delete();
    EXPECT_THAT(TemporaryDirectory::errors(),
                ElementsAre("Camera::01 Couldn't add the camera to the Viewing Coordinator",
                            "Camera::90 Couldn't access the Viewing Coordinator",
                            "Camera::00 Couldn't access the Viewing Coordinator",
                            "Camera::90 Couldn't access the Viewing Coordinator"));
}

TEST_F(ViewingTest, RemovalFreesEntriesForReuseAndTrimsTheEnd) {
    iCamera* c[3] = {CreateCamera(context), CreateCamera(context), CreateCamera(context)};
    c[1]->Delete();
    // Removing from the middle leaves an empty entry, so the count is the extent of the list and
    // not the number of live cameras.
    EXPECT_EQ(viewing->cameraCount(), 3);
    iCamera* reuse = CreateCamera(context);
    // The new camera took the empty middle entry; appending it would have made the count 4.
    EXPECT_EQ(viewing->cameraCount(), 3);
    c[2]->Delete();
    reuse->Delete();
    // With the last and the middle entries both empty, the list shrinks back past them to the
    // first camera.
    EXPECT_EQ(viewing->cameraCount(), 1);
    EXPECT_FALSE(viewing->remove(c[2]));
}

// Shows that the guard is strict and that selection wraps. The switch at 300 blocks 800, exactly
// 500 ms later, but not 801; the one at 1302 goes from camera 2 back to 0.
TEST_F(ViewingTest, HeldSelectCameraSwitchesAtMostOncePerHalfSecond) {
    FakeCamera* cams[3] = {fakeCamera(), fakeCamera(), fakeCamera()};
    press(ACTION_SELECT_CAMERA);
    struct Step {
        int now;
        int current;
    };
    // The first press counts at once; then only once more than 500 ms have passed since the last switch.
    const Step steps[] = {{300, 1}, {500, 1}, {600, 1}, {700, 1}, {800, 1}, {801, 2}, {1200, 2},
                          {1302, 0}, {1803, 1}, {2304, 2}, {2805, 0}};
    for (Step s : steps) {
        viewing->update(s.now);
        EXPECT_EQ(viewing->currentCamera(), s.current) << "at " << s.now;
    }
    press(ACTION_SELECT_CAMERA, false);
    // Long past the half second, so only the released key keeps camera 0 current.
    viewing->update(4000);
    EXPECT_EQ(viewing->currentCamera(), 0);
    // Each update went to the camera current at that moment.
    EXPECT_EQ(cams[0]->deltas.size(), 3u);
    // Camera 1 had the updates at 300, 500, 600, 700, 800 and 1803. Camera 0 had 1302, 2805 and
    // 4000, and camera 2 had 801, 1200 and 2304.
    EXPECT_EQ(cams[1]->deltas.size(), 6u);
    EXPECT_EQ(cams[2]->deltas.size(), 3u);
}

TEST_F(ViewingTest, SelectCameraStaysInsideTheList) {
    press(ACTION_SELECT_CAMERA);
    viewing->update(1000);  // no camera at all
    EXPECT_EQ(viewing->currentCamera(), 0);

    FakeCamera* only = fakeCamera();
    viewing->update(2000);
    // With one camera the selection wraps round to the same one, which is still updated.
    EXPECT_EQ(viewing->currentCamera(), 0);
    EXPECT_EQ(only->deltas.size(), 1u);

    // The current camera removed from the end: the list is shorter than current, and the next
    // selection starts again from the first instead of walking past the list.
    FakeCamera* second = fakeCamera();
    viewing->update(3000);
    ASSERT_EQ(viewing->currentCamera(), 1);
    second->Delete();
    viewing->update(3200);  // the entry is gone: nothing is updated
    // Only 200 ms after the switch at 3000, so the held key cannot select yet and current stays
    // one past the end.
    EXPECT_EQ(viewing->currentCamera(), 1);
    viewing->update(4000);
    EXPECT_EQ(viewing->currentCamera(), 0);
    // The clock moved on at 3200 although no camera was there to update; otherwise this would be
    // 1000.
    EXPECT_EQ(only->deltas.back(), 800);  // since the update at 3200
}

TEST_F(ViewingTest, TheCurrentCameraGetsTheTimeSinceTheLastUpdateOrRebase) {
    FakeCamera* cam = fakeCamera();
    RecordingHUD hud;
    setHUDAddress(&hud);
    // Sets the starting time, so the first delta is 1016 - 1000 = 16 rather than the whole clock
    // reading.
    viewing->initialize(1000);
    viewing->update(1016);
    viewing->update(1050);
    viewing->restore(5000);  // paused time does not count
    viewing->update(5010);
    viewing->reset(9000);
    viewing->update(9007);
    EXPECT_THAT(cam->deltas, ElementsAre(16, 34, 10, 7));
    // Across the wrap of the millisecond clock.
    viewing->reset(-6);
    viewing->update(4);
    // 4 - (-6) = 10: the difference stays right when the counter passes from its highest unsigned
    // values to zero.
    EXPECT_EQ(cam->deltas.back(), 10);
    while (!hud.texts.empty()) hud.texts.back()->Delete();
    // The HUD is a local that dies before TearDown deletes the coordinator, so its address is
    // withdrawn here.
    setHUDAddress(nullptr);
}

TEST_F(ViewingTest, ShowsTheCurrentCamerasPositionAndHeadingInItsTexts) {
    RecordingHUD hud;
    setHUDAddress(&hud);
    viewing->initialize(0);
    // Must stop the test on failure, as the loop below indexes four entries: both labels first,
    // then both values.
    ASSERT_EQ(hud.texts.size(), 4u);
    struct Expected {
        float left, top, right, bottom;
        unsigned alignment;
        const wchar_t* text;
    };
    // Two lines: label and position above label and heading (they measure in test_camera_texts).
    const Expected expected[] = {{0.01f, 0.07f, 0.36f, 0.13f, 4, L" Camera: at "},
                                 {0.01f, 0.13f, 0.36f, 0.2f, 4, L" heading "},
                                 {0.36f, 0.07f, 0.99f, 0.13f, 0, L"(none)"},
                                 {0.36f, 0.13f, 0.99f, 0.2f, 0, L"(none)"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const iText* t = hud.texts[i];
        EXPECT_FLOAT_EQ(t->left(), expected[i].left);  // fractions limited to 0.01..0.99
        EXPECT_FLOAT_EQ(t->top(), expected[i].top);
        EXPECT_FLOAT_EQ(t->right(), expected[i].right);
        EXPECT_FLOAT_EQ(t->bottom(), expected[i].bottom);
        EXPECT_EQ(t->alignment(), expected[i].alignment);
        EXPECT_EQ(textOf(t), expected[i].text);
    }

    viewing->update(10);  // no camera: the texts stay as they are
    EXPECT_EQ(textOf(hud.texts[2]), L"(none)");

    gameCamera();
    viewing->update(20);
    EXPECT_EQ(textOf(hud.texts[2]), L"0, 300, 0");
    // Heading components are shown times 100, so looking straight down, y = -1, reads -100.
    EXPECT_EQ(textOf(hud.texts[3]), L"0, -100, 0");
    while (!hud.texts.empty()) hud.texts.back()->Delete();
    setHUDAddress(nullptr);
}

TEST_F(ViewingTest, TheCameraPublishesWhereItIsAndLooksEveryFrameAndStaysPut) {
    iCamera* camera = gameCamera();
    // Every flight input at once: at the shipped speed nothing moves.
    for (int action = ACTION_PITCH_UP; action <= ACTION_FLY_CAMERA_DOWN; ++action) press(action);
    context->setInt(MOUSE_DX, 40);
    context->setInt(MOUSE_DY, -7);
    context->setInt(MOUSE_DZ, 3);
    context->setInt(JOY_X, 1000);
    context->setInt(JOY_Y, -1000);
    context->setInt(JOY_RZ, 500);
    Matrix placed = camera->world();
    viewing->update(16);
    viewing->update(400);
    // Compared exactly: even a rounding drift from turning by zero would fail.
    EXPECT_EQ(camera->world(), placed);
    EXPECT_TRUE(nearlyEqual(context->getVector(CAMERA_POSITION), Vector(0, 300, 0)));
    EXPECT_TRUE(nearlyEqual(context->getVector(CAMERA_HEADING), Vector(0, -1, 0)));
    // Pitched to look down, the camera's own y axis points along +z.
    EXPECT_TRUE(nearlyEqual(context->getVector(CAMERA_UP), Vector(0, 0, 1)));
    EXPECT_EQ(context->getVector(CAMERA_HEADING), camera->orientation('z'));
    EXPECT_EQ(context->getVector(CAMERA_UP), camera->orientation('y'));
}

// Controller values are divided by 20 and truncated toward zero, so -390 gives -19; controller y
// also changes sign, so -1000 gives a pitch of 50. Mouse movement counts times 10, whatever the
// frame time. Each held action adds or subtracts delta, so opposite keys cancel and two keys for
// the same direction give twice delta.
TEST_F(ViewingTest, FlightInputGathersControllerMouseAndHeldActions) {
    struct Case {
        const char* what;
        int joyX, joyY, joyRz, mouseX, mouseY, mouseZ;
        std::vector<Action> actions;
        Flight expected;  // strafe, fly, advance, pitch, yaw, roll
    };
    const int delta = 16;
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, {}, {}},
        {"controller y -1000", 0, -1000, 0, 0, 0, 0, {}, {0, 0, 0, 50, 0, 0}},
        {"controller y 19 truncates", 0, 19, 0, 0, 0, 0, {}, {0, 0, 0, 0, 0, 0}},
        {"controller y -19 truncates", 0, -19, 0, 0, 0, 0, {}, {0, 0, 0, 0, 0, 0}},
        {"controller x and z rotation", 1000, 0, -390, 0, 0, 0, {}, {0, 0, 0, 0, -19, 50}},
        {"mouse (3, -2, 0)", 0, 0, 0, 3, -2, 0, {}, {0, 0, 0, -20, 30, 0}},
        {"wheel", 0, 0, 0, 0, 0, -2, {}, {0, -20, 0, 0, 0, 0}},
        {"both left strafes", 0, 0, 0, 0, 0, 0,
         {ACTION_STRAFE_CAMERA_LEFT, ACTION_STRAFE_CAMERA_LEFT_ALT}, {-2 * delta, 0, 0, 0, 0, 0}},
        {"right strafes", 0, 0, 0, 0, 0, 0,
         {ACTION_STRAFE_CAMERA_RIGHT, ACTION_STRAFE_CAMERA_RIGHT_ALT}, {2 * delta, 0, 0, 0, 0, 0}},
        {"left against right", 0, 0, 0, 0, 0, 0,
         {ACTION_STRAFE_CAMERA_LEFT, ACTION_STRAFE_CAMERA_RIGHT}, {0, 0, 0, 0, 0, 0}},
        {"fly up, forward", 0, 0, 0, 0, 0, 0,
         {ACTION_FLY_CAMERA_UP, ACTION_MOVE_CAMERA_FORWARD}, {0, delta, delta, 0, 0, 0}},
        {"fly down, backward", 0, 0, 0, 0, 0, 0,
         {ACTION_FLY_CAMERA_DOWN, ACTION_MOVE_CAMERA_BACKWARD}, {0, -delta, -delta, 0, 0, 0}},
        {"pitch up, yaw left, roll left", 0, 0, 0, 0, 0, 0,
         {ACTION_PITCH_UP, ACTION_YAW_LEFT, ACTION_ROLL_CAMERA_LEFT}, {0, 0, 0, -delta, -delta, -delta}},
        {"pitch down, yaw right, roll right", 0, 0, 0, 0, 0, 0,
         {ACTION_PITCH_DOWN, ACTION_YAW_RIGHT, ACTION_ROLL_CAMERA_RIGHT}, {0, 0, 0, delta, delta, delta}},
        {"mouse and keys add up", 0, 0, 0, 1, 0, 0, {ACTION_YAW_RIGHT}, {0, 0, 0, 0, 10 + delta, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys and axis values persist in the context, so every action is released and every axis
        // set again for each case. Releasing comes first, or it would undo the case's own presses.
        for (int action = 0; action < DEFAULT_ACTION_COUNT; ++action) press(action, false);
        for (Action action : c.actions) press(action);
        context->setInt(JOY_X, c.joyX);
        context->setInt(JOY_Y, c.joyY);
        context->setInt(JOY_RZ, c.joyRz);
        context->setInt(MOUSE_DX, c.mouseX);
        context->setInt(MOUSE_DY, c.mouseY);
        context->setInt(MOUSE_DZ, c.mouseZ);
        Flight f = flightInput(*context, delta);
        EXPECT_EQ(f.strafe, c.expected.strafe);
        EXPECT_EQ(f.fly, c.expected.fly);
        EXPECT_EQ(f.advance, c.expected.advance);
        EXPECT_EQ(f.pitch, c.expected.pitch);
        EXPECT_EQ(f.yaw, c.expected.yaw);
        EXPECT_EQ(f.roll, c.expected.roll);
    }
}

TEST_F(ViewingTest, WithASpeedTheCameraTurnsAboutItsOwnAxesThenMovesAlongThem) {
    const double quarter = 1.5707963267948966 / 1000;  // 1000 input units make a quarter turn
    auto* camera = static_cast<Camera*>(CreateCamera(context));

    Flight yawRight;
    yawRight.yaw = 1000;
    camera->steer(yawRight, quarter);
    EXPECT_TRUE(nearlyEqual(camera->orientation('z'), Vector(1, 0, 0)));  // now looking right

    // Yaw back first, then pitch about the x axis as that yaw left it: the camera looks straight
    // down. (Pitching first, about the x axis of the camera still turned right, ends along +z.)
    Flight yawAndPitch;
    yawAndPitch.yaw = -1000;
    yawAndPitch.pitch = 1000;
    camera->steer(yawAndPitch, quarter);
    EXPECT_TRUE(nearlyEqual(camera->orientation('z'), Vector(0, -1, 0)));
    EXPECT_TRUE(nearlyEqual(camera->orientation('y'), Vector(0, 0, 1)));
    // Turning alone leaves the position untouched.
    EXPECT_TRUE(nearlyEqual(camera->position(), Vector(0, 0, 0)));

    // Forward is down, up is +z, right stays +x.
    Flight move;
    move.advance = 100;
    move.fly = 20;
    move.strafe = -30;
    // At 0.1 per unit, advance 100 gives 10 down, fly 20 gives 2 along +z and strafe -30 gives -3
    // along x, hence (-3, -10, 2).
    camera->steer(move, 0.1);
    EXPECT_TRUE(nearlyEqual(camera->position(), Vector(-3, -10, 2)));

    // Called directly, without a coordinator update, to check that the context receives the
    // steered position and heading.
    camera->publish();
    EXPECT_TRUE(nearlyEqual(context->getVector(CAMERA_POSITION), Vector(-3, -10, 2)));
    EXPECT_TRUE(nearlyEqual(context->getVector(CAMERA_HEADING), Vector(0, -1, 0)));
}

// A program may hide the camera texts, and select a camera by a call: only a registered one.
TEST_F(ViewingTest, CameraTextsCanBeLeftOutAndACameraSelectedByACall) {
    Presentation own;
    own.cameraTexts = false;
    usePresentation(&own);
    RecordingHUD hud;
    setHUDAddress(&hud);
    viewing->initialize(0);
    usePresentation(nullptr);
    EXPECT_THAT(hud.texts, IsEmpty());

    iCamera* first = CreateCamera(context);
    iCamera* second = CreateCamera(context);
    EXPECT_TRUE(SelectCamera(second));
    EXPECT_EQ(viewing->currentCamera(), 1);
    viewing->update(10);
    EXPECT_EQ(viewing->currentCamera(), 1);
    FakeCamera stranger;
    EXPECT_FALSE(SelectCamera(&stranger));
    EXPECT_FALSE(SelectCamera(nullptr));
    EXPECT_EQ(viewing->currentCamera(), 1);
    EXPECT_TRUE(SelectCamera(first));
    EXPECT_EQ(viewing->currentCamera(), 0);
    setHUDAddress(nullptr);
}
