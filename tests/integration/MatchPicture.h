#pragma once
// What a picture of the match shows: the stones on the board, square by square, and the heads-up
// panel's texts; the pictures come from the window (screenshots) or from the program's --screenshot.
#include <array>
#include <cmath>
#include <utility>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramUnderX.h"
#include "platform/services/image/GraphicsImage.h"

namespace apptest {

// The shades the stones show: the top of a box lit by the design's light from above (measured once on
// the real backend: red (255, 0..5, 41..46), green (0..4, 255, 41..46) in the middle rows; the
// highlight of the light lifts the other channels on the rows farthest up).
inline bool redStone(int r, int g, int b) { return r >= 230 && g <= 90 && b >= 20 && b <= 130; }
inline bool greenStone(int r, int g, int b) { return g >= 230 && r <= 90 && b >= 20 && b <= 130; }
inline bool white(int r, int g, int b) { return r >= 240 && g >= 240 && b >= 240; }

// What a screenshot shows: stone pixels on the board, and white pixels inside and outside the heads-up
// panel (left 0.72, top 0.01, width 0.27, height 0.43 of the 800 x 600 client area: 576..792, 6..264).
struct Census {
    int red = 0, green = 0, whiteInPanel = 0, whiteElsewhere = 0, stoneInPanel = 0;

    explicit Census(const Picture& p) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const auto* c = reinterpret_cast<const unsigned char*>(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]);
                const bool panel = x >= 576 && x < 792 && y >= 6 && y < 264;
                const bool stone = redStone(c[0], c[1], c[2]) || greenStone(c[0], c[1], c[2]);
                red += redStone(c[0], c[1], c[2]);
                green += greenStone(c[0], c[1], c[2]);
                (panel ? whiteInPanel : whiteElsewhere) += white(c[0], c[1], c[2]);
                stoneInPanel += panel && stone;
            }
    }
    // A stone's top covers about 28 x 28 pixels; one of each colour at least, and the texts.
    bool showsTheMatch() const { return red >= 500 && green >= 500 && whiteInPanel >= 300; }
};

inline std::ostream& operator<<(std::ostream& os, const Census& c) {
    return os << "red " << c.red << ", green " << c.green << ", white in the panel " << c.whiteInPanel
              << ", white elsewhere " << c.whiteElsewhere << ", stone colours in the panel " << c.stoneInPanel;
}

// A PNG as the program's --screenshot writes it; nothing when it cannot be read.
inline std::optional<Picture> readPng(const fs::path& path) {
    platform::RgbaImage image;
    if (!platform::loadImageFile(path.c_str(), 0, 0, 0, 0, image)) return {};
    Picture picture{image.width, image.height, {}};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        picture.rgb.append(reinterpret_cast<const char*>(&image.pixels[i]), 3);
    return picture;
}

// The stones of a board, row by row: +1 the first player's, -1 the second's, 0 none.
using Stones = std::array<int, 225>;

inline int count(const Stones& stones) {
    int n = 0;
    for (int s : stones) n += s != 0;
    return n;
}

inline std::string drawn(const Stones& stones) {
    std::string text;
    for (int i = 0; i < 225; ++i) text += std::string(stones[i] > 0 ? "x" : stones[i] < 0 ? "o" : ".") + (i % 15 == 14 ? "\n" : "");
    return text;
}

// Where the middle of square (row, col) is drawn in the 800 x 600 client area. The camera looks
// straight down from 300 above the board's plane at stone tops 352.5 below it, with a field of view of
// 0.9 over the 600 rows; a stone at (row, col) lies at x = col 20 - 200, z = 140 - row 20.
inline std::pair<long, long> pixelOf(int row, int col) {
    const double pixelsPerUnit = 300.0 / std::tan(0.45) / 352.5;
    return {std::lround(400 + pixelsPerUnit * (col * 20 - 200)), std::lround(300 - pixelsPerUnit * (140 - row * 20))};
}

// The stones an 800 x 600 picture of the board shows, read at the middle of each square.
inline Stones stonesIn(const Picture& p) {
    Stones stones{};
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col) {
            const auto [x, y] = pixelOf(row, col);
            const auto* c = reinterpret_cast<const unsigned char*>(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]);
            stones[row * 15 + col] = redStone(c[0], c[1], c[2]) ? 1 : greenStone(c[0], c[1], c[2]) ? -1 : 0;
        }
    return stones;
}

// The last board velmora-match draws with these arguments.
inline Stones toolBoard(const std::string& arguments) {
    Stones stones{};
    std::string command = std::string(VELMORA_MATCH_PATH) + " " + arguments;
    std::vector<std::string> rows;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string cells;
            for (const char* c = line; *c; ++c)
                if (*c == 'x' || *c == 'o' || *c == '.') cells += *c;
            if (cells.size() == 15) rows.push_back(cells);
        }
        pclose(pipe);
    }
    if (rows.size() < 15) return stones;
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col) {
            char c = rows[rows.size() - 15 + row][col];
            stones[row * 15 + col] = c == 'x' ? 1 : c == 'o' ? -1 : 0;
        }
    return stones;
}

// The last board velmora-match --seed N --board draws: the match's end.
inline Stones toolStones(long long seed) { return toolBoard("--board --seed " + std::to_string(seed)); }

}  // namespace apptest
