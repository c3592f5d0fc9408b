// Our GL backend's lighting against Mesa's own fixed-function pipeline: the same tessellated sphere,
// normals, matrices, material and light, drawn once through the display, graphics and lights of the
// system and once through a legacy GL context with glLight / glMaterial and a local viewer. For a
// directional light, a point light with attenuation and a spot light whose inner and outer cones are
// equal (the one cone both pipelines define alike), each with specular highlights, the two pictures
// agree within 3/255 per channel on every pixel.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "core/iContext.h"
#include "platform/gl/GlGraphics.h"
#include "render/Display.h"
#include "render/Lighting.h"
#include "render/Material.h"
#include "render/Published.h"
#include "render/RenderTesting.h"
#include "render/iGraphic.h"
#include "render/iLight.h"
#include "render_gl/GlDriver.h"
#include "math/Matrix.h"

namespace {

constexpr int WIDTH = 800, HEIGHT = 600;
constexpr float NEAR = 1, FAR = 100, FOV = 0.9f;
const Vector EYE{1, 1.5f, -4};
const Vector AMBIENT{0.2f, 0.2f, 0.2f};  // 51 / 255: exact in the display's colour word
const Colour SPHERE(0.6f, 0.5f, 0.4f);

struct Vertex {
    Vector p, n;
};

// A unit sphere of slices around y and stacks from pole to pole, as a triangle list wound clockwise
// seen from outside.
std::vector<Vertex> sphere(int slices, int stacks) {
    auto at = [&](int i, int j) {
        const float phi = std::numbers::pi_v<float> * j / stacks, theta = 2 * std::numbers::pi_v<float> * i / slices;
        const Vector n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
        return Vertex{n, n};
    };
    std::vector<Vertex> v;
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            const Vertex a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            for (const Vertex& x : {a, b, c, a, c, d}) v.push_back(x);
        }
    return v;
}

// The three lights of the comparison.
enum Kind { DIRECTIONAL, POINT, SPOT };

iLight* makeLight(Kind kind) {
    const Colour white(1, 1, 1);
    switch (kind) {
        case DIRECTIONAL: {
            iLight* l = CreateDistantLight({0.9f, 0.8f, 0.7f}, {0.1f, 0.1f, 0.1f}, white, true);
            l->rotatex(0.7f);
            l->rotatey(-0.5f);
            return l;
        }
        case POINT: {
            iLight* l = CreatePointLight({0.8f, 0.9f, 1}, {0.1f, 0.05f, 0}, white, 100, true, 0.2f, 0.3f, 0.1f);
            l->translate(1.5f, 1.5f, -2.5f);
            return l;
        }
        case SPOT: {
            // Aimed at the sphere's centre from above and in front; a cone of 0.3 radians across, whose
            // edge crosses the sphere.
            iLight* l = CreateSpotLight({1, 1, 0.8f}, {0, 0, 0.1f}, white, 100, true, 1, 0.1f, 0, 0.3f, 0.3f, 1);
            const Vector at(0.5f, 2, -3), d = -at;
            l->translate(at.x, at.y, at.z);
            l->rotatex(std::atan2(-d.y, std::hypot(d.x, d.z)));
            l->rotatey(std::atan2(-d.x, d.z));
            return l;
        }
    }
    return nullptr;
}

const Matrix& viewMatrix() {
    static const Matrix v = view(EYE, {0, 0, 0}, {0, 1, 0});
    return v;
}
Matrix projectionMatrix() { return projection(FOV, static_cast<float>(WIDTH) / HEIGHT, NEAR, FAR); }

// The same light for the legacy pipeline, in world coordinates under the view matrix.
void legacyLight(const iLight& l) {
    auto rgba = [](Colour c) { return std::vector<float>{c.r, c.g, c.b, c.a}; };
    glLightfv(GL_LIGHT0, GL_DIFFUSE, rgba(l.diffuse()).data());
    glLightfv(GL_LIGHT0, GL_AMBIENT, rgba(l.ambient()).data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, rgba(l.specular()).data());
    const Vector p = l.position(), d = l.orientation('z'), a = l.attenuation();
    if (l.type() == DISTANT_LIGHT) {
        const float towards[4] = {-d.x, -d.y, -d.z, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, towards);
        return;
    }
    const float at[4] = {p.x, p.y, p.z, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, at);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, a.x);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, a.y);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, a.z);
    if (l.type() == SPOT_LIGHT) {
        const float direction[3] = {d.x, d.y, d.z};
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, l.spot().x / 2 * 180 / std::numbers::pi_v<float>);
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 0);
    }
}

// Draws the sphere with Mesa's fixed-function pipeline in a compatibility context of its own and
// reads the picture back, rows top first.
bool drawLegacy(const std::vector<Vertex>& vertices, const iLight& light, platform::RgbaImage& image) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("legacy", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    SDL_GL_ResetAttributes();
    if (!gl) {
        if (window) SDL_DestroyWindow(window);
        return false;
    }
    SDL_GL_MakeCurrent(window, gl);

    glViewport(0, 0, WIDTH, HEIGHT);
    glClearColor(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);

    // Our matrices are row-vector matrices; read column-major they are GL's. The projection's depth
    // 0..1 is spread to GL's -1..1 (z' = 2z - w).
    Matrix depth(1);
    depth.m[2][2] = 2;
    depth.m[3][2] = -1;
    const Matrix p = projectionMatrix() * depth;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&p.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&viewMatrix().m[0][0]);

    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const float ambient[4] = {AMBIENT.x, AMBIENT.y, AMBIENT.z, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    legacyLight(light);

    const platform::MaterialRecord m = materialFrom(SPHERE);
    auto four = [](platform::Float4 f) { return std::vector<float>{f.r, f.g, f.b, f.a}; };
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, four(m.diffuse).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, four(m.ambient).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, four(m.specular).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, four(m.emissive).data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.power);

    glBegin(GL_TRIANGLES);
    for (const Vertex& v : vertices) {
        glNormal3f(v.n.x, v.n.y, v.n.z);
        glVertex3f(v.p.x, v.p.y, v.p.z);
    }
    glEnd();
    glFinish();

    std::vector<std::uint8_t> rows(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const bool ok = glGetError() == GL_NO_ERROR;
    image = {WIDTH, HEIGHT, std::vector<std::uint8_t>(rows.size())};
    const size_t stride = static_cast<size_t>(WIDTH) * 4;
    for (int y = 0; y < HEIGHT; ++y)
        std::copy_n(&rows[(HEIGHT - 1 - y) * stride], stride, &image.pixels[y * stride]);

    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    return ok;
}

class FixedFunctionTest : public ::testing::TestWithParam<Kind> {
protected:
    static void SetUpTestSuite() { gltest::useOffscreenGl(); }

    void SetUp() override {
        platform::useGlGraphics();
        context = CreateContext();
        context->setInt(WINDOWED, 1);
        context->setFloat(NEAR_CLIP, NEAR);
        context->setFloat(FAR_CLIP, FAR);
        context->setFloat(FIELD_OF_VIEW, FOV);
        context->setVector(CAMERA_POSITION, EYE);
        context->setVector(CAMERA_HEADING, normal(-EYE));
        context->setVector(CAMERA_UP, {0, 1, 0});
        context->setVector(AMBIENT_LIGHT, AMBIENT);
        display = new Display(context);
        display->interrogate(nullptr);
        display->configure();
        ASSERT_TRUE(display->setup(nullptr)) << "no GL context on the offscreen driver";
        lighting = new Lighting(context);
    }
    void TearDown() override {
        lighting->Delete();
        display->Delete();
        context->Delete();
        platform::useGraphics(nullptr);
    }

    rendertest::ScratchDirectory scratch;
    iContext* context = nullptr;
    Display* display = nullptr;
    Lighting* lighting = nullptr;
};

TEST_P(FixedFunctionTest, LitSphereMatchesMesasFixedFunctionPipelineWithinThreeLevels) {
    const std::vector<Vertex> vertices = sphere(48, 24);
    iLight* light = makeLight(GetParam());

    // Ours: the vertices in a graphic, the light through the lighting coordinator.
    iGraphic* g = CreateGraphic(4, static_cast<int>(vertices.size() / 3));
    for (const Vertex& v : vertices) g->addVertex(v.p, v.n, 0, 0);
    rendertest::StubObject object;
    object.colours = {SPHERE};
    ASSERT_EQ(display->width(), WIDTH);
    ASSERT_EQ(display->height(), HEIGHT);
    lighting->update();
    display->beginDrawFrame();
    g->draw(&object);
    display->endDrawFrame();
    platform::RgbaImage ours;
    ASSERT_TRUE(platform::readBackBuffer(DisplayDevice(), ours));
    g->Delete();

    platform::RgbaImage legacy;
    ASSERT_TRUE(drawLegacy(vertices, *light, legacy)) << SDL_GetError();

    int worst = 0, worstX = 0, worstY = 0, lit = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint8_t* a = &ours.pixels[(static_cast<size_t>(y) * WIDTH + x) * 4];
            const std::uint8_t* b = &legacy.pixels[(static_cast<size_t>(y) * WIDTH + x) * 4];
            lit += a[0] != 200 || a[1] != 200 || a[2] != 200;
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[c] - b[c]) > worst) {
                    worst = std::abs(a[c] - b[c]);
                    worstX = x;
                    worstY = y;
                }
        }
    const std::uint8_t* a = &ours.pixels[(static_cast<size_t>(worstY) * WIDTH + worstX) * 4];
    const std::uint8_t* b = &legacy.pixels[(static_cast<size_t>(worstY) * WIDTH + worstX) * 4];
    EXPECT_GT(lit, 20000) << "the sphere covers a good part of the picture";
    EXPECT_LE(worst, 3) << "at " << worstX << ", " << worstY << ": ours (" << +a[0] << ", " << +a[1] << ", "
                        << +a[2] << "), fixed function (" << +b[0] << ", " << +b[1] << ", " << +b[2] << ")";
    RecordProperty("largest_difference", worst);
}

std::string lightName(const ::testing::TestParamInfo<Kind>& info) {
    const char* names[] = {"Directional", "PointWithAttenuation", "SpotWithEqualCones"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Lights, FixedFunctionTest, ::testing::Values(DIRECTIONAL, POINT, SPOT), lightName);

}  // namespace
