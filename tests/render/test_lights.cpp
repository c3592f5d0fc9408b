// Lights, their device side and the lighting coordinator on the headless device.
#include <cmath>

#include "RenderTesting.h"
#include "support/StubText.h"
#include "render/DeviceLight.h"
#include "render/Lighting.h"
#include "render/LightingAddress.h"
#include "render/iLight.h"

namespace rendertest {
namespace {

using platform::LightKind;

using testsupport::StubText;

// Creates lights, lets the Lighting coordinator carry them to the headless device and checks the
// device's light records, the on/off flags and the reported errors. A light registers with the
// coordinator as it is created or copied, and lighting->update() brings its state and position to
// the device, so tests update before they read gfx. Registered lights are deleted by the
// coordinator; those it refused or removed are left to the test. Tests that need a device call
// setUpDisplay() first. TearDown deletes the coordinator before the base fixture goes.
class LightTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        lighting = new Lighting(context);
    }
    void TearDown() override {
        if (lighting) lighting->Delete();
        RenderTest::TearDown();
    }
    iLight* distant(bool on = true) { return CreateDistantLight({1, 1, 1}, {0.1f, 0.1f, 0.1f}, {1, 1, 1}, on); }

    // Null once a test has deleted the coordinator itself, which keeps TearDown from deleting it
    // twice.
    Lighting* lighting = nullptr;
};

TEST_F(LightTest, CoordinatorReusesHolesAndTrimsTheEnd) {
    iLight* l[5];
    for (auto& x : l) x = distant(false);
    EXPECT_EQ(lighting->places(), 5);
    // Removing from the middle leaves a hole and the number of places stays at 5; the next light
    // created fills place 2.
    lighting->remove(l[2]);
    EXPECT_EQ(lighting->places(), 5);
    iLight* filler = distant(false);
    EXPECT_EQ(lighting->place(2), filler);
    // Taking the last light away shortens the list: places 4 and 3 go in turn, and the filler in
    // place 2 is then the last.
    lighting->remove(l[4]);
    lighting->remove(l[3]);
    EXPECT_EQ(lighting->places(), 3);
    // It has already been taken out, so there is nothing to remove.
    EXPECT_FALSE(lighting->remove(l[4]));
    for (int i : {2, 3, 4}) l[i]->Delete();  // no longer registered: deleting them changes nothing
    EXPECT_EQ(lighting->places(), 3);
}

TEST_F(LightTest, NinthLightIsNotRegistered) {
    for (int i = 0; i < 8; ++i) distant(false);
    iLight* ninth = distant(false);
    EXPECT_EQ(errors(), std::vector<std::string>{"Light::01 Couldn't add the light to Lighting Coordinator"});
    // A copy registers as a new light does and is refused for the same reason, under a message
    // number of its own.
    iLight* copy = Clone(lighting->place(0));
    EXPECT_EQ(errors().back(), "Light::03 Couldn't add the light to the Lighting Coordinator");
    // Neither light got a place, so the coordinator won't delete them.
    ninth->Delete();
    copy->Delete();
    EXPECT_EQ(lighting->places(), 8);
}

TEST_F(LightTest, WithoutCoordinatorLightsReportButExist) {
    lighting->Delete();
    lighting = nullptr;
    iLight* l = CreatePointLight({1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 10, false, 1, 0, 0);
    iLight* copy = l->clone();
    l->Delete();
    copy->Delete();
    // In order: the creation, the copy, then the two deletions, each of which looks for the
    // coordinator to withdraw from.
    EXPECT_EQ(errors(), (std::vector<std::string>{"Light::00 Couldn't access the Lighting Coordinator",
                                                  "Light::02 Couldn't access the Lighting Coordinator",
                                                  "Light::90 Couldn't access the Lighting Coordinator",
                                                  "Light::90 Couldn't access the Lighting Coordinator"}));
}

TEST_F(LightTest, KindsCarryTheirValues) {
    iLight* d = distant();
    iLight* p = CreatePointLight({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 20, true, 0.5f, 0.25f, 0.125f);
    iLight* s = CreateSpotLight({1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 30, true, 1, 0, 0, 0.8f, 0.4f, 2);
    EXPECT_EQ(d->type(), DISTANT_LIGHT);
    EXPECT_EQ(d->range(), 0);
    // A distant light is given no range or attenuation; it reports range 0 and the constant
    // attenuation (1, 0, 0).
    EXPECT_EQ(d->attenuation(), Vector(1, 0, 0));
    EXPECT_EQ(d->spot(), Vector(0, 0, 0));
    EXPECT_EQ(p->type(), POINT_LIGHT);
    EXPECT_EQ(p->attenuation(), Vector(0.5f, 0.25f, 0.125f));
    EXPECT_EQ(s->type(), SPOT_LIGHT);
    EXPECT_EQ(s->spot(), Vector(0.8f, 0.4f, 2));
    iLight* sc = Clone(s);
    EXPECT_EQ(sc->spot(), Vector(0.8f, 0.4f, 2));  // a spot copy stays a spot
    EXPECT_EQ(sc->range(), 30);
}

TEST_F(LightTest, DeviceRecordFollowsTheLightAndItsFrame) {
    setUpDisplay();
    // The channels and factors differ from one another, so a value copied into the wrong field
    // would show.
    iLight* s = CreateSpotLight({1, 0.5f, 0.25f}, {0.1f, 0.2f, 0.3f}, {1, 1, 1}, 30, true, 1, 0.1f, 0.01f, 0.8f, 0.4f, 2);
    s->translate(1, 2, 3);
    s->rotatey(3.14159265f / 2);  // aims along the x axis
    lighting->update();
    ASSERT_EQ(gfx.lights.count(0), 1u);
    const platform::LightRecord& r = gfx.lights[0];
    EXPECT_EQ(r.type, LightKind::spot);
    EXPECT_FLOAT_EQ(r.diffuse.g, 0.5f);
    EXPECT_FLOAT_EQ(r.ambient.b, 0.3f);
    EXPECT_FLOAT_EQ(r.position.z, 3);
    Vector aim = s->orientation('z');
    // The quarter turn puts the light's z axis along x. Only the size is checked here; the sign is
    // settled by comparing the record with the same axis below.
    EXPECT_NEAR(std::abs(aim.x), 1, 1e-6);
    EXPECT_FLOAT_EQ(r.direction.x, aim.x);
    EXPECT_FLOAT_EQ(r.direction.z, aim.z);
    EXPECT_FLOAT_EQ(r.range, 30);
    EXPECT_FLOAT_EQ(r.attenuation1, 0.1f);
    EXPECT_FLOAT_EQ(r.phi, 0.8f);
    EXPECT_FLOAT_EQ(r.theta, 0.4f);
    EXPECT_FLOAT_EQ(r.falloff, 2);
    EXPECT_TRUE(gfx.lightEnabled[0]);

    // Lit lights follow their frame every update.
    s->translate(0, 5, 0);
    lighting->update();
    EXPECT_FLOAT_EQ(gfx.lights[0].position.y, 7);
}

TEST_F(LightTest, ToggleIsGuardedAndCarriedOutByTheNextUpdate) {
    setUpDisplay();
    StubText indicator;
    iLight* l = distant(true);
    l->setIndicator(&indicator);
    lighting->update();
    EXPECT_EQ(indicator.shown, L"+");
    // Restore also sets the time the toggle guard counts from. More than 500 ms must pass: 1500 -
    // 1000 = 500 is refused, 501 is accepted.
    lighting->restore(1000);
    EXPECT_TRUE(l->toggle(1500));   // 500 ms: too soon, still on
    EXPECT_FALSE(l->toggle(1501));  // asks for off
    // The toggle only changed what is wanted; the device hears of it at the update.
    EXPECT_TRUE(gfx.lightEnabled[0]);
    lighting->update();
    EXPECT_FALSE(gfx.lightEnabled[0]);
    EXPECT_EQ(indicator.shown, L"o");
    // The guard now counts from the accepted toggle: 2002 - 1501 = 501.
    EXPECT_TRUE(l->toggle(2002));
    lighting->update();
    EXPECT_TRUE(gfx.lightEnabled[0]);
}

// The clock is the system's millisecond counter: past 2^31 ms of uptime it reads negative as an int,
// and it wraps. The guard measures the time between two readings on that circle.
TEST_F(LightTest, ToggleGuardHoldsAcrossTheClockWrappingNegative) {
    setUpDisplay();
    const int month = static_cast<int>(2592000000u);  // 30 days of uptime
    iLight* l = distant(false);
    // As an int this time is -1702967296. A plain signed comparison with a last toggle of 0 would
    // take it for earlier and refuse.
    EXPECT_TRUE(l->toggle(month)) << "a new light has never been toggled";
    lighting->update();

    const int late = 0x7FFFFF00;  // 256 ms before the counter turns negative
    lighting->restore(late);
    // late + 255 is the largest int, so this reading is still positive.
    EXPECT_TRUE(l->toggle(late + 255)) << "too soon";
    // Added as unsigned because the sum passes the largest int, and signed overflow is undefined.
    // The result is negative, yet 501 ms have passed.
    EXPECT_FALSE(l->toggle(static_cast<int>(static_cast<unsigned>(late) + 501u)));
    lighting->update();
    EXPECT_FALSE(l->toggle(static_cast<int>(static_cast<unsigned>(late) + 1001u))) << "too soon, still off";
    // 1002 - 501 = 501 ms since the accepted toggle, one more than the refused call before it.
    EXPECT_TRUE(l->toggle(static_cast<int>(static_cast<unsigned>(late) + 1002u)));
}

TEST_F(LightTest, FifthLightOnAFourLightDeviceFindsNoRoom) {
    // Set before setUpDisplay(), so that the device comes up with room for four lights.
    gfx.adapters[0].caps.maxActiveLights = 4;
    setUpDisplay();
    for (int i = 0; i < 5; ++i) distant(true);
    lighting->update();
    lighting->update();  // the fifth tries again and says so again
    EXPECT_EQ(errors(), (std::vector<std::string>{"DeviceLight::21 No more room for lights on this device",
                                                  "DeviceLight::21 No more room for lights on this device"}));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(gfx.lightEnabled[i]) << i;
    // Asked with count(), since reading a missing key with [] would add it to the map.
    EXPECT_EQ(gfx.lightEnabled.count(4), 0u);

    // One goes away: its index is dark and free, and the fifth takes it.
    lighting->place(1)->Delete();
    EXPECT_FALSE(gfx.lightEnabled[1]);
    lighting->update();
    EXPECT_TRUE(gfx.lightEnabled[1]);
    EXPECT_EQ(errors().size(), 2u);
}

TEST_F(LightTest, LitLightsAreLitAgainAfterSuspendOnFreshIndices) {
    setUpDisplay();
    distant(true);
    distant(false);
    distant(true);
    lighting->update();
    EXPECT_TRUE(gfx.lightEnabled[0]);
    EXPECT_TRUE(gfx.lightEnabled[1]);  // c took index 1: b has none

    // The lights are suspended while the display still has its device, so they can be switched off
    // and give their indices back.
    lighting->suspend();
    display->suspend();
    EXPECT_FALSE(gfx.lightEnabled[0]);
    EXPECT_FALSE(gfx.lightEnabled[1]);
    gfx.loseDevice();
    ASSERT_TRUE(display->restore());
    lighting->restore(5000);
    // Old records are dropped, so the checks below can only be met by what the update after the
    // restore sets.
    gfx.lights.clear();
    gfx.lightEnabled.clear();
    lighting->update();
    EXPECT_TRUE(gfx.lightEnabled[0]);
    EXPECT_TRUE(gfx.lightEnabled[1]);
    EXPECT_EQ(gfx.lightEnabled.size(), 2u);
    // Two of the eight indices are taken: the light that is off holds none.
    EXPECT_EQ(freeDeviceLights(), 6);
}

// A restore without a suspend before it (a second activation) rebuilds the index table while a light
// is lit: the index it holds stays taken, so a light lit afterwards does not overwrite it.
TEST_F(LightTest, ARebuiltTableKeepsTheIndicesLitLightsHold) {
    setUpDisplay();
    iLight* first = distant(true);
    lighting->update();
    ASSERT_EQ(gfx.lights.size(), 1u);
    ASSERT_TRUE(display->restore());
    ASSERT_TRUE(display->restore());
    EXPECT_EQ(freeDeviceLights(), 7);
    // A point light, so that if it took index 0 the record there would no longer read as
    // directional.
    iLight* second = CreatePointLight({1, 0, 0}, {0, 0, 0}, {1, 0, 0}, 10, true, 1, 0, 0);
    lighting->update();
    ASSERT_EQ(gfx.lights.size(), 2u);
    EXPECT_EQ(gfx.lights[0].type, LightKind::directional);
    EXPECT_EQ(gfx.lights[1].type, LightKind::point);
    EXPECT_TRUE(gfx.lightEnabled[0]);
    EXPECT_TRUE(gfx.lightEnabled[1]);
    EXPECT_EQ(freeDeviceLights(), 6);

    // Given back as usual: deleted lights free their indices in the rebuilt table too.
    first->Delete();
    second->Delete();
    EXPECT_EQ(freeDeviceLights(), 8);
}

TEST_F(LightTest, SuspendOfAnUnassignedLightDarkensNoOther) {
    setUpDisplay();
    distant(true);
    iLight* never = distant(false);
    lighting->update();
    // This light was never lit and holds no index. Its suspend must not switch off index 0, which
    // belongs to the other light.
    never->suspend();
    EXPECT_TRUE(gfx.lightEnabled[0]);
}

TEST_F(LightTest, DeviceFailuresAreReportedAndTheLightTriesAgain) {
    setUpDisplay();
    gfx.fail(Op::setLight, 1);
    distant(true);
    lighting->update();
    EXPECT_EQ(errors(), std::vector<std::string>{"DeviceLight::22 Failed to create device light"});
    EXPECT_EQ(freeDeviceLights(), 8);  // the index went back at once
    lighting->update();                // still marked on: set up now
    EXPECT_TRUE(gfx.lightEnabled[0]);

    gfx.fail(Op::getLight, 1);
    lighting->update();
    EXPECT_EQ(errors().back(), "DeviceLight::23 Failed to find a device light");
    gfx.fail(Op::setLight, 1);
    lighting->update();
    EXPECT_EQ(errors().back(), "DeviceLight:24 Failed to update position");
}

TEST_F(LightTest, CopyIsRelitFromTheSourceStateOnItsOwnIndex) {
    setUpDisplay();
    iLight* l = CreatePointLight({1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 10, true, 1, 0, 0);
    l->translate(4, 0, 0);
    lighting->update();
    // The result can be dropped: the copy is registered, so the coordinator deletes it.
    l->clone();
    lighting->update();
    EXPECT_TRUE(gfx.lightEnabled[1]);
    EXPECT_FLOAT_EQ(gfx.lights[1].position.x, 4);
    // The copy of an unlit light stays unlit and so takes no index; the next free one would be 2.
    distant(false)->clone();
    lighting->update();
    EXPECT_EQ(gfx.lightEnabled.count(2), 0u);
}

TEST_F(LightTest, CoordinatorDeletesItsLightsAndWithdrawsItsAddress) {
    setUpDisplay();
    for (int i = 0; i < 3; ++i) distant(true);
    lighting->update();
    EXPECT_EQ(freeDeviceLights(), 5);
    lighting->Delete();
    lighting = nullptr;
    EXPECT_EQ(LightingAddress(), nullptr);
    // Deleting the three lit lights returned their indices: 5 + 3 = 8.
    EXPECT_EQ(freeDeviceLights(), 8);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace rendertest
