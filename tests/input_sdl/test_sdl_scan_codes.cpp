// SDL's scan codes as the set-1 codes the keyboard reads: every key the system tracks, named as SDL
// names it, and what the keyboard makes of the code.
#include <gtest/gtest.h>

#include <SDL.h>

#include "input/ScanCodes.h"
#include "platform/sdl/SdlScanCodes.h"

namespace {

// One row follows a key through both conversions: from SDL's code to the set-1 code, and from
// there to the key number. SDL's Up, for example, becomes 0xC8 and then key 50.
struct Key {
    SDL_Scancode sdl;
    std::uint32_t setOne;
    // Numbers start at 0, which is the letter A and not a mark for "no key". They run to 79 in
    // table order, leaving out 77, the number of "_".
    int key;  // the system's key number
};

// The 80 tracked keys but "_", which has a key of its own only on keyboards SDL has no code for.
constexpr Key trackedKeys[] = {
    {SDL_SCANCODE_A, 0x1E, 0},   {SDL_SCANCODE_B, 0x30, 1},   {SDL_SCANCODE_C, 0x2E, 2},
    {SDL_SCANCODE_D, 0x20, 3},   {SDL_SCANCODE_E, 0x12, 4},   {SDL_SCANCODE_F, 0x21, 5},
    {SDL_SCANCODE_G, 0x22, 6},   {SDL_SCANCODE_H, 0x23, 7},   {SDL_SCANCODE_I, 0x17, 8},
    {SDL_SCANCODE_J, 0x24, 9},   {SDL_SCANCODE_K, 0x25, 10},  {SDL_SCANCODE_L, 0x26, 11},
    {SDL_SCANCODE_M, 0x32, 12},  {SDL_SCANCODE_N, 0x31, 13},  {SDL_SCANCODE_O, 0x18, 14},
    {SDL_SCANCODE_P, 0x19, 15},  {SDL_SCANCODE_Q, 0x10, 16},  {SDL_SCANCODE_R, 0x13, 17},
    {SDL_SCANCODE_S, 0x1F, 18},  {SDL_SCANCODE_T, 0x14, 19},  {SDL_SCANCODE_U, 0x16, 20},
    {SDL_SCANCODE_V, 0x2F, 21},  {SDL_SCANCODE_W, 0x11, 22},  {SDL_SCANCODE_X, 0x2D, 23},
    {SDL_SCANCODE_Y, 0x15, 24},  {SDL_SCANCODE_Z, 0x2C, 25},
    {SDL_SCANCODE_1, 0x02, 26},  {SDL_SCANCODE_2, 0x03, 27},  {SDL_SCANCODE_3, 0x04, 28},
    {SDL_SCANCODE_4, 0x05, 29},  {SDL_SCANCODE_5, 0x06, 30},  {SDL_SCANCODE_6, 0x07, 31},
    {SDL_SCANCODE_7, 0x08, 32},  {SDL_SCANCODE_8, 0x09, 33},  {SDL_SCANCODE_9, 0x0A, 34},
    {SDL_SCANCODE_0, 0x0B, 35},
    {SDL_SCANCODE_F1, 0x3B, 36}, {SDL_SCANCODE_F2, 0x3C, 37}, {SDL_SCANCODE_F3, 0x3D, 38},
    {SDL_SCANCODE_F4, 0x3E, 39}, {SDL_SCANCODE_F5, 0x3F, 40}, {SDL_SCANCODE_F6, 0x40, 41},
    {SDL_SCANCODE_F7, 0x41, 42}, {SDL_SCANCODE_F8, 0x42, 43}, {SDL_SCANCODE_F9, 0x43, 44},
    {SDL_SCANCODE_F10, 0x44, 45}, {SDL_SCANCODE_F11, 0x57, 46}, {SDL_SCANCODE_F12, 0x58, 47},
    {SDL_SCANCODE_SPACE, 0x39, 48}, {SDL_SCANCODE_RETURN, 0x1C, 49},
    {SDL_SCANCODE_UP, 0xC8, 50},  {SDL_SCANCODE_DOWN, 0xD0, 51},
    {SDL_SCANCODE_PAGEUP, 0xC9, 52}, {SDL_SCANCODE_PAGEDOWN, 0xD1, 53},
    {SDL_SCANCODE_LEFT, 0xCB, 54}, {SDL_SCANCODE_RIGHT, 0xCD, 55},
    {SDL_SCANCODE_KP_1, 0x4F, 56}, {SDL_SCANCODE_KP_2, 0x50, 57}, {SDL_SCANCODE_KP_3, 0x51, 58},
    {SDL_SCANCODE_KP_4, 0x4B, 59}, {SDL_SCANCODE_KP_5, 0x4C, 60}, {SDL_SCANCODE_KP_6, 0x4D, 61},
    {SDL_SCANCODE_KP_7, 0x47, 62}, {SDL_SCANCODE_KP_8, 0x48, 63}, {SDL_SCANCODE_KP_9, 0x49, 64},
    {SDL_SCANCODE_ESCAPE, 0x01, 65}, {SDL_SCANCODE_SEMICOLON, 0x27, 66},
    {SDL_SCANCODE_APOSTROPHE, 0x28, 67}, {SDL_SCANCODE_LEFTBRACKET, 0x1A, 68},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 69}, {SDL_SCANCODE_BACKSLASH, 0x2B, 70},
    {SDL_SCANCODE_COMMA, 0x33, 71}, {SDL_SCANCODE_PERIOD, 0x34, 72}, {SDL_SCANCODE_SLASH, 0x35, 73},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, 74}, {SDL_SCANCODE_GRAVE, 0x29, 75},
    {SDL_SCANCODE_MINUS, 0x0C, 76}, {SDL_SCANCODE_EQUALS, 0x0D, 78}, {SDL_SCANCODE_KP_PLUS, 0x4E, 79},
};

TEST(SdlScanCodes, EveryTrackedKeyBecomesItsSetOneCodeAndThatCodeItsKey) {
    // The array takes its size from its rows, so a row lost in an edit would simply not be tested;
    // this count catches that. It is the 80 tracked keys less the one left out.
    EXPECT_EQ(std::size(trackedKeys), 79u);
    for (const Key& k : trackedKeys) {
        // Puts SDL's name for the key into any failure of this round, since the numbers alone
        // would be hard to trace back to a row.
        SCOPED_TRACE(SDL_GetScancodeName(k.sdl));
        EXPECT_EQ(platform::setOneCode(k.sdl), k.setOne);
        // Feeds in the code setOneCode returned, not the one from the table, so the two
        // conversions are tested as they are used together. If the first check fails, this one
        // will usually fail as well.
        EXPECT_EQ(keyNumber(platform::setOneCode(k.sdl)), k.key);
    }
}

// The result 0 stands for "no set-1 code". It cannot be confused with a real key, because the
// lowest code in the table above is Escape's 0x01.
TEST(SdlScanCodes, KeysSetOneHasNoCodeForAreZeroAndCodesOutOfRangeToo) {
    for (SDL_Scancode code : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_AUDIOPLAY, SDL_SCANCODE_INTERNATIONAL1})
        EXPECT_EQ(platform::setOneCode(code), 0u) << SDL_GetScancodeName(code);
    // SDL_NUM_SCANCODES is one past the last valid code and -1 lies below the first, so the two
    // lines cover both ends of the range. Neither names a real key, yet both must give 0 like any
    // other key without a code.
    EXPECT_EQ(platform::setOneCode(SDL_NUM_SCANCODES), 0u);
    EXPECT_EQ(platform::setOneCode(static_cast<SDL_Scancode>(-1)), 0u);
}

}  // namespace
