/*
 * Places a fresh frame with a small function, runs one formatter on it and compares the text it
 * leaves in the caller's buffer. The table test covers truncation, axes shown times 100 and values
 * no int can hold; the other test covers a null frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "scene/Formatters.h"
#include "scene/Frame.h"
#include "scene/iObject.h"

namespace {

struct Case {
    const char* what;
    Formatter format;
    void (*place)(Frame&);
    const wchar_t* text;
};

// About a quarter turn, so the frame's z axis points straight down and its y axis along world z.
void gameCamera(Frame& f) {
    f.translate(0, 300, 0);
    f.rotatex(1.570795f);
}

}  // namespace

// Axis components are multiplied by 100, then cut: a turn of 0.5 about y gives a heading of
// (-0.479, 0, 0.877), shown as "-47, 0, 87".
TEST(Formatters, WriteTheTruncatedComponentsOfAPositionOrAnAxis) {
    const Case cases[] = {
        {"position truncates toward zero", positionText, [](Frame& f) { f.translate(12.7f, -0.9f, -3.2f); },
         L"12, 0, -3"},
        {"the game camera's position", positionText, gameCamera, L"0, 300, 0"},
        {"the game camera's heading", headingText, gameCamera, L"0, -100, 0"},
        {"z axis is the heading", zAxisText, gameCamera, L"0, -100, 0"},
        {"the game camera's up", yAxisText, gameCamera, L"0, 0, 100"},
        {"the game camera's right", xAxisText, gameCamera, L"100, 0, 0"},
        {"a scaled axis is not normalised", xAxisText, [](Frame& f) { f.scale(2.5f, 1, 1); }, L"250, 0, 0"},
        {"a turned heading", headingText, [](Frame& f) { f.rotatey(0.5f); }, L"-47, 0, 87"},
        {"beyond int stays at its end, NaN shows 0",
         positionText, [](Frame& f) { f.translate(3e9f, -1e6f, std::numeric_limits<float>::quiet_NaN()); },
         L"2147483647, -1000000, 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        c.place(f);
        // Filled beforehand, so a formatter that wrote nothing would show up.
        wchar_t buffer[256] = L"stale";
        const wchar_t* shown = c.format(buffer, &f);
        // Compares pointers: the result must be the caller's own buffer.
        EXPECT_EQ(shown, buffer);
        EXPECT_EQ(std::wstring(shown), c.text);
    }
}

TEST(Formatters, LeaveTheBufferAloneWithoutAFrame) {
    for (Formatter format : {positionText, headingText, xAxisText, yAxisText, zAxisText}) {
        wchar_t buffer[256] = L"untouched";
        EXPECT_EQ(format(buffer, nullptr), buffer);
        EXPECT_EQ(std::wstring(buffer), L"untouched");
    }
}
