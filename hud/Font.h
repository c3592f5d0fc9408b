#pragma once
// How a font turns a text's alignment and place into format flags and a pixel rectangle.
#include "platform/Graphics.h"

class iText;

// One horizontal (1 left, 2 right, 4 centre) and one vertical (8 top, 16 bottom, 32 middle) choice,
// the lowest set bit of each group winning; 0 means left and top. Gives the TextFormat flags.
unsigned fontFormat(unsigned alignment);

// The text's fractions of the client area times its size in pixels, each cut toward zero.
platform::PixelRect textRectangle(const iText& text, int width, int height);
