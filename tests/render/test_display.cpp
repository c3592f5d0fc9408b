// The display on the headless device: adapter and mode lists, configuration, device setup and its
// fallbacks, the fixed device state, the frame, deactivation and device loss, release.
#include <cmath>
#include <limits>

#include "RenderTesting.h"
#include "render/DeviceLight.h"
#include "render/DisplayAddress.h"
#include "render/Published.h"

namespace rendertest {
namespace {

using platform::DepthFormat;
using platform::DeviceKind;
using platform::DisplayMode;
using platform::NullAdapter;
using platform::PixelFormat;
using platform::RenderState;

using DisplayTest = RenderTest;

// Keeps the low part of each character, which is enough for the plain ASCII names compared here. A
// null pointer gives an empty string.
std::string narrow(const wchar_t* text) {
    std::string s;
    for (; text && *text; ++text) s += static_cast<char>(*text);
    return s;
}

TEST_F(DisplayTest, InterrogateListsUsableModesAtTheirRows) {
    NullAdapter first, second;
    first.description = "First card";
    first.modes = {{640, 480, 60, PixelFormat::x8r8g8b8}, {1024, 768, 60, PixelFormat::x8r8g8b8}};
    second.description = "Second card";
    second.modes = {{800, 600, 75, PixelFormat::a8r8g8b8}, {1280, 1024, 0, PixelFormat::a8r8g8b8},
                    {1600, 1200, 60, PixelFormat::a8r8g8b8}, {1920, 1080, 60, PixelFormat::a8r8g8b8},
                    {1024, 768, 85, PixelFormat::r5g6b5}};
    // The adapters have to be in place before interrogate(), which reads them into the context's
    // tables.
    gfx.adapters = {first, second};
    display = new Display(context);
    EXPECT_TRUE(display->interrogate(nullptr));

    EXPECT_EQ(context->getInt(ADAPTER_COUNT), 2);
    // The largest number of modes one adapter has in one format: the second card has four in
    // a8r8g8b8. Its fifth mode is of another format and is counted separately.
    EXPECT_EQ(context->getInt(MODE_COUNT), 4);
    EXPECT_EQ(context->getInt(FORMAT_COUNT), 6);
    EXPECT_EQ(narrow(context->getText(ADAPTER_NAMES, 0)), "First card");
    EXPECT_EQ(narrow(context->getText(ADAPTER_NAMES, 1)), "Second card");
    // Rows run by adapter, then mode, then format, using the counts interrogate() found. Adapter
    // 1, mode 1, format 1 is (1 * 4 + 1) * 6 + 1 = 31.
    auto row = [](int a, int m, int f) { return (a * 4 + m) * 6 + f; };
    // A mode that is too small keeps its place with an empty name, so the 1024x768 mode after it
    // stays at index 1.
    EXPECT_EQ(narrow(context->getText(MODE_NAMES, row(0, 0, 0))), "");  // below 800 x 600
    EXPECT_EQ(narrow(context->getText(MODE_NAMES, row(0, 1, 0))), "1024x768 (60 Hz) X32 bits");
    EXPECT_EQ(narrow(context->getText(MODE_NAMES, row(1, 1, 1))), "1280x1024  A32 bits");  // rate 0
    // Modes are numbered within their format: this one is fifth in the adapter's list but mode 0
    // of format 5.
    EXPECT_EQ(narrow(context->getText(MODE_NAMES, row(1, 0, 5))), "1024x768 (85 Hz) 16 bits");

    // The table gives a full-screen selection its size.
    context->setInt(WINDOWED, 0);
    context->setInt(SELECTED_ADAPTER, 1);
    context->setInt(SELECTED_MODE, 1);
    context->setInt(SELECTED_FORMAT, 1);
    display->configure();
    EXPECT_EQ(display->width(), 1280);
    EXPECT_EQ(context->getInt(DISPLAY_HEIGHT), 1024);
    // The selection is still stored but no longer counts, so the size goes back to that of the
    // window.
    context->setInt(WINDOWED, 1);
    display->configure();
    EXPECT_EQ(display->width(), 800);
    EXPECT_EQ(context->getInt(DISPLAY_HEIGHT), 600);
    context->setInt(WINDOWED, 2);  // anything but 1 is full screen
    display->configure();
    EXPECT_EQ(display->width(), 1280);
}

TEST_F(DisplayTest, RowOfAModeFollowsModeAndFormatCounts) {
    // Mode 3 of format 1 on adapter 1, with 50 modes and 6 formats, is row 319.
    NullAdapter a;
    // The width carries the mode's index, so a wrong row shows in the name. The rows of adapter 1
    // start at 1 * 50 * 6 = 300.
    for (int i = 0; i < 50; ++i) a.modes.push_back({800 + i, 600, 60, PixelFormat::a8r8g8b8});
    gfx.adapters = {a, a};
    display = new Display(context);
    display->interrogate(nullptr);
    EXPECT_EQ(narrow(context->getText(MODE_NAMES, 319)), "803x600 (60 Hz) A32 bits");
}

TEST_F(DisplayTest, AdapterWithoutUsableModesGetsNoName) {
    NullAdapter good, small, noDepth, unreadable;
    good.modes = {{800, 600, 60, PixelFormat::x8r8g8b8}};
    // Each mode falls short by one pixel in one direction, so width and height are both tested.
    small.modes = {{799, 600, 60, PixelFormat::x8r8g8b8}, {800, 599, 60, PixelFormat::x8r8g8b8}};
    noDepth.modes = good.modes;
    noDepth.depthFormats = {};
    unreadable.readable = false;
    unreadable.modes = good.modes;

    struct Case {
        std::vector<NullAdapter> adapters;
        bool result;
    };
    // With several adapters the result follows the last one that could be read: a good card
    // followed by a useless one gives false, the reverse gives true, and an unreadable one changes
    // nothing. No adapters at all gives false.
    const Case cases[] = {{{good, small}, false}, {{small, good}, true}, {{good, noDepth}, false},
                          {{good, unreadable}, true}, {{}, false}};
    for (const Case& c : cases) {
        gfx.adapters = c.adapters;
        Display* d = new Display(context);
        EXPECT_EQ(d->interrogate(nullptr), c.result);
        for (int a = 0; a < static_cast<int>(c.adapters.size()); ++a) {
            const NullAdapter& x = c.adapters[a];
            // Looking at the first mode is enough, as each adapter above has at least one and the
            // modes of `small` all fail.
            bool usable = x.readable && !x.depthFormats.empty() && x.modes.front().width >= 800 &&
                          x.modes.front().height >= 600;
            EXPECT_EQ(narrow(context->getText(ADAPTER_NAMES, a)).empty(), !usable) << a;
            // The context outlives the display, so a name left here would be read as a result of
            // the next case.
            context->setText(ADAPTER_NAMES, a, L"");
        }
        d->Delete();
    }
}

TEST_F(DisplayTest, LimitsAreReportedAndCut) {
    NullAdapter a;
    // Two modes over the limit on each of twelve adapters, two over theirs. The excess modes are
    // still reported only once, not once per adapter.
    for (int i = 0; i < 52; ++i) a.modes.push_back({1000 + i, 700, 60, PixelFormat::x8r8g8b8});
    gfx.adapters.assign(12, a);
    display = new Display(context);
    display->interrogate(nullptr);
    EXPECT_EQ(errors(), (std::vector<std::string>{" 12 Adapters found - increase MAX_ADAPTERS",
                                                  " 52 Modes found - increase MAX_MODES"}));
    EXPECT_EQ(context->getInt(ADAPTER_COUNT), 10);
    EXPECT_EQ(context->getInt(MODE_COUNT), 50);
    // The last row group that fits: adapter 9, mode 49, format 0. Mode 49 is 1000 + 49 wide, so
    // the modes cut off are those at the end.
    EXPECT_EQ(narrow(context->getText(MODE_NAMES, ((9 * 50) + 49) * 6)), "1049x700 (60 Hz) X32 bits");
}

TEST_F(DisplayTest, WindowedSetupUsesTheDesktopFormatAndTheBestDepth) {
    // The only depth format on offer belongs to the reference device, so choosing it also decides
    // the kind of device created.
    gfx.adapters[0].depthFormats = {{DeviceKind::reference, DepthFormat::d32}};
    gfx.adapters[0].desktop.format = PixelFormat::a8r8g8b8;
    setUpDisplay();
    EXPECT_TRUE(gfx.parameters.windowed);
    EXPECT_EQ(gfx.parameters.backBufferWidth, 800);
    EXPECT_EQ(gfx.parameters.backBufferHeight, 600);
    EXPECT_EQ(gfx.parameters.backBufferFormat, PixelFormat::a8r8g8b8);
    EXPECT_EQ(gfx.parameters.backBufferCount, 1);
    EXPECT_TRUE(gfx.parameters.autoDepthStencil);
    EXPECT_TRUE(gfx.parameters.vsync);
    EXPECT_EQ(gfx.parameters.depthFormat, DepthFormat::d32);
    EXPECT_EQ(gfx.createdKind, DeviceKind::reference);
    EXPECT_EQ(gfx.createdProcessing, platform::VertexProcessing::hardware);
    EXPECT_FLOAT_EQ(context->getFloat(ASPECT), 800.0f / 600);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(DisplayDevice() != nullptr, true);
    EXPECT_EQ(DisplaySprites() != nullptr, true);
    EXPECT_EQ(DisplayAddress(), display);
}

TEST_F(DisplayTest, NoCheckedDepthFallsBackToReferenceSixteenBits) {
    // With no depth format interrogate() finds nothing usable, but setUpDisplay() does not check
    // its result and setup still has to produce a device.
    gfx.adapters[0].depthFormats = {};
    gfx.adapters[0].caps = {false, 2, 0, 0, 1};
    setUpDisplay();
    EXPECT_EQ(gfx.createdKind, DeviceKind::reference);
    EXPECT_EQ(gfx.parameters.depthFormat, DepthFormat::d16);
    EXPECT_EQ(gfx.createdProcessing, platform::VertexProcessing::software);  // no hardware lighting
    EXPECT_EQ(display->lights(), 8);                                           // no stated limit
}

TEST_F(DisplayTest, FullScreenTakesTheChosenModeOrFallsBackToAWindow) {
    gfx.adapters[0].modes.push_back({1280, 1024, 75, PixelFormat::x8r8g8b8});
    context->setInt(WINDOWED, 0);
    context->setInt(SELECTED_MODE, 2);
    display = new Display(context);
    display->interrogate(nullptr);
    display->configure();
    ASSERT_TRUE(display->setup(nullptr));
    EXPECT_FALSE(gfx.parameters.windowed);
    EXPECT_EQ(gfx.parameters.backBufferWidth, 1280);
    EXPECT_EQ(gfx.parameters.refreshRate, 75);
    EXPECT_FLOAT_EQ(context->getFloat(ASPECT), 1.25f);
    display->release();

    gfx.fail(Op::mode, 1);
    ASSERT_TRUE(display->setup(nullptr));
    EXPECT_TRUE(gfx.parameters.windowed);
    EXPECT_EQ(display->width(), 800);
    EXPECT_EQ(context->getInt(WINDOWED), 0);  // the choice stays as the dialog stored it
    EXPECT_EQ(errors(), (std::vector<std::string>{"Display::10 Failed to get selected display mode",
                                                  "Display::11 Defaulting to windowed mode"}));
}

TEST_F(DisplayTest, SetupFailuresAreReported) {
    struct Case {
        Op failing;
        bool result;
        const char* message;
    };
    const Case cases[] = {
        {Op::createDevice, false, "Display::12 Failed to create Direct3D device"},
        {Op::setSamplerState, true, "Display::13 Failed to set up anisotropic filtering"},
        {Op::createSpriteBatch, true, "Display::14 Failed to create the font manager"},
        {Op::createGraphicsSystem, false, "Display::01 Failed to make Direct3D object"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("error.log");
        gfx.fail(c.failing, 1);
        Display* d = new Display(context);
        d->configure();
        EXPECT_EQ(d->setup(nullptr), c.result) << c.failing;
        EXPECT_EQ(errors().at(0), c.message);
        d->Delete();
    }
    EXPECT_EQ(DisplayDevice(), nullptr);
}

TEST_F(DisplayTest, SecondSetupWithoutReleaseFails) {
    setUpDisplay();
    EXPECT_FALSE(display->setup(nullptr));
    EXPECT_EQ(errors(), std::vector<std::string>{"Display::11 Pointer to Direct3D interface is not NULL"});
    // The second call is refused without creating another device or harming the first.
    EXPECT_EQ(gfx.devicesAlive, 1);
}

TEST_F(DisplayTest, DeviceStateAfterSetup) {
    // The capabilities must be set before setup, which reads them while applying the device state.
    gfx.adapters[0].caps.maxAnisotropy = 16;
    gfx.adapters[0].caps.maxActiveLights = 4;
    setUpDisplay();
    const auto& p = gfx.transforms.at(platform::TransformKind::projection);
    // The fixture's field of view is a third of pi, vertically, so the scale is 1 / tan(30
    // degrees), the square root of 3. The horizontal scale is that divided by the aspect of 800 /
    // 600.
    EXPECT_NEAR(p.m[1][1], std::sqrt(3.0f), 1e-5);
    EXPECT_NEAR(p.m[0][0], std::sqrt(3.0f) * 600 / 800, 1e-5);
    // Copies the depth into w, which is what makes distant things smaller after the division.
    EXPECT_EQ(p.m[2][3], 1);
    EXPECT_EQ(gfx.renderStates.at(RenderState::specularEnable), 1u);
    EXPECT_EQ(gfx.renderStates.at(RenderState::ditherEnable), 1u);
    EXPECT_EQ(gfx.renderStates.at(RenderState::sourceBlend), platform::blendSourceAlpha);
    EXPECT_EQ(gfx.renderStates.at(RenderState::destinationBlend), platform::blendInverseSourceAlpha);
    EXPECT_EQ(gfx.renderStates.count(RenderState::alphaBlendEnable), 0u);  // switched per pass
    // The level applied is one below what the adapter can do: 16 gives 15.
    EXPECT_EQ(gfx.samplerStates.at({0, platform::SamplerState::maxAnisotropy}), 15u);
    EXPECT_EQ(display->lights(), 4);
    // All the lights the device allows start out free for use.
    EXPECT_EQ(freeDeviceLights(), 4);
}

TEST_F(DisplayTest, FrameClearsToGreyWithViewAndAmbientThenPresents) {
    setUpDisplay();
    context->setVector(CAMERA_POSITION, {0, 10, -5});
    context->setVector(CAMERA_HEADING, {0, 0, 1});
    context->setVector(AMBIENT_LIGHT, {0.2f, 0.2f, 0.2f});
    gfx.clearRecords();
    display->beginDrawFrame();
    display->alphaBlend(true);
    display->alphaBlend(false);
    display->beginDrawHUD();
    display->endDrawFrame();
    EXPECT_EQ(gfx.calls, (std::vector<Op>{Op::setTransform, Op::setRenderState, Op::clear, Op::beginScene,
                                          Op::setRenderState, Op::setRenderState, Op::spriteBegin, Op::spriteEnd,
                                          Op::endScene, Op::present}));
    EXPECT_EQ(gfx.renderStates.at(RenderState::ambient), 0xFF333333u);
    EXPECT_EQ(gfx.clears, std::vector<platform::ColourWord>{0xFFC8C8C8u});
    EXPECT_EQ(gfx.renderStates.at(RenderState::alphaBlendEnable), 0u);
    const auto& v = gfx.transforms.at(platform::TransformKind::view);
    EXPECT_FLOAT_EQ(v.m[3][1], -10);  // the camera's height moves the world down
    EXPECT_FLOAT_EQ(v.m[3][2], 5);
    EXPECT_EQ(gfx.presents, 1);
}

TEST_F(DisplayTest, AmbientComponentsAreCutToBytes) {
    setUpDisplay();
    struct Case {
        Vector ambient;
        platform::ColourWord word;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Components are multiplied by 255 and cut, not rounded: 0.999 gives 254 (FE), 0.5 gives 127
    // (7F) and 0.004 gives 1. Keeping only the low 8 bits stops a value out of range from spilling
    // into its neighbours.
    const Case cases[] = {
        {{0, 0, 0}, 0xFF000000u},
        {{1, 1, 1}, 0xFFFFFFFFu},
        {{0.999f, 0.5f, 0.004f}, 0xFFFE7F01u},
        {{2, -1, 1.5f}, 0xFFFE017Eu},  // beyond 0..1: the low 8 bits of 510, -255 and 382
        // Beyond int: the product saturates (its low bits are then all ones, or none), NaN gives 0.
        {{1e30f, -1e30f, nan}, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        context->setVector(AMBIENT_LIGHT, c.ambient);
        // The ambient vector is read from the context at the start of each frame, and the frame is
        // ended so that the next case can begin one.
        display->beginDrawFrame();
        display->endDrawFrame();
        EXPECT_EQ(gfx.renderStates.at(RenderState::ambient), c.word);
    }
}

// A frame with nothing in it: clear, begin, end, present.
void emptyFrame(Display* display) {
    display->beginDrawFrame();
    display->endDrawFrame();
}

// A device that stays lost fails every present: one report for the run of failures, another once
// presenting has worked in between.
TEST_F(DisplayTest, FailedPresentIsReportedOncePerRunOfFailures) {
    setUpDisplay();
    gfx.fail(Op::present, 3);
    for (int i = 0; i < 4; ++i) emptyFrame(display);
    EXPECT_EQ(errors(), std::vector<std::string>{"Display::40 Failed to flip backbuffer"});
    gfx.fail(Op::present, 1);
    emptyFrame(display);
    EXPECT_EQ(errors(), std::vector<std::string>(2, "Display::40 Failed to flip backbuffer"));
}

// A device made anew after a reconfiguration is a new device: its first failed present is reported
// even when the last present of the old one failed too.
TEST_F(DisplayTest, FailedPresentOfANewDeviceIsReportedAgain) {
    setUpDisplay();
    gfx.fail(Op::present, 2);
    emptyFrame(display);
    display->release();
    display->configure();
    ASSERT_TRUE(display->setup(nullptr));
    emptyFrame(display);
    EXPECT_EQ(errors(), std::vector<std::string>(2, "Display::40 Failed to flip backbuffer"));
}

TEST_F(DisplayTest, ResizeRebuildsProjectionOnlyInAWindow) {
    setUpDisplay();
    context->setInt(WINDOW_WIDTH, 1280);
    // A window without height would mean dividing by zero when the aspect is worked out.
    context->setInt(WINDOW_HEIGHT, 0);  // no area: the aspect it had stays
    display->resize();
    EXPECT_FLOAT_EQ(context->getFloat(ASPECT), 800.0f / 600);
    context->setInt(WINDOW_HEIGHT, 1024);
    display->resize();
    EXPECT_FLOAT_EQ(context->getFloat(ASPECT), 1.25f);
    // Only the horizontal scale depends on the aspect, now 1280 / 1024.
    EXPECT_NEAR(gfx.transforms.at(platform::TransformKind::projection).m[0][0], std::sqrt(3.0f) / 1.25f, 1e-5);
    display->release();

    context->setInt(WINDOWED, 0);
    context->setInt(SELECTED_MODE, 1);
    display->configure();
    display->setup(nullptr);
    // Emptied so that a projection set by the resize below would show. The context still holds the
    // window's 1280 x 1024, yet the aspect must stay that of the chosen mode.
    gfx.transforms.clear();
    display->resize();
    EXPECT_FLOAT_EQ(context->getFloat(ASPECT), 1024.0f / 768);
    EXPECT_TRUE(gfx.transforms.empty());
}

TEST_F(DisplayTest, RestoreResetsALostDeviceOnlyWhenItCanBeReset) {
    setUpDisplay();
    display->suspend();
    EXPECT_EQ(gfx.count(Op::spriteLost), 1);

    gfx.loseDevice(false);
    gfx.clearRecords();
    gfx.renderStates.clear();
    EXPECT_FALSE(display->restore());
    EXPECT_EQ(gfx.calls, std::vector<Op>{Op::status});  // nothing else touched

    gfx.loseDevice(true);
    EXPECT_TRUE(display->restore());
    EXPECT_EQ(gfx.resets, 1);
    EXPECT_EQ(gfx.count(Op::spriteReset), 1);
    EXPECT_EQ(gfx.renderStates.at(RenderState::specularEnable), 1u);  // state applied again

    gfx.loseDevice(true);
    gfx.fail(Op::reset, 1);
    EXPECT_FALSE(display->restore());
    EXPECT_TRUE(display->restore());
}

TEST_F(DisplayTest, ReleaseWithdrawsEverythingAndAllowsANewSetup) {
    setUpDisplay();
    display->release();
    EXPECT_EQ(DisplayDevice(), nullptr);
    EXPECT_EQ(DisplaySprites(), nullptr);
    EXPECT_EQ(gfx.devicesAlive, 0);
    // The pool of lights goes with the device, so none may be handed out until the next setup.
    EXPECT_EQ(freeDeviceLights(), 0);
    gfx.clearRecords();
    // The frame calls have to stand being made between release and the next setup, when there is
    // no device to draw on.
    display->beginDrawFrame();  // no device: nothing happens
    display->alphaBlend(true);
    display->beginDrawHUD();
    display->endDrawFrame();
    EXPECT_FALSE(display->restore());
    EXPECT_TRUE(gfx.calls.empty());
    display->configure();
    EXPECT_TRUE(display->setup(nullptr));
    EXPECT_EQ(gfx.devicesCreated, 2);
    display->Delete();
    // Keeps TearDown from deleting the display a second time.
    display = nullptr;
    EXPECT_EQ(DisplayAddress(), nullptr);
    EXPECT_EQ(DisplayDevice(), nullptr);
}

}  // namespace
}  // namespace rendertest
