#pragma once
// Where each character of a text goes in a pixel rectangle, given the format flags.
#include <functional>
#include <vector>

#include "platform/Graphics.h"
#include "platform/TextRaster.h"

// Format flags: one horizontal and one vertical placement; 0 is left and top.
enum TextFormat : unsigned {
    formatLeft = 0, formatCentre = 1, formatRight = 2,
    formatTop = 0, formatMiddle = 4, formatBottom = 8,
};

struct PlacedCharacter {
    char32_t character;
    int penX;      // pen position on the line
    int baseline;  // the line's baseline
};

// Lines end at '\n' ("\r\n" too); other control characters take no room. Each line is placed
// horizontally in the rectangle and the block of lines vertically, one line height apart; text
// wider or taller than the rectangle overhangs it evenly (centre), to the left (right) or below.
// count < 0 takes the whole zero-terminated text.
std::vector<PlacedCharacter> layoutText(const wchar_t* text, int count, const platform::PixelRect& rect,
                                        unsigned format, const platform::FaceMetrics& metrics,
                                        const std::function<int(char32_t)>& advance);
