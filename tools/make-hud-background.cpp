// Writes resources/textures/hudBackground.bmp: the heads-up display's backing panel. A near-black
// blue-grey panel with a lighter one-pixel frame and slightly rounded corners; the corners outside the
// rounding are pure black, which the texture loader turns transparent.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/services/image/GraphicsImage.h"
#include "platform/services/image/ImageWriting.h"

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : "resources/textures/hudBackground.bmp";
    const int w = 256, h = 256, radius = 12;
    platform::RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rectangle's inner corner circle.
            int cx = x < radius ? radius - x : x >= w - radius ? x - (w - radius - 1) : 0;
            int cy = y < radius ? radius - y : y >= h - radius ? y - (h - radius - 1) : 0;
            float d = std::sqrt(static_cast<float>(cx * cx + cy * cy));
            std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[3] = 255;
            if (d > radius) continue;  // outside: pure black, see-through
            bool frame = d > radius - 1.5f || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // A faint vertical shading keeps the panel from looking flat; near black, so that white
            // text over it reads at 4.5:1 whatever lies behind the translucent panel.
            int shade = 16 - y * 6 / h;
            p[0] = static_cast<std::uint8_t>(frame ? 96 : shade);
            p[1] = static_cast<std::uint8_t>(frame ? 104 : shade + 4);
            p[2] = static_cast<std::uint8_t>(frame ? 128 : shade + 14);
        }
    if (const std::string failure = platform::writeImageFile(path.c_str(), image); !failure.empty()) {
        std::fprintf(stderr, "make-hud-background: cannot write %s: %s\n", path.c_str(), failure.c_str());
        return 1;
    }
    std::printf("%s: %d x %d\n", path.c_str(), w, h);
    return 0;
}
