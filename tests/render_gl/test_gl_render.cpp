// The real GL backend offscreen (SDL's offscreen driver, Mesa): frames drawn through the display,
// graphics, lights and textures, read back and compared with what the pipeline's formulas predict.
#include <SDL.h>
#include <gtest/gtest.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/iContext.h"
#include "platform/gl/GlGraphics.h"
#include "render/Display.h"
#include "render/DrawBatch.h"
#include "render/Lighting.h"
#include "render/Published.h"
#include "render/Texture.h"
#include "render/iGraphic.h"
#include "render/iLight.h"
#include "render/RenderTesting.h"
#include "render_gl/GlDriver.h"
#include "scene/SceneAddress.h"
#include "scene/iScene.h"

namespace {

using rendertest::ScratchDirectory;
using rendertest::StubObject;

// Channels are ints, not bytes, so that tests can brace-initialise a Pixel from computed ints
// without a narrowing error.
struct Pixel {
    int r, g, b;
};

// Each test gets a fresh context, display and empty `image`. Tests set the camera and lights
// through `context`, draw one frame and then sample it with at(). Sampling must come after
// endDrawFrame(), because the first sample fixes the picture for all later ones.
class GlRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gltest::useOffscreenGl(); }

    // The camera stands ten units in front of the origin and looks along +z, so a quad in the
    // plane z = 0 faces it when its corners run clockwise from there. Tests that need another view
    // overwrite the camera values before they draw.
    void SetUp() override {
        platform::useGlGraphics();
        context = CreateContext();
        context->setInt(WINDOWED, 1);
        context->setFloat(NEAR_CLIP, 1);
        context->setFloat(FAR_CLIP, 100);
        context->setFloat(FIELD_OF_VIEW, 3.14159265f / 3);
        context->setVector(CAMERA_POSITION, {0, 0, -10});
        context->setVector(CAMERA_HEADING, {0, 0, 1});
        context->setVector(CAMERA_UP, {0, 1, 0});
        display = new Display(context);
        display->interrogate(nullptr);
        display->configure();
        // A fatal failure here skips the test body but not TearDown(), which is why the display
        // has to exist before this check.
        ASSERT_TRUE(display->setup(nullptr)) << "no GL context on the offscreen driver";
    }
    // The display was built on the context, so it goes first. Tests delete their own graphics and
    // lighting before this point, while both still exist.
    void TearDown() override {
        display->Delete();
        context->Delete();
        platform::useGraphics(nullptr);
    }

    // Reads the back buffer after the frame.
    Pixel at(int x, int y) {
        // An empty picture means it has not been read yet. Later calls reuse the cached copy, so a
        // test that draws a second frame must reset `image` first or it samples the old one.
        if (image.pixels.empty()) {
            EXPECT_TRUE(platform::readBackBuffer(DisplayDevice(), image));
        }
        // Four bytes per pixel, row after row from the top: (400, 300) in an 800 wide picture
        // starts at byte (300 * 800 + 400) * 4 = 961600. The alpha byte is skipped.
        const std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixel of a world point, by the matrices the display and the engine build.
    static void project(const Matrix& viewProjection, Vector p, int& x, int& y) {
        // The point is a row vector multiplied from the left, so each result sums down a column
        // and row 3 holds the translation. Column 2, the depth, is not needed for a screen
        // position.
        const auto& m = viewProjection.m;
        float cx = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
        float cy = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
        // The division below needs a w other than zero, and a sensible pixel needs a point in
        // front of the camera.
        float cw = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
        // Maps -1..1 to 0..800, and floor picks the pixel that contains the point: 0 lands in
        // column 400. The size is fixed here, so the helper only fits an 800 x 600 picture.
        x = static_cast<int>(std::floor((cx / cw + 1) / 2 * 800));
        // Clip space has y upwards while rows count from the top, hence the minus: cy / cw = 1
        // gives row 0.
        y = static_cast<int>(std::floor((1 - cy / cw) / 2 * 600));
    }
    // Built anew from the context at each call, so it has to be called after a test has moved the
    // camera. The near and far planes repeat the values from SetUp().
    Matrix viewProjection() const {
        Vector p = context->getVector(CAMERA_POSITION), h = context->getVector(CAMERA_HEADING);
        return view(p, p + h, context->getVector(CAMERA_UP)) *
               projection(context->getFloat(FIELD_OF_VIEW), context->getFloat(ASPECT), 1, 100);
    }

    ScratchDirectory scratch;
    iContext* context = nullptr;
    Display* display = nullptr;
    platform::RgbaImage image;
};

// The three checks are not fatal, so one wrong pixel reports all of its channels and the test goes
// on. Tolerance 0 is for colours that no lighting or blending touches.
void expectNear(Pixel p, Pixel want, int tolerance = 3) {
    EXPECT_NEAR(p.r, want.r, tolerance);
    EXPECT_NEAR(p.g, want.g, tolerance);
    EXPECT_NEAR(p.b, want.b, tolerance);
}

// A unit box around the origin of six quads, clockwise seen from outside.
iGraphic* box() {
    // Six faces of two triangles each make the 12.
    iGraphic* g = CreateIndexedGraphic(4, 12);
    const Vector n[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector& f : n) {
        // Two axes across the face, chosen so that p1 p2 p3 runs clockwise seen from outside.
        Vector u = std::abs(f.y) > 0 ? Vector(1, 0, 0) : Vector(0, 1, 0);
        // For the front face f = (0, 0, -1) and u = (0, 1, 0) this gives v = (1, 0, 0), so the
        // corners go bottom left, top left, top right, bottom right. u must not be parallel to f,
        // or the product would vanish; that is why the top and bottom faces take x instead of y.
        Vector v = cross(f, u);
        Vector c = 0.5f * f;
        // All four corners carry the face's own normal, so under a distant light a face has one
        // even shade and a single sample at its centre can stand for it.
        g->addQuad(c - 0.5f * u - 0.5f * v, c + 0.5f * u - 0.5f * v, c + 0.5f * u + 0.5f * v, c - 0.5f * u + 0.5f * v, f);
    }
    return g;
}

TEST_F(GlRenderTest, EmptyFrameIsGrey) {
    display->beginDrawFrame();
    display->endDrawFrame();
    // Opposite corners, so the clear has to reach the whole 800 x 600 picture.
    expectNear(at(0, 0), {200, 200, 200}, 0);
    expectNear(at(799, 599), {200, 200, 200}, 0);
}

TEST_F(GlRenderTest, LitBoxShadesFacesByTheirAngleToADistantLight) {
    Lighting* lighting = new Lighting(context);
    // Ambient and specular are black, which leaves the diffuse term as the light's only share in
    // the prediction below.
    iLight* sun = CreateDistantLight({1, 1, 1}, {0, 0, 0}, {0, 0, 0}, true);
    // Aimed down and forward (+z) and to the right: each visible face meets it at its own angle.
    sun->rotatex(0.9f);
    sun->rotatey(0.4f);
    // The light shines along its z axis. L is the opposite direction, from a surface towards the
    // light, as the dot product with a normal needs it.
    Vector L = -normal(sun->orientation('z'));
    context->setVector(AMBIENT_LIGHT, {0.2f, 0.2f, 0.2f});
    context->setVector(CAMERA_POSITION, {3, 4, -5});
    // The heading is the negated position, so the camera looks straight at the box's centre.
    context->setVector(CAMERA_HEADING, normal(Vector(-3, -4, 5)));

    iGraphic* g = box();
    StubObject object;
    object.colours = {Colour(0.2f, 0.6f, 1.0f, 1)};
    lighting->update();
    display->beginDrawFrame();
    g->draw(&object);
    display->endDrawFrame();

    // The front (-z), top (+y) and right (+x) faces face the camera.
    const Vector faces[3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    Matrix vp = viewProjection();
    std::vector<int> greens;
    for (const Vector& n : faces) {
        int x, y;
        project(vp, 0.5f * n, x, y);
        // A face turned away from the light is clamped to zero and keeps only the ambient part:
        // green is then 0.7 * 0.6 * 0.2 = 0.084, or 21 of 255.
        float lambert = std::max(0.0f, dot(n, L));
        // The material reflects 0.7 of its colour under ambient light and the full colour under
        // diffuse light. The sum is capped at 1, as the frame buffer caps it.
        auto expected = [&](float c) {
            return static_cast<int>(std::lround(std::min(1.0f, 0.7f * c * 0.2f + c * lambert) * 255));
        };
        SCOPED_TRACE(testing::Message() << "face " << n.x << "," << n.y << "," << n.z);
        expectNear(at(x, y), {expected(0.2f), expected(0.6f), expected(1.0f)}, 4);
        greens.push_back(at(x, y).g);
    }
    // Sorting lets the test demand three clearly different shades without saying which face is the
    // brightest.
    std::sort(greens.begin(), greens.end());
    EXPECT_GT(greens[1] - greens[0], 10);
    EXPECT_GT(greens[2] - greens[1], 10);
    g->Delete();
    lighting->Delete();
}

TEST_F(GlRenderTest, HalfTransparentQuadBlendsOverTheBackground) {
    context->setVector(AMBIENT_LIGHT, {1, 1, 1});
    iGraphic* g = CreateGraphic(4, 2);
    g->addQuad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {0, 0, -1});
    StubObject object;
    // With no lights, red is 0.7 * 255 = 178.5. Half of that plus half of the grey gives about
    // 189, while green and blue keep only the background's 100.
    object.colours = {Colour(1, 0, 0, 0.5f)};
    display->beginDrawFrame();
    // Blending is switched on for this one draw and off again before the frame ends.
    display->alphaBlend(true);
    g->draw(&object);
    display->alphaBlend(false);
    display->endDrawFrame();
    // Lit colour: 0.7 of red under a white ambient; half of it over grey 200.
    expectNear(at(400, 300), {static_cast<int>(0.5f * 178.5f + 100), 100, 100}, 2);
    expectNear(at(5, 5), {200, 200, 200}, 0);
    g->Delete();
}

TEST_F(GlRenderTest, NearerObjectHidesFartherAndBackFacesAreCulled) {
    context->setVector(AMBIENT_LIGHT, {1, 1, 1});
    // The nearer quad is drawn first, so only the depth test can keep the later, farther one from
    // covering it.
    iGraphic* near = CreateGraphic(4, 2);
    near->addQuad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {0, 0, -1});
    iGraphic* far = CreateGraphic(4, 2);
    far->addQuad({-2, -2, 2}, {-2, 2, 2}, {2, 2, 2}, {2, -2, 2}, {0, 0, -1});
    iGraphic* away = CreateGraphic(4, 2);  // counter-clockwise seen from the camera
    // Its normal points at the camera like the others, so the winding alone decides that it is
    // culled.
    away->addQuad({3, -1, 0}, {4, -1, 0}, {4, 1, 0}, {3, 1, 0}, {0, 0, -1});
    StubObject red, blue;
    red.colours = {Colour(1, 0, 0, 1)};
    blue.colours = {Colour(0, 0, 1, 1)};
    display->beginDrawFrame();
    near->draw(&red);
    far->draw(&blue);  // drawn later, behind
    away->draw(&red);
    display->endDrawFrame();
    expectNear(at(400, 300), {178, 0, 0}, 2);
    Matrix vp = viewProjection();
    int x, y;
    // A spot on the far quad that the near one does not cover: seen from ten units away, x = 1.5
    // at depth 12 lines up with x = 1.25 at depth 10, beyond the near quad's edge at 1.
    project(vp, {1.5f, 0, 2}, x, y);
    expectNear(at(x, y), {0, 0, 178}, 2);
    // The centre of the culled quad. The far quad's edge lines up with x = 1.67 in this plane, so
    // nothing else is drawn here.
    project(vp, {3.5f, 0, 0}, x, y);
    expectNear(at(x, y), {200, 200, 200}, 0);
    near->Delete();
    far->Delete();
    away->Delete();
}

TEST_F(GlRenderTest, PointLandsOnThePixelTheMatricesPredict) {
    context->setVector(AMBIENT_LIGHT, {1, 1, 1});
    // An off-centre, tilted view and an uneven point make a swapped axis or a wrong sign show up
    // as a different pixel.
    context->setVector(CAMERA_POSITION, {1, 2, -8});
    context->setVector(CAMERA_HEADING, normal(Vector(-0.1f, -0.2f, 1)));
    iGraphic* g = CreateGraphic(1, 1);
    Vector p{0.73f, -1.21f, 3.3f};
    g->addVertex(p, {0, 0, -1}, 0, 0);
    StubObject object;
    object.colours = {Colour(0, 1, 0, 1)};
    display->beginDrawFrame();
    g->draw(&object);
    display->endDrawFrame();
    int x, y;
    project(viewProjection(), p, x, y);
    expectNear(at(x, y), {0, 178, 0}, 2);
    int lit = 0;
    // Counts pixels in a 5 x 5 block that differ from the background: the point's green is about
    // 178 where the clear colour has 200.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) lit += at(x + dx, y + dy).g != 200;
    EXPECT_EQ(lit, 1);  // one pixel, exactly there
    g->Delete();
}

// A scene coordinator that keeps nothing, for the textures' registration.
class QuietScene final : public iScene {
public:
    // Answering true tells a texture that it was registered, though nothing is stored.
    bool add(iTexture*) override { return true; }
    bool add(iObject*) override { return true; }
    void render(bool) override {}
    void suspend() override {}
    void release() override {}
    bool remove(iTexture*) override { return true; }
    bool remove(iObject*) override { return true; }
    // The scene lives on the test's stack, so there is nothing to free.
    void Delete() override {}
};

TEST_F(GlRenderTest, ColourKeyedTextureShowsTheBackgroundThroughItsBlack) {
    QuietScene scene;
    // Set before the texture is created, since creation registers with the scene found at this
    // address.
    setSceneAddress(&scene);
    std::filesystem::create_directories("resources/textures");
    platform::RgbaImage picture{8, 8, {}};  // left half black, right half white
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Columns 0 to 3 are black and 4 to 7 white. Stretched to 400 pixels each column is 50
            // wide, so the edge falls at x = 400, far from the samples at 250 and 550.
            std::uint8_t v = x < 4 ? 0 : 255;
            picture.pixels.insert(picture.pixels.end(), {v, v, v, 255});
        }
    ASSERT_TRUE(platform::saveImageFile("resources/textures/keyed.bmp", picture));
    iTexture* t = CreateTexture(L"keyed.bmp");
    display->beginDrawFrame();
    display->beginDrawHUD();
    t->render(0.25f, 0.25f, 0.5f, 0.5f, 255);  // 400 x 300 pixels at (200, 150)
    display->endDrawFrame();
    expectNear(at(250, 300), {200, 200, 200}, 0);  // black: see-through
    expectNear(at(550, 300), {255, 255, 255}, 0);
    expectNear(at(150, 300), {200, 200, 200}, 0);  // outside the image
    t->Delete();
    // Cleared only after the texture is deleted, and before the local scene goes out of scope.
    setSceneAddress(nullptr);
}

TEST_F(GlRenderTest, SpriteLandsAtItsPixelPositionWithItsTint) {
    std::vector<std::uint8_t> red(4 * 4 * 4);
    // Sets the first and last byte of each texel, red and alpha; green and blue stay zero.
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    auto texture = DisplayDevice()->createTexture(4, 4, red.data());
    ASSERT_NE(texture, nullptr);
    display->beginDrawFrame();
    display->beginDrawHUD();
    // The first argument is the alpha: 128 / 255 of red over grey 200 gives about 228, and 100 in
    // the other two channels.
    DisplaySprites()->draw(texture.get(), nullptr, {100, 50, 0}, platform::colourWord(128, 255, 255, 255));
    // Right and bottom are exclusive, so this rectangle selects a single texel.
    platform::PixelRect corner{0, 0, 1, 1};
    DisplaySprites()->draw(texture.get(), &corner, {300, 60, 0}, platform::colourWord(255, 255, 255, 255));
    display->endDrawFrame();
    expectNear(at(100, 50), {228, 100, 100}, 2);  // half red over grey
    expectNear(at(103, 53), {228, 100, 100}, 2);
    // The sprite covers columns 100 to 103 and rows 50 to 53. This sample and the next two lie
    // just outside its left, right and lower edges.
    expectNear(at(99, 50), {200, 200, 200}, 0);
    expectNear(at(104, 53), {200, 200, 200}, 0);
    expectNear(at(100, 54), {200, 200, 200}, 0);
    expectNear(at(300, 60), {255, 0, 0}, 0);  // one source pixel, one screen pixel
    expectNear(at(301, 60), {200, 200, 200}, 0);
}

TEST_F(GlRenderTest, StockShapesFillTheirOutline) {
    context->setVector(AMBIENT_LIGHT, {1, 1, 1});
    // Only x is filled in, as the radius: the samples below at 1.4 and 1.7 above the centre lie on
    // either side of 1.5.
    Vector size{1.5f, 0, 0};
    int counts[2] = {24, 12};
    iGraphic* sphere = CreateMesh(1, &size, counts);
    iGraphic* teapot = CreateMesh(4, nullptr, nullptr);
    StubObject left, right;
    left.translate(-2.5f, 0, 0);
    right.translate(2.5f, 0, 0);
    left.colours = right.colours = {Colour(1, 1, 0, 1)};
    display->beginDrawFrame();
    sphere->draw(&left);
    // Set after the sphere's draw but before the teapot's own, which is the one that has to see
    // it.
    right.scale(0.5f, 0.5f, 0.5f);
    teapot->draw(&right);
    display->endDrawFrame();
    Matrix vp = viewProjection();
    int x, y;
    project(vp, {-2.5f, 0, 0}, x, y);
    expectNear(at(x, y), {178, 178, 0}, 2);
    project(vp, {-2.5f, 1.4f, 0}, x, y);
    expectNear(at(x, y), {178, 178, 0}, 2);  // inside the outline
    project(vp, {-2.5f, 1.7f, 0}, x, y);
    expectNear(at(x, y), {200, 200, 200}, 0);
    project(vp, {2.5f, 0, 0}, x, y);
    expectNear(at(x, y), {178, 178, 0}, 2);  // the teapot's body
    sphere->Delete();
    teapot->Delete();
}

// Lights that would divide by zero: no attenuation at all, no direction, a vertex on the light. Their
// colours stay finite and take the limit the formulas approach (a light without attenuation saturates,
// a light without a direction lights nothing but its ambient part).
TEST_F(GlRenderTest, DegenerateLightsGiveFiniteColours) {
    // One degenerate light with the colour it should give. The light is held as a function, so it
    // is created inside the loop, after that round's Lighting.
    struct Case {
        const char* what;
        std::function<iLight*()> light;
        bool point;  // a single vertex where a light at `spot` would be, else a quad facing the camera
        Pixel want;
    };
    const Colour white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1}, none{0, 0, 0, 1};
    const Vector spot{0.3f, 0.45f, 0};  // well inside a pixel, not on its edge
    // Material colour (1, 0.5, 0.25): ambient 0.7 of it; half an ambient light gives 0.35 of it.
    const Pixel halfAmbient{89, 45, 22};
    const Case cases[] = {
        {"point light without attenuation",
         [&] {
             // All three attenuation factors are zero, so the divisor is zero at any distance.
             // Every channel is expected to saturate, even blue, where the material reflects only
             // a quarter.
             iLight* l = CreatePointLight(white, none, none, 100, true, 0, 0, 0);
             l->translate(0, 0, -5);
             return l;
         },
         false, {255, 255, 255}},
        {"distant light without direction",
         [&] {
             iLight* l = CreateDistantLight(white, grey, none, true);
             // Scaling by zero collapses the light's axes, so its direction has no length to
             // normalise. What remains is the ambient part: 0.35, 0.175 and 0.0875 of 255, or 89,
             // 45 and 22.
             l->scale(0, 0, 0);
             return l;
         },
         false, halfAmbient},
        {"point light on the vertex",
         [&] {
             iLight* l = CreatePointLight(white, grey, white, 100, true, 1, 0, 0);
             l->translate(spot.x, spot.y, spot.z);
             return l;
         },
         true, halfAmbient},
        {"spot light on the vertex, without direction",
         [&] {
             // Unlike the point light above, the expected colour is black despite the grey
             // ambient: with no direction the cone lets nothing through, and it cuts the ambient
             // part as well.
             iLight* l = CreateSpotLight(white, grey, white, 100, true, 1, 0, 0, 0.5f, 0.5f, 1);
             l->translate(spot.x, spot.y, spot.z);
             l->scale(0, 0, 0);
             return l;
         },
         true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lighting* lighting = new Lighting(context);
        c.light();
        // The scene's own ambient is off, so whatever shows comes from the light under test.
        context->setVector(AMBIENT_LIGHT, {0, 0, 0});
        iGraphic* g = c.point ? CreateGraphic(1, 1) : CreateGraphic(4, 2);
        if (c.point)
            g->addVertex(spot, {0, 0, -1}, 0, 0);
        else
            g->addQuad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {0, 0, -1});
        StubObject object;
        object.colours = {Colour(1, 0.5f, 0.25f, 1)};
        lighting->update();
        display->beginDrawFrame();
        g->draw(&object);
        display->endDrawFrame();
        // Drops the previous case's picture; at() would otherwise go on returning it.
        image = {};
        int x = 400, y = 300;
        // The quad is sampled at the picture's centre, but the lone vertex covers one pixel and
        // has to be located exactly.
        if (c.point) project(viewProjection(), spot, x, y);
        expectNear(at(x, y), c.want, 2);
        g->Delete();
        lighting->Delete();
    }
}

// State set between draws reaches the draws after it, whichever program they take: the device sends
// only what changed.
TEST_F(GlRenderTest, StateChangesBetweenDrawsAndFramesTakeEffect) {
    context->setVector(AMBIENT_LIGHT, {1, 1, 1});
    // White texels multiply the lit colour by one, so the textured draw takes another path yet
    // must give the same shade as an untextured one.
    std::vector<std::uint8_t> whiteTexels(2 * 2 * 4, 255);
    auto white = DisplayDevice()->createTexture(2, 2, whiteTexels.data());
    ASSERT_NE(white, nullptr);
    iGraphic* quads[3];
    for (int i = 0; i < 3; ++i) {
        // Left edges at -3.5, -1 and 1.5. Each quad is 2 wide, so the centres are -2.5, 0 and 2.5,
        // the points projected below.
        const float x = -3.5f + 2.5f * i;
        quads[i] = CreateGraphic(4, 2);
        quads[i]->addQuad({x, -1, 0}, {x, 1, 0}, {x + 2, 1, 0}, {x + 2, -1, 0}, {0, 0, -1});
    }
    StubObject red, blue, green;
    red.colours = {Colour(1, 0, 0, 1)};
    blue.colours = {Colour(0, 0, 1, 1)};
    green.colours = {Colour(0, 1, 0, 1)};
    Matrix vp = viewProjection();
    int left, middle, right, y;
    project(vp, {-2.5f, 0, 0}, left, y);
    project(vp, {0, 0, 0}, middle, y);
    project(vp, {2.5f, 0, 0}, right, y);

    // The second round repeats the frame with half the ambient light, so a value kept from the
    // first would show as about 178 instead of 89.
    for (float ambient : {1.0f, 0.5f}) {
        SCOPED_TRACE(ambient);
        context->setVector(AMBIENT_LIGHT, {ambient, ambient, ambient});
        display->beginDrawFrame();
        quads[0]->draw(&red);
        DisplayDevice()->setTexture(0, white.get());
        quads[1]->draw(&blue);
        // Unbinding before the third draw checks the way back from textured to untextured within
        // one frame.
        DisplayDevice()->setTexture(0, nullptr);
        quads[2]->draw(&green);
        display->endDrawFrame();
        image = {};
        const int lit = static_cast<int>(std::lround(0.7f * ambient * 255));
        expectNear(at(left, y), {lit, 0, 0}, 2);
        expectNear(at(middle, y), {0, 0, lit}, 2);
        expectNear(at(right, y), {0, lit, 0}, 2);
    }
    for (iGraphic* g : quads) g->Delete();
}

// Copies of one shape gathered into one instanced draw give the picture of one draw each: the same
// lighting (distant and point light, specular) per copy, the same depth, and, translucent, the same
// blending order.
TEST_F(GlRenderTest, CopiesOfOneShapeDrawnTogetherGiveThePictureOfSeparateDraws) {
    Lighting* lighting = new Lighting(context);
    iLight* sun = CreateDistantLight({0.8f, 0.8f, 0.8f}, {0.1f, 0.1f, 0.1f}, {1, 1, 1}, true);
    sun->rotatex(0.7f);
    sun->rotatey(0.3f);
    iLight* lamp = CreatePointLight({0.6f, 0.6f, 0.2f}, {0, 0, 0}, {1, 1, 1}, 50, true, 1, 0.05f, 0);
    lamp->translate(-2, 3, -4);
    context->setVector(AMBIENT_LIGHT, {0.2f, 0.2f, 0.2f});
    context->setVector(CAMERA_POSITION, {1, 3, -8});
    context->setVector(CAMERA_HEADING, normal(Vector(-1, -3, 8)));

    // Where one copy stands and its colour; copies in one list share the same shape.
    struct Copy {
        Vector at;
        Colour colour;
    };
    const std::vector<Copy> solid = {{{-3, 0, 0}, {0.9f, 0, 0.1f, 1}}, {{-1.5f, 0.2f, 0.5f}, {0, 0.9f, 0.1f, 1}},
                                     {{0, 0, 0}, {0.9f, 0, 0.1f, 1}},  {{1.5f, -0.2f, 0.3f}, {0, 0.9f, 0.1f, 1}},
                                     {{0.4f, 0.3f, 0.4f}, {0.2f, 0.4f, 1, 1}}};  // cuts into its neighbour
    // Overlapping on screen: the result depends on the order they blend in.
    const std::vector<Copy> glass = {{{-1, 1.5f, -1}, {1, 0, 0, 0.5f}}, {{-0.6f, 1.6f, -1.5f}, {0, 0, 1, 0.5f}},
                                     {{-0.2f, 1.7f, -2}, {0, 1, 0, 0.5f}}};
    // Unindexed copies too: quads standing up behind the boxes.
    const std::vector<Copy> cards = {{{-2, 1, 2}, {1, 1, 0, 1}}, {{0, 1, 2}, {0, 1, 1, 1}}, {{2, 1, 2}, {1, 0, 1, 1}}};
    // It captures nothing, so it converts to the plain function pointer that `make` takes, just as
    // box does.
    auto card = [] {
        iGraphic* g = CreateGraphic(4, 2);
        g->addQuad({-0.8f, -1, 0}, {-0.8f, 1, 0}, {0.8f, 1, 0}, {0.8f, -1, 0}, {0, 0, -1});
        return g;
    };
    std::vector<iGraphic*> graphics;
    // Each object has its own allocation, so its address stays the same while the vector grows.
    std::vector<std::unique_ptr<StubObject>> objects;
    // Appends to both vectors in step: graphics[i] is always drawn with objects[i].
    auto make = [&](const std::vector<Copy>& copies, iGraphic* (*shape)()) {
        for (const Copy& c : copies) {
            objects.push_back(std::make_unique<StubObject>());
            objects.back()->colours = {c.colour};
            objects.back()->translate(c.at.x, c.at.y, c.at.z);
            graphics.push_back(shape());
        }
    };
    make(solid, box);
    make(cards, card);
    make(glass, box);
    // Splits the shared index range: 0 to 7 are the five solids and three cards, and the glass
    // follows. It holds only while `make` is called in the order above.
    const size_t opaqueCount = solid.size() + cards.size();
    // Draws the whole scene once and returns its picture; `together` only decides whether the
    // draws are gathered into batches.
    auto picture = [&](bool together) {
        lighting->update();
        display->beginDrawFrame();
        // Opaque copies come first, so the glass has something to blend over. Each pass has its
        // own batch, opened after the blend state is set and closed before it changes, so one
        // batch never mixes both states.
        for (bool opaque : {true, false}) {
            display->alphaBlend(!opaque);
            if (together) beginShapeBatch();
            for (size_t i = 0; i < graphics.size(); ++i)
                if ((i < opaqueCount) == opaque) graphics[i]->draw(objects[i].get());
            if (together) endShapeBatch();
        }
        display->alphaBlend(false);
        display->endDrawFrame();
        // Reads the buffer directly instead of through at(), since the whole picture is wanted and
        // the second call must not return the first one's.
        image = {};
        EXPECT_TRUE(platform::readBackBuffer(DisplayDevice(), image));
        return image;
    };
    const platform::RgbaImage apart = picture(false), together = picture(true);
    ASSERT_EQ(together.pixels.size(), apart.pixels.size());
    int worst = 0, drawn = 0;
    for (size_t i = 0; i < apart.pixels.size(); ++i) {
        worst = std::max(worst, std::abs(apart.pixels[i] - together.pixels[i]));
        // Counts colour bytes, not pixels, and skips alpha. One pixel adds up to three, so 10000
        // stands for at least 3334 pixels. Without this check two empty pictures would pass as
        // equal.
        drawn += apart.pixels[i] != 200 && i % 4 != 3;
    }
    EXPECT_LE(worst, 1);
    EXPECT_GT(drawn, 10000);  // the copies are on the picture
    for (iGraphic* g : graphics) g->Delete();
    lighting->Delete();
}

TEST_F(GlRenderTest, SpritesOfTwoTexturesKeepTheirOrder) {
    auto solid = [](std::uint8_t r, std::uint8_t g) {
        std::vector<std::uint8_t> texels;
        for (int i = 0; i < 16; ++i) texels.insert(texels.end(), {r, g, 0, 255});
        return DisplayDevice()->createTexture(4, 4, texels.data());
    };
    auto red = solid(255, 0), green = solid(0, 255);
    // Yellow, so that its sprite cannot be mistaken for one of the others.
    auto gone = solid(255, 255);
    display->beginDrawFrame();
    display->beginDrawHUD();
    const platform::ColourWord opaque = platform::colourWord(255, 255, 255, 255);
    // Each sprite is 4 pixels square and starts 2 further down and right than the last: 100 to
    // 103, 102 to 105, 104 to 107. Grouping both reds into one draw would spoil one of the two
    // overlaps.
    DisplaySprites()->draw(red.get(), nullptr, {100, 100, 0}, opaque);
    DisplaySprites()->draw(green.get(), nullptr, {102, 102, 0}, opaque);
    DisplaySprites()->draw(red.get(), nullptr, {104, 104, 0}, opaque);
    DisplaySprites()->draw(gone.get(), nullptr, {200, 100, 0}, opaque);
    gone.reset();  // its sprite is drawn before the texture goes
    display->endDrawFrame();
    expectNear(at(101, 101), {255, 0, 0}, 0);
    expectNear(at(103, 103), {0, 255, 0}, 0);  // green over the first red
    expectNear(at(105, 105), {255, 0, 0}, 0);  // the second red over green
    expectNear(at(201, 101), {255, 255, 0}, 0);
}

// A GL error left by a call made elsewhere is not blamed on the device's own calls.
TEST_F(GlRenderTest, ErrorPendingFromAnEarlierCallIsNotBlamedOnDrawOrPresent) {
    platform::GraphicsDevice* device = DisplayDevice();
    // Room for three vertices of 32 bytes: eight floats each, for position, normal and a pair of
    // texture coordinates.
    auto buffer = device->createVertexBuffer(3 * 32, 274);
    ASSERT_NE(buffer, nullptr);
    auto* v = static_cast<float*>(buffer->lock(0, 0));
    // Bottom left, top, bottom right: clockwise as the camera sees it, so the triangle is not
    // culled.
    const float corners[3][3] = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    for (int i = 0; i < 3; ++i) {
        float vertex[8] = {corners[i][0], corners[i][1], corners[i][2], 0, 0, -1, 0, 0};
        std::copy(vertex, vertex + 8, v + 8 * i);
    }
    buffer->unlock();
    // A core profile rejects names that glGenTextures did not return. The error stays pending
    // until someone calls glGetError, which is how it could be charged to a later call.
    auto provoke = [] { glBindTexture(GL_TEXTURE_2D, 0x7FFFFFF); };  // a name never made
    display->beginDrawFrame();
    device->setVertexFormat(274);
    device->setStreamSource(buffer.get(), 32);
    provoke();
    EXPECT_TRUE(device->drawPrimitive(4, 0, 1));
    // Raised again because the draw may already have consumed the first error, and present() needs
    // a pending one of its own.
    provoke();
    EXPECT_TRUE(device->present());
    // One triangle starting at vertex 1 needs vertices 1 to 3, and the buffer ends at 2. This
    // shows that ignoring foreign errors does not hide the device's own refusals.
    EXPECT_FALSE(device->drawPrimitive(4, 1, 1)) << "a draw past the buffer is still refused";
}

}  // namespace
