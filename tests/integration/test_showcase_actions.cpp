// The showcase program under an X server of the test's own, driven with xdotool as a user would:
// what its sound keys put into the output (SDL's disk audio driver writes the mix to a file; each
// sound slot plays a tone of its own pitch), and what its camera and box keys do on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "ProgramUnderX.h"
#include "showcase/ShowcaseTones.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;
using namespace showcasetest;

constexpr int WIDTH = 800, HEIGHT = 600;

// ---- the screen ---------------------------------------------------------------------------------

struct Rgb {
    int r, g, b;
};
Rgb at(const Picture& p, int x, int y) {
    const auto* c = reinterpret_cast<const unsigned char*>(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]);
    return {c[0], c[1], c[2]};
}

struct Spot {
    double x = 0, y = 0;
    int count = 0;
};
std::ostream& operator<<(std::ostream& os, const Spot& s) { return os << "(" << s.x << ", " << s.y << ") of " << s.count; }

// The centre of the pixels in [left, right) x [top, bottom) that `is` accepts.
template <class Is>
Spot centre(const Picture& p, int left, int top, int right, int bottom, Is is) {
    Spot s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (is(at(p, x, y))) {
                s.x += x;
                s.y += y;
                ++s.count;
            }
    if (s.count) {
        s.x /= s.count;
        s.y /= s.count;
    }
    return s;
}
double distance(const Spot& a, const Spot& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The showcase's colours as they come out lit.
bool childOrange(Rgb c) { return c.r > 150 && c.g > 30 && c.g < c.r * 0.55 && c.b < 90; }
bool leftBoxBlue(Rgb c) { return c.r < 90 && c.b > 140 && c.b > c.g + 70; }  // the sky is paler
bool crateBrown(Rgb c) { return c.r > c.b + 30 && c.g > c.b + 10; }
bool white(Rgb c) { return c.r >= 240 && c.g >= 240 && c.b >= 240; }

// Where a world point appears for a camera at `eye` looking at `target` (world up), with the showcase's
// view angle of 0.9 radians on an 800 x 600 picture.
Spot projected(const double eye[3], const double target[3], const double point[3]) {
    auto normal = [](double v[3]) {
        const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int i = 0; i < 3; ++i) v[i] /= l;
    };
    double f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    normal(f);
    double r[3] = {f[2], 0, -f[0]};  // world up x front, left-handed
    normal(r);
    const double u[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
    const double d[3] = {point[0] - eye[0], point[1] - eye[1], point[2] - eye[2]};
    auto dot = [&](const double* a) { return a[0] * d[0] + a[1] * d[1] + a[2] * d[2]; };
    const double focal = HEIGHT / 2 / std::tan(0.45);
    return {WIDTH / 2 + focal * dot(r) / dot(f), HEIGHT / 2 - focal * dot(u) / dot(f), 1};
}

class ShowcaseActionsTest : public ProgramTest {
protected:
    void startShowcase(std::map<std::string, std::string> environment = {}) {
        ASSERT_NO_FATAL_FAILURE(start({}, VELMORA_SHOWCASE_BINARY, std::move(environment)));
        x->run("timeout 10 xdotool windowfocus --sync " + window);
    }
    // Held for `seconds`. A press and release in the same frame would leave the key up, so even a tap
    // lasts a few frames, and well under the half second that guards a toggle.
    void hold(const std::string& key, double seconds) {
        x->run("xdotool keydown " + key + " sleep " + std::to_string(seconds) + " keyup " + key);
    }
    void tap(const std::string& key) { hold(key, 0.2); }

    // Screenshots until one satisfies `wanted` or `limit` has passed; the last one taken.
    template <class Wanted>
    Picture shotWhen(Wanted wanted, Clock::duration limit = 20s) {
        Picture last;
        for (auto end = Clock::now() + limit; Clock::now() < end;) {
            if (std::optional<Picture> p = screenshot(); p && p->width == WIDTH && p->height == HEIGHT) {
                last = *p;
                if (wanted(last)) break;
            }
            std::this_thread::sleep_for(100ms);
        }
        return last;
    }
    // A screenshot once the picture has stopped changing where `region` looks.
    template <class Region>
    Picture settled(Region region) {
        std::optional<Spot> before;
        return shotWhen([&](const Picture& p) {
            const Spot now = region(p);
            const bool still = before && now.count == before->count && distance(now, *before) < 0.5;
            before = now;
            return still && now.count > 0;
        });
    }
};

// ---- the sound output ---------------------------------------------------------------------------

// The mixed output the disk driver has written: 16-bit stereo at 48 kHz.
class WrittenSound {
public:
    explicit WrittenSound(fs::path file) : file(std::move(file)) {}
    std::size_t frames() const {
        std::error_code e;
        const auto bytes = fs::file_size(file, e);
        return e ? 0 : static_cast<std::size_t>(bytes / 4);
    }
    // Frames [first, first + count) as interleaved samples.
    std::vector<std::int16_t> read(std::size_t first, std::size_t count) const {
        std::vector<std::int16_t> s(count * 2);
        std::ifstream in(file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(first * 4));
        in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
        s.resize(static_cast<std::size_t>(in.gcount()) / 2);
        return s;
    }
    // The last three tenths of a second written.
    std::vector<std::int16_t> latest() const {
        const std::size_t n = frames(), span = TONE_RATE * 3 / 10;
        return n < span ? std::vector<std::int16_t>{} : read(n - span, span);
    }

private:
    fs::path file;
};

double level(const std::vector<std::int16_t>& s, int tone) { return toneLevel(s, 0, TONE_HZ[tone]) + toneLevel(s, 1, TONE_HZ[tone]); }

// The tone's highest level in the tenths of a second written from frame `first` on.
double loudest(const WrittenSound& sound, std::size_t first, int tone) {
    double most = 0;
    for (std::size_t f = first; f + TONE_RATE / 10 <= sound.frames(); f += TONE_RATE / 10)
        most = std::max(most, level(sound.read(f, TONE_RATE / 10), tone));
    return most;
}

TEST_F(ShowcaseActionsTest, ExplosionPlaysTheDiscreteSoundBackgroundTogglesOffAndLocalRightIsOnTheRight) {
    writeSlotTones(directory / "resources" / "audio");
    const fs::path output = directory / "sound.raw";
    ASSERT_NO_FATAL_FAILURE(startShowcase({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", output.string()}}));
    const WrittenSound sound(output);

    // The continuous slots play from the start: the background equally in both ears, the right local
    // sound louder on the right.
    std::vector<std::int16_t> heard;
    for (auto end = Clock::now() + 30s; Clock::now() < end; std::this_thread::sleep_for(100ms)) {
        heard = sound.latest();
        if (level(heard, BACKGROUND_TONE) > 1000 && level(heard, RIGHT_TONE) > 100) break;
    }
    ASSERT_GT(level(heard, BACKGROUND_TONE), 1000) << "no background sound in " << sound.frames() << " frames";
    EXPECT_NEAR(toneLevel(heard, 0, TONE_HZ[BACKGROUND_TONE]), toneLevel(heard, 1, TONE_HZ[BACKGROUND_TONE]), 50);
    EXPECT_GT(toneLevel(heard, 1, TONE_HZ[RIGHT_TONE]), 2 * toneLevel(heard, 0, TONE_HZ[RIGHT_TONE]));
    EXPECT_LT(level(heard, DISCRETE_TONE), 100) << "the discrete sound before its key";

    // "Explosion Sound" (F4): the discrete tone is in what is written after the press.
    const std::size_t pressed = sound.frames();
    tap("F4");
    double explosion = 0;
    for (auto end = Clock::now() + 10s; Clock::now() < end && explosion < 1000; std::this_thread::sleep_for(100ms))
        explosion = loudest(sound, pressed, DISCRETE_TONE);
    EXPECT_GT(explosion, 1000) << "no discrete sound after F4";

    // "Toggle Background Sound" (F3): the background is gone, the other slots go on.
    tap("F3");
    for (auto end = Clock::now() + 10s; Clock::now() < end; std::this_thread::sleep_for(100ms)) {
        heard = sound.latest();
        if (level(heard, BACKGROUND_TONE) < 100) break;
    }
    EXPECT_LT(level(heard, BACKGROUND_TONE), 100) << "the background still sounds after F3";
    EXPECT_GT(level(heard, RIGHT_TONE), 100);

    escapeEndsItCleanly();
}

// The places of the showcase's world these checks look at, and its two cameras.
constexpr double FLYING_EYE[3] = {0, 6, -22}, FLYING_PITCH = 0.1;
constexpr double FIXED_EYE[3] = {2, 14, -26}, FIXED_TARGET[3] = {0, 2, 4};
constexpr double LEFT_BOX[3] = {-9, 1.5, 6}, FIRST_CLONE[3] = {9, 5, 6};

// Where the flying camera at its start shows a world point.
Spot fromTheStart(const double point[3]) {
    const double ahead[3] = {FLYING_EYE[0], FLYING_EYE[1] - std::sin(FLYING_PITCH), FLYING_EYE[2] + std::cos(FLYING_PITCH)};
    return projected(FLYING_EYE, ahead, point);
}

// The camera's position text: white glyphs in the heads-up panel's second line, right of its label.
Spot positionText(const Picture& p) { return centre(p, 654, 24, 790, 39, white); }
bool sameText(const Picture& a, const Picture& b) {
    for (int y = 24; y < 39; ++y)
        for (int x = 654; x < 790; ++x)
            if (white(at(a, x, y)) != white(at(b, x, y))) return false;
    return true;
}

TEST_F(ShowcaseActionsTest, CameraFliesForwardSelectCameraShowsTheFixedViewCloneAddsABoxDetachedChildStays) {
    ASSERT_NO_FATAL_FAILURE(startShowcase());
    // The child box, in the middle of the picture right of the top box (the sphere, also red, is far below).
    auto child = [](const Picture& p) { return centre(p, 330, 150, 560, 320, childOrange); };
    const Picture start = settled(child);
    const Spot home = child(start);
    ASSERT_GT(home.count, 100) << home;

    // "Clone Right Box" (U): a crate appears above the right box, where there was sky.
    const Spot clone = fromTheStart(FIRST_CLONE);
    auto crateBelowThePanel = [&](const Picture& p) {
        return centre(p, static_cast<int>(clone.x) - 20, 268, static_cast<int>(clone.x) + 20, static_cast<int>(clone.y) + 25, crateBrown);
    };
    EXPECT_EQ(crateBelowThePanel(start).count, 0);
    tap("u");
    Picture p = shotWhen([&](const Picture& q) { return crateBelowThePanel(q).count > 300; });
    EXPECT_GT(crateBelowThePanel(p).count, 300) << "no crate at " << clone;

    // "Spin Top Box" (Y) carries the child round; "Detach Child Box" (P) leaves it where it then is,
    // and spinning the top box again no longer moves it.
    hold("y", 0.5);
    p = settled(child);
    const Spot carried = child(p);
    EXPECT_GT(distance(carried, home), 5) << carried << " from " << home;
    tap("p");
    hold("y", 0.6);
    p = settled(child);
    EXPECT_LT(distance(child(p), carried), 2) << child(p) << " detached from " << carried;

    // "Move Camera Forward" (W): the position text changes, and stays put once the key is up.
    p = settled(positionText);
    const Picture before = p;
    hold("w", 1.0);
    p = settled(positionText);
    EXPECT_FALSE(sameText(before, p)) << "the camera's position text did not change";

    // "Select Camera" (X): the fixed camera's view, in which the left box is where its place projects.
    const Spot leftBox = projected(FIXED_EYE, FIXED_TARGET, LEFT_BOX);
    auto blue = [](const Picture& q) { return centre(q, 0, 0, WIDTH, HEIGHT, leftBoxBlue); };
    EXPECT_GT(distance(blue(p), leftBox), 60) << "the flying view already has the box at " << blue(p);
    tap("x");
    p = shotWhen([&](const Picture& q) { return blue(q).count > 300 && distance(blue(q), leftBox) < 25; });
    EXPECT_LT(distance(blue(p), leftBox), 25) << "left box at " << blue(p) << ", expected at " << leftBox;

    escapeEndsItCleanly();
}

}  // namespace
