#include <gtest/gtest.h>

#include "platform/services/text/WideText.h"

namespace {

TEST(WideText, RoundTripsEveryPlane) {
    const std::wstring text = L"ascii \u00e9\u4e2d \U0001F600 end";
    EXPECT_EQ(platform::narrow(text), "ascii \xC3\xA9\xE4\xB8\xAD \xF0\x9F\x98\x80 end");
    EXPECT_EQ(platform::widen(platform::narrow(text)), text);
    EXPECT_EQ(platform::narrow(L""), "");
}

TEST(WideText, WhatHasNoFormBecomesTheReplacementCharacter) {
    std::wstring lone = L"a";
    lone += static_cast<wchar_t>(0xD800);
    lone += L"b";
    EXPECT_EQ(platform::narrow(lone), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(platform::widen("a\xFF" "b"), L"a\uFFFDb");
    // The sequence lacks its third byte; the two present give one replacement together, not one
    // each.
    EXPECT_EQ(platform::widen("cut \xE4\xB8"), L"cut \uFFFD");
}

TEST(WideText, LongTextIsConvertedWhole) {
    std::wstring text(5000, L'\u00e9');
    std::string utf8 = platform::narrow(text);
    // U+00E9 takes two bytes in UTF-8, hence 10000.
    EXPECT_EQ(utf8.size(), 10000u);
    EXPECT_EQ(platform::widen(utf8), text);
}

}  // namespace
