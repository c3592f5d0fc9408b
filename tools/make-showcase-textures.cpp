// Writes the showcase's textures into resources/textures (or the folder given):
//   showcaseSky.png    the sky box's faces: pale at the horizon (the top rows, which the side faces
//                      show at their bottom edge), deep blue overhead, with soft clouds that wrap
//                      around from the right edge to the left so neighbouring faces meet;
//   showcaseCrate.png  the right box's faces: a wooden crate, planks inside a frame with a brace;
//   showcaseFlare.png  the billboards: a six-pointed glow on pure black, the black transparent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>

#include "platform/services/image/GraphicsImage.h"
#include "platform/services/image/ImageWriting.h"

namespace {

using platform::RgbaImage;

RgbaImage blank(int w, int h) { return {w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)}; }

void put(RgbaImage& image, int x, int y, float r, float g, float b, float a = 1) {
    std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    p[0] = byte(r);
    p[1] = byte(g);
    p[2] = byte(b);
    p[3] = byte(a);
}

// A fixed pseudo-random value in 0..1 for a lattice point.
float lattice(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smoothly interpolated lattice noise that repeats every `period` cells across.
float noise(float x, float y, int period) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return lattice(((i % period) + period) % period, j); };
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

RgbaImage sky() {
    const int w = 256, h = 256;
    RgbaImage image = blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float up = static_cast<float>(y) / (h - 1);  // 0 at the horizon, 1 overhead
            float r = 0.80f - 0.55f * up, g = 0.87f - 0.42f * up, b = 0.97f - 0.22f * up;
            // Three octaves of wrapping noise; only the upper part of the range becomes cloud.
            float n = 0, weight = 0.5f;
            for (int octave = 0, cells = 4; octave < 3; ++octave, cells *= 2, weight *= 0.5f)
                n += weight * noise(x * cells / static_cast<float>(w), y * cells / static_cast<float>(h), cells);
            float cloud = std::clamp((n / 0.875f - 0.5f) * 2.5f, 0.0f, 1.0f) * (1 - 0.5f * up);
            put(image, x, y, r + (1 - r) * cloud, g + (1 - g) * cloud, b + (1 - b) * cloud);
        }
    return image;
}

RgbaImage crate() {
    const int w = 128, h = 128, border = 12, planks = 5;
    RgbaImage image = blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool frame = x < border || y < border || x >= w - border || y >= h - border;
            // The brace runs corner to corner across the planks, as wide as the frame.
            bool brace = !frame && std::abs(x - y) < border * 3 / 4;
            float grain = 0.06f * std::sin(static_cast<float>(frame || brace ? x + y : x) * 0.9f +
                                           4 * noise(x / 16.0f, y / 4.0f, 8));
            float shade = frame || brace ? 0.78f : 0.62f + 0.08f * static_cast<float>((y * planks / h) % 2);
            // A dark seam between planks and around frame and brace.
            bool seam = (!frame && !brace && (y * planks) % h < planks) ||
                        (x == border || y == border || x == w - border - 1 || y == h - border - 1) ||
                        (!frame && std::abs(std::abs(x - y) - border * 3 / 4) < 1);
            float k = seam ? 0.35f : shade + grain;
            put(image, x, y, 0.78f * k, 0.55f * k, 0.30f * k);
        }
    return image;
}

RgbaImage flare() {
    const int size = 64;
    RgbaImage image = blank(size, size);  // all transparent black
    const float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x - c) / c, dy = (y - c) / c;
            float r = std::hypot(dx, dy), angle = std::atan2(dy, dx);
            // A round core with six rays that thin out toward their tips.
            float rays = std::pow(std::abs(std::cos(3 * angle)), 8.0f);
            float reach = 0.45f + 0.55f * rays;
            float glow = std::clamp(1 - r / reach, 0.0f, 1.0f);
            glow = glow * glow * (3 - 2 * glow);
            if (glow <= 0) continue;  // stays pure black, see-through
            put(image, x, y, 1, 0.85f + 0.15f * glow, 0.35f + 0.65f * glow * glow, std::min(1.0f, 1.6f * glow));
        }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "resources/textures";
    const std::pair<const char*, RgbaImage> files[] = {
        {"showcaseSky.png", sky()}, {"showcaseCrate.png", crate()}, {"showcaseFlare.png", flare()}};
    for (const auto& [name, image] : files) {
        const std::string path = folder + "/" + name;
        if (const std::string failure = platform::writeImageFile(path.c_str(), image); !failure.empty()) {
            std::fprintf(stderr, "make-showcase-textures: cannot write %s: %s\n", path.c_str(), failure.c_str());
            return 1;
        }
        std::printf("%s: %d x %d\n", path.c_str(), image.width, image.height);
    }
    return 0;
}
