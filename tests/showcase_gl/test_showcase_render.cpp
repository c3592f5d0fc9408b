// The showcase drawn by the real GL backend offscreen, seen from the flying camera's start: every
// object kind in its place and colour, the billboards' black see-through, and the lights' actions
// changing what they light and nothing else.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/RealPlatform.h"
#include "platform/gl/GlGraphics.h"
#include "platform/services/image/GraphicsImage.h"
#include "render/Published.h"
#include "render_gl/GlDriver.h"
#include "math/Matrix.h"
#include "showcase/ShowcaseFixture.h"
#include "showcase/ShowcasePlaces.h"

namespace {

using namespace showcase;

constexpr int WIDTH = 800, HEIGHT = 600;

struct Rgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }
int difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }
int brightness(Rgb c) { return c.r + c.g + c.b; }

Rgb at(const platform::RgbaImage& image, int x, int y) {
    x = std::clamp(x, 0, WIDTH - 1);
    y = std::clamp(y, 0, HEIGHT - 1);
    const std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * WIDTH + x) * 4];
    return {p[0], p[1], p[2]};
}

class ShowcaseRenderTest : public showcasetest::ShowcaseTest {
protected:
    static void SetUpTestSuite() { gltest::useOffscreenGl(); }

    // The real backends offscreen, on the dialog's defaults, without a sound output.
    showcasetest::StagePlatform installBackends() override {
        real = std::make_unique<RealPlatform>(/*offscreen=*/true, /*sound=*/false);
        return showcasetest::StagePlatform::installed;
    }

    // A frame, read back.
    platform::RgbaImage picture() {
        frame();
        platform::RgbaImage image;
        EXPECT_TRUE(platform::readBackBuffer(DisplayDevice(), image));
        EXPECT_EQ(image.width, WIDTH);
        EXPECT_EQ(image.height, HEIGHT);
        return image;
    }
    // The pixel of a world point, by the matrices the display builds from the current camera.
    void pixel(Vector p, int& x, int& y) const {
        const Vector eye = context->getVector(CAMERA_POSITION);
        const Matrix vp = view(eye, eye + context->getVector(CAMERA_HEADING), context->getVector(CAMERA_UP)) *
                          projection(VIEW_ANGLE, static_cast<float>(WIDTH) / HEIGHT, NEAR_PLANE, FAR_PLANE);
        const auto& m = vp.m;
        float cx = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
        float cy = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
        float cw = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
        x = static_cast<int>(std::floor((cx / cw + 1) / 2 * WIDTH));
        y = static_cast<int>(std::floor((1 - cy / cw) / 2 * HEIGHT));
    }
    Rgb colourAt(const platform::RgbaImage& image, Vector p) const {
        int x, y;
        pixel(p, x, y);
        return at(image, x, y);
    }

    std::unique_ptr<RealPlatform> real;
};

// Pixels that differ by more than the tolerance, outside the heads-up panel (whose light states
// change with the lights), split into inside and outside a screen rectangle.
struct Changes {
    int inside = 0, outside = 0;
};

struct Rect {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The heads-up panel's default place: left 0.72, top 0.01, width 0.27, height 0.43 of the window.
const Rect PANEL{static_cast<int>(WIDTH * 0.72f) - 1, 0, WIDTH - 1, static_cast<int>(HEIGHT * 0.44f) + 1};

Changes changes(const platform::RgbaImage& a, const platform::RgbaImage& b, const Rect& where, int tolerance) {
    Changes c;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            if (PANEL.contains(x, y) || difference(at(a, x, y), at(b, x, y)) <= tolerance)
                continue;
            ++(where.contains(x, y) ? c.inside : c.outside);
        }
    return c;
}

void expectPlace(Vector p, Vector want) {
    EXPECT_NEAR(p.x, want.x, 1e-4f);
    EXPECT_NEAR(p.y, want.y, 1e-4f);
    EXPECT_NEAR(p.z, want.z, 1e-4f);
}

struct Sample {
    const char* what;
    Vector where;
    std::function<bool(Rgb)> looks;
};

bool blue(Rgb c) { return c.b > c.r + 60 && c.b > c.g + 20; }
bool brown(Rgb c) { return c.r > c.g && c.g > c.b && c.r > c.b + 40; }
bool yellow(Rgb c) { return c.r > 150 && c.g > 100 && c.b < c.r - 80; }
bool orange(Rgb c) { return c.r > c.g + 40 && c.g > c.b && c.r > 150; }
bool red(Rgb c) { return c.r > c.g + 80 && c.r > c.b + 80; }
bool green(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 40; }
bool purple(Rgb c) { return c.r > c.g + 50 && c.b > c.g + 50; }
bool whitish(Rgb c) { return std::min({c.r, c.g, c.b}) > 150 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 60; }
bool glowing(Rgb c) { return c.r > 200 && c.g > 180; }
bool skyBlue(Rgb c) { return c.b > c.r + 20 && c.b > 120; }

TEST_F(ShowcaseRenderTest, EveryObjectKindShowsInItsPlaceAndColour) {
    picture();  // the first frame loads the textures
    const platform::RgbaImage image = picture();
    auto front = [](const Block& b) { return b.centre + Vector(0.3f * b.half, 0.3f * b.half, -b.half); };
    std::vector<Sample> samples = {
        {"left box", front(LEFT_BOX), blue},
        {"right box (textured mesh box)", front(RIGHT_BOX), brown},
        {"top box", front(TOP_BOX), yellow},
        {"child box", front(CHILD_BOX), orange},
        {"sphere", SPHERE_AT + Vector(0, 0, -SPHERE_RADIUS), red},
        {"cylinder", CYLINDER_AT + Vector(0, 0, -CYLINDER_RADIUS), green},
        {"torus", TORUS_AT + Vector(TORUS_RING, 0, -TORUS_TUBE), purple},
        {"teapot", TEAPOT_AT + Vector(0, 0, -1.2f), whitish},
        {"sky", FLYING_CAMERA + Vector(-25, 10, 60), skyBlue},
    };
    for (int i = 0; i < 4; ++i)
        samples.push_back({"billboard", Vector(BILLBOARD_X[i], BILLBOARD_Y, BILLBOARD_Z), glowing});
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        int x, y;
        pixel(s.where, x, y);
        ASSERT_TRUE(x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT) << x << ", " << y;
        ASSERT_FALSE(PANEL.contains(x, y)) << "under the heads-up panel";
        EXPECT_TRUE(s.looks(at(image, x, y))) << at(image, x, y) << " at " << x << ", " << y;
    }

    // Each billboard's corner is the texture's black: the sky beside the billboard shows through.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "billboard type " << i + 1);
        // The outer top corners, away from the top box in front of the middle two.
        const float side = i < 2 ? -1.0f : 1.0f, h = 0.9f * BILLBOARD_HALF;
        const Rgb corner = colourAt(image, Vector(BILLBOARD_X[i] + side * h, BILLBOARD_Y + h, BILLBOARD_Z));
        const Rgb beside =
            colourAt(image, Vector(BILLBOARD_X[i] + side * 1.2f * BILLBOARD_HALF, BILLBOARD_Y + h, BILLBOARD_Z));
        EXPECT_LE(difference(corner, beside), 12) << corner << " beside " << beside;
    }

    // The floor's lines: darker than the sky below them between two lines.
    int x, y;
    pixel(Vector(0, 0, -14), x, y);
    int darkest = 3 * 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, brightness(at(image, x + dx, y + dy)));
    EXPECT_LT(darkest + 60, brightness(colourAt(image, Vector(1, 0, -13))));
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(ShowcaseRenderTest, SelectCameraShowsTheWorldFromTheFixedCamera) {
    picture();
    tap(ACTION_SELECT_CAMERA);
    const platform::RgbaImage image = picture();
    expectPlace(context->getVector(CAMERA_POSITION), FIXED_CAMERA);
    // Points of the objects facing the camera, now up and to the right of them.
    auto toward = [](Vector at, float r) { return at + r * normal(FIXED_CAMERA - at); };
    auto top = [](const Block& b) { return b.centre + Vector(0, b.half, 0); };
    const Sample samples[] = {
        {"left box", top(LEFT_BOX), blue},
        {"right box", top(RIGHT_BOX), brown},
        {"top box", top(TOP_BOX), yellow},
        {"sphere", toward(SPHERE_AT, SPHERE_RADIUS), red},
        {"teapot", TEAPOT_AT + Vector(0, 0.7f, -0.5f), whitish},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        int x, y;
        pixel(s.where, x, y);
        ASSERT_FALSE(PANEL.contains(x, y)) << "under the heads-up panel";
        EXPECT_TRUE(s.looks(at(image, x, y))) << at(image, x, y) << " at " << x << ", " << y;
    }
}

TEST_F(ShowcaseRenderTest, ToggleDistantLightDarkensWhatItLitAndToggledAgainRestoresIt) {
    waitOutTheActivation();
    picture();
    const platform::RgbaImage lit = picture();
    press(ACTION_TOGGLE_DISTANT_LIGHT);
    const platform::RgbaImage dark = picture();
    press(ACTION_TOGGLE_DISTANT_LIGHT, false);
    for (const Block* b : {&TOP_BOX, &LEFT_BOX}) {
        const Vector face = b->centre + Vector(0, 0, -b->half);
        EXPECT_GT(brightness(colourAt(lit, face)), brightness(colourAt(dark, face)) + 100)
            << colourAt(lit, face) << " then " << colourAt(dark, face);
    }
    run(600);
    press(ACTION_TOGGLE_DISTANT_LIGHT);
    const platform::RgbaImage again = picture();
    const Changes c = changes(lit, again, Rect{0, 0, -1, -1}, 0);
    EXPECT_EQ(c.outside, 0) << "pixels not as they were";
}

TEST_F(ShowcaseRenderTest, ToggleSpotLightChangesOnlyItsPoolOfLightOnTheTeapot) {
    waitOutTheActivation();
    picture();
    const platform::RgbaImage on = picture();
    press(ACTION_TOGGLE_SPOT_LIGHT);
    const platform::RgbaImage off = picture();
    press(ACTION_TOGGLE_SPOT_LIGHT, false);

    // The teapot's extent on screen, from the corners of a block around it.
    Rect pool{WIDTH, HEIGHT, 0, 0};
    for (float dx : {-2.2f, 2.2f})
        for (float dy : {-1.0f, 1.4f})
            for (float dz : {-1.5f, 1.5f}) {
                int x, y;
                pixel(TEAPOT_AT + Vector(dx, dy, dz), x, y);
                pool = {std::min(pool.x0, x), std::min(pool.y0, y), std::max(pool.x1, x), std::max(pool.y1, y)};
            }
    const Changes c = changes(on, off, pool, 0);
    EXPECT_GT(c.inside, 200);
    EXPECT_EQ(c.outside, 0);
    // Its light falls from above: the lid brightens, the body's lower half does not change.
    EXPECT_GT(brightness(colourAt(on, TEAPOT_AT + Vector(0, 0.9f, -0.6f))),
              brightness(colourAt(off, TEAPOT_AT + Vector(0, 0.9f, -0.6f))) + 30);
}

}  // namespace
