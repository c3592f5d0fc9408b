// The match as the program draws it, on the real GL backend offscreen: the whole engine runs a fixed
// seed, and a frame is read back between two frames. Every square shows its stone's lit colour where
// the camera and projection put it (and the clear grey where it is empty), the grid lines lie between
// the squares, and the heads-up texts are white inside the panel, in the rows the design gives them,
// with no box colour in the panel and no text outside it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ProgramInstall.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "game/Design.h"
#include "hud/iText.h"
#include "platform/TextRaster.h"
#include "platform/gl/GlGraphics.h"
#include "platform/sdl/SdlWindowing.h"
#include "platform/text/FreeTypeRaster.h"
#include "programs/velmora/MatchProgram.h"
#include "render/Published.h"
#include "render_gl/GlDriver.h"
#include "render/RenderTesting.h"
#include "math/Colour.h"
#include "math/Matrix.h"
#include "math/Vector.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int width = 800, height = 600;

struct Rgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

constexpr Rgb clearGrey{200, 200, 200};
bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
bool white(Rgb c) { return c.r >= 240 && c.g >= 240 && c.b >= 240; }
// Text is white over the grey panel; anything with a hue in the panel is something else.
bool tinted(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 30; }

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double luminance(Rgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The repository's run-time data.
fs::path sourceResources() { return fs::path(VELMORA_SOURCE_DIR) / "resources"; }

std::int64_t seed = 0;
Design* liveDesign = nullptr;

// When the watcher keeps a frame: once the board holds this many stones, or (0) once the match is over
// and its result is on screen.
struct Stop {
    int stones;
};
void PrintTo(const Stop& stop, std::ostream* os) {
    *os << (stop.stones ? "after " + std::to_string(stop.stones) + " stones" : std::string("at the end"));
}

// The real SDL backend on the offscreen driver. Between two frames it watches the match; when the
// frame just drawn is the one asked for, it keeps it with the board it shows and presses Esc, as a
// user would.
class WatchingWindowing : public platform::SdlWindowing {
public:
    explicit WatchingWindowing(Stop stop) : stop(stop), deadline(Clock::now() + std::chrono::minutes(5)) {}

    bool captured = false;
    bool timedOut = false;
    platform::RgbaImage frame;
    Board board;
    bool over = false;

protected:
    void pumpNative() override {
        if (!escaped && liveDesign && liveDesign->match()) {
            const Match& match = *liveDesign->match();
            const wchar_t* result = liveDesign->result(1)->text();
            bool resultShown = match.over() && result && *result;
            timedOut = Clock::now() > deadline;
            if ((stop.stones ? match.board().moves >= stop.stones : resultShown) || timedOut) {
                board = match.board();
                over = match.over();
                captured = platform::readBackBuffer(DisplayDevice(), frame);
                pressEscape();
            }
        }
        SdlWindowing::pumpNative();
    }

private:
    void pressEscape() {
        escaped = true;
        for (WindowHandle window : liveWindows()) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.windowID = window->id;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
    }

    Stop stop;
    Clock::time_point deadline;
    bool escaped = false;
};

// Where the design puts its camera: it looks straight down from here, its up along +z.
const Vector eye{0, 300, 0};

// Where that camera and the display's projection put a point of the world, in pixels of the client area.
class Screen {
public:
    bool pixel(Vector p, int& x, int& y) const {
        const auto& m = viewProjection.m;
        float cx = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
        float cy = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
        float cw = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
        x = static_cast<int>(std::floor((cx / cw + 1) / 2 * width));
        y = static_cast<int>(std::floor((1 - cy / cw) / 2 * height));
        return x >= 0 && x < width && y >= 0 && y < height;
    }

private:
    Matrix viewProjection = view(eye, eye + Vector(0, -1, 0), {0, 0, 1}) *
                            projection(0.9f, static_cast<float>(width) / height, 1, 2000);
};

// The lit colour of a box's top (normal up) at p, by the fixed-function model the GL backend
// reproduces: the material from the box colour (ambient 0.7 c, white specular of power 100), the
// design's white distant light turned by 2.243993 about x, the global ambient 0.2, the eye at the camera.
Rgb litTop(Colour c, Vector p) {
    Matrix turned(1);
    turned.rotatex(2.243993f);
    const Vector toLight = -normal(Vector(turned.m[2][0], turned.m[2][1], turned.m[2][2]));
    const Vector up(0, 1, 0);
    const float diffuse = std::max(0.0f, dot(up, toLight));
    const Vector half = normal(normal(eye - p) + toLight);
    const float specular = diffuse > 0 ? std::pow(std::max(0.0f, dot(up, half)), 100.0f) : 0;
    auto channel = [&](float k) {
        return static_cast<int>(std::lround(255 * std::min(1.0f, 0.7f * k * (0.2f + 1) + k * diffuse + specular)));
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

const Colour stoneColour[2] = {Colour(0.9f, 0.0f, 0.1f, 1.0f), Colour(0.0f, 0.9f, 0.1f, 1.0f)};

// The box on (row, col): its top at y -52.5, centred on the square.
Vector onSquare(int row, int col, float dx = 0, float dz = 0) {
    return {col * 20.0f - 200 + dx, -52.5f, 140.0f - row * 20 + dz};
}

// The heads-up panel in pixels (left 0.72, top 0.01, width 0.27, height 0.43 of the client area), and
// a band of its height given as fractions of it, as the texts place themselves.
struct Panel {
    static constexpr float left = 0.72f, top = 0.01f, w = 0.27f, h = 0.43f;
    int x0 = static_cast<int>(width * left), y0 = static_cast<int>(height * top);
    int x1 = static_cast<int>(width * (left + w)), y1 = static_cast<int>(height * (top + h));
    bool inside(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    int row(float fraction) const { return static_cast<int>(height * (top + h * fraction)); }
};

// A band of the panel, fractions of its height, and whether the design has text there at the moment.
struct Band {
    const char* what;
    float from, to;
    bool shown;
};

class DesignRenderTest : public ::testing::TestWithParam<std::pair<std::int64_t, Stop>> {
protected:
    static void SetUpTestSuite() { gltest::useOffscreenGl(); }

    // The program's working directory: resources beside it, error.log written there.
    void SetUp() override {
        ASSERT_FALSE(scratch.where().empty());
        fs::copy(sourceResources(), "resources", fs::copy_options::recursive);
        // The program's own design, seeded by the test and watched as the engine makes it.
        MatchSettings settings;
        settings.seed = GetParam().first;
        program.design = [settings](iContext* context) {
            iDesign* design = createMatchDesign(context, settings);
            liveDesign = dynamic_cast<Design*>(design);
            return design;
        };
        install = std::make_unique<ProgramInstall>(program);
    }
    void TearDown() override {
        install.reset();
        liveDesign = nullptr;
    }

    // The program's engine on the real backends until the watcher has kept its frame.
    void play(WatchingWindowing& windowing) {
        ASSERT_TRUE(windowing.available()) << SDL_GetError();
        std::unique_ptr<platform::TextRaster> raster = platform::createFreeTypeRaster();
        ASSERT_NE(raster, nullptr);
        platform::useWindowing(&windowing);
        platform::useGlGraphics();
        platform::useTextRaster(raster.get());
        iContext* context = CreateContext();
        iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
        exitCode = engine->run();
        engine->Delete();
        liveDesign = nullptr;
        context->Delete();
        platform::useTextRaster(nullptr);
        platform::useGraphics(nullptr);
        platform::useWindowing(nullptr);
    }

    static std::string errorLog() {
        std::ifstream in("error.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    rendertest::ScratchDirectory scratch;
    Program program;
    std::unique_ptr<ProgramInstall> install;
    int exitCode = -1;
};

TEST_P(DesignRenderTest, FrameShowsTheBoardAndTheTextsWhereTheyBelong) {
    seed = GetParam().first;
    WatchingWindowing windowing(GetParam().second);
    play(windowing);
    ASSERT_TRUE(windowing.captured) << "no frame kept; error.log:\n" << errorLog();
    ASSERT_FALSE(windowing.timedOut);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(errorLog(), "");
    const platform::RgbaImage& image = windowing.frame;
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    const Screen screen;
    const Board& board = windowing.board;
    ASSERT_GT(board.moves, 0);

    // Every square: a stone's box in its player's lit colour across the box and grey just beyond its
    // edge; an empty square grey.
    for (int row = 0; row < 15; ++row) {
        for (int col = 0; col < 15; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", col " << col);
            const int stone = board.cells[row * 15 + col];
            int x, y;
            ASSERT_TRUE(screen.pixel(onSquare(row, col), x, y));
            if (stone == 0) {
                EXPECT_TRUE(same(at(x, y), clearGrey)) << at(x, y);
                continue;
            }
            const Colour& colour = stoneColour[stone > 0 ? 0 : 1];
            for (auto [dx, dz] : {std::pair{0.0f, 0.0f}, {-6.0f, -6.0f}, {6.0f, 6.0f}, {-6.0f, 6.0f}, {6.0f, -6.0f}}) {
                const Vector p = onSquare(row, col, dx, dz);
                ASSERT_TRUE(screen.pixel(p, x, y));
                EXPECT_TRUE(near(at(x, y), litTop(colour, p), 3))
                    << "at (" << dx << ", " << dz << "): " << at(x, y) << ", lit " << litTop(colour, p);
            }
            for (auto [dx, dz] : {std::pair{-9.0f, 0.0f}, {9.0f, 0.0f}, {0.0f, -9.0f}, {0.0f, 9.0f}}) {
                ASSERT_TRUE(screen.pixel(onSquare(row, col, dx, dz), x, y));
                EXPECT_TRUE(same(at(x, y), clearGrey)) << "beyond the box's edge at (" << dx << ", " << dz << ")";
            }
        }
    }

    // The grid: 16 lines each way between the squares, at y -53, dark on the grey; nothing beyond them.
    int missing = 0;
    for (int line = 0; line <= 15; ++line) {
        for (int square = 0; square < 15; ++square) {
            const float across = line * 20.0f - 10, along = square * 20.0f;
            for (Vector p : {Vector(across - 200, -53, 140 - along), Vector(along - 200, -53, 150 - line * 20.0f)}) {
                int x, y;
                ASSERT_TRUE(screen.pixel(p, x, y));
                bool dark = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        Rgb c = at(x + dx, y + dy);
                        dark = dark || std::max({c.r, c.g, c.b}) < 150;
                    }
                missing += !dark;
            }
        }
    }
    EXPECT_EQ(missing, 0) << "grid line points without a line pixel";
    for (Vector p : {Vector(-214, -53, 0), Vector(94, -53, 0), Vector(-60, -53, 154), Vector(-60, -53, -154)}) {
        int x, y;
        ASSERT_TRUE(screen.pixel(p, x, y));
        EXPECT_TRUE(same(at(x, y), clearGrey)) << "outside the grid at " << x << ", " << y;
    }

    // The panel: white text inside, none outside; no box colour inside.
    const Panel panel;
    int whiteOutside = 0, tintedInside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb c = at(x, y);
            if (panel.inside(x, y))
                tintedInside += tinted(c);
            else
                whiteOutside += white(c);
        }
    EXPECT_EQ(whiteOutside, 0);
    EXPECT_EQ(tintedInside, 0);

    // White text against the panel over the board: at least 4.5:1 (WCAG contrast of relative
    // luminances), measured between the brightest pixel of the first rows and the panel in a gap.
    Rgb brightest{0, 0, 0};
    for (int y = panel.row(0); y < panel.row(0.2f); ++y)
        for (int x = panel.x0; x < panel.x1; ++x)
            if (at(x, y).g > brightest.g) brightest = at(x, y);
    const Rgb backing = at((panel.x0 + panel.x1) / 2, panel.row(0.45f));
    const double contrast = (luminance(brightest) + 0.05) / (luminance(backing) + 0.05);
    EXPECT_GE(contrast, 4.5) << "text " << brightest << " on the panel " << backing;
    RecordProperty("text_contrast", std::to_string(contrast));

    // The texts in their rows: the status and the camera's texts, each player's last move once that
    // player has moved, the result lines once the match is over; nothing in the gaps between.
    const bool p2Moved = board.moves >= 2;
    const Band bands[] = {{"status and camera", 0.0f, 0.2f, true}, {"player 1's move", 0.2f, 0.4f, true},
                          {"gap", 0.4f, 0.5f, false},            {"player 2's move", 0.5f, 0.7f, p2Moved},
                          {"gap", 0.7f, 0.8f, false},            {"result", 0.8f, 1.0f, windowing.over}};
    for (const Band& band : bands) {
        int count = 0;
        for (int y = panel.row(band.from); y < panel.row(band.to); ++y)
            for (int x = panel.x0; x < panel.x1; ++x) count += white(at(x, y));
        if (band.shown)
            EXPECT_GT(count, 100) << band.what;
        else
            EXPECT_EQ(count, 0) << band.what;
    }
}

std::string caseName(const testing::TestParamInfo<std::pair<std::int64_t, Stop>>& info) {
    const Stop stop = info.param.second;
    return "Seed" + std::to_string(info.param.first) +
           (stop.stones ? "After" + std::to_string(stop.stones) + "Stones" : "AtTheEnd");
}

// A few stones into a match, and two matches to their end (a five on the board, the result shown).
INSTANTIATE_TEST_SUITE_P(Seeds, DesignRenderTest,
                         testing::Values(std::pair{std::int64_t{7}, Stop{6}}, std::pair{std::int64_t{7}, Stop{0}},
                                         std::pair{std::int64_t{1}, Stop{0}}),
                         caseName);

}  // namespace
