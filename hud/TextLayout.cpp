/*
 * Works in two passes: the first splits the text into lines and adds up their widths, the second
 * gives each character its pen position and baseline. Widths and the number of lines must be known
 * first, because right, centred, bottom and middle placement start from them.
 */
#include "hud/TextLayout.h"

namespace {

// The range excludes last, so the newline belongs to no line.
struct Line {
    size_t first, last;  // range of characters in the text
    int width;
};

// Leaving out control characters drops the '\r' of "\r\n".
bool takesRoom(char32_t c) { return c >= 0x20 && c != 0x7F; }

}  // namespace

std::vector<PlacedCharacter> layoutText(const wchar_t* text, int count, const platform::PixelRect& rect,
                                        unsigned format, const platform::FaceMetrics& metrics,
                                        const std::function<int(char32_t)>& advance) {
    std::vector<PlacedCharacter> placed;
    if (!text) return placed;
    size_t length = 0;
    if (count < 0) {
        while (text[length]) ++length;
    } else {
        length = static_cast<size_t>(count);
    }

    std::vector<Line> lines;
    Line line{0, 0, 0};
    for (size_t i = 0; i < length; ++i) {
        const char32_t c = static_cast<char32_t>(text[i]);
        if (c == U'\n') {
            line.last = i;
            lines.push_back(line);
            line = Line{i + 1, i + 1, 0};
        } else if (takesRoom(c)) {
            line.width += advance(c);
        }
    }
    line.last = length;
    // The last line is added even when empty, so "a\n" counts as two lines and an empty text as
    // one.
    lines.push_back(line);

    const int lineHeight = metrics.lineHeight();
    const int blockHeight = lineHeight * static_cast<int>(lines.size());
    int y = rect.top;
    if (format & formatBottom)
        y = rect.bottom - blockHeight;
    else if (format & formatMiddle)
        y = rect.top + (rect.bottom - rect.top - blockHeight) / 2;

    for (const Line& l : lines) {
        int x = rect.left;
        if (format & formatRight)
            x = rect.right - l.width;
        else if (format & formatCentre)
            x = rect.left + (rect.right - rect.left - l.width) / 2;
        const int baseline = y + metrics.ascent;
        for (size_t i = l.first; i < l.last; ++i) {
            const char32_t c = static_cast<char32_t>(text[i]);
            if (!takesRoom(c)) continue;
            placed.push_back({c, x, baseline});
            // The advance must match the one summed in the first pass, or right-aligned and
            // centred lines miss their edges.
            x += advance(c);
        }
        y += lineHeight;
    }
    return placed;
}
