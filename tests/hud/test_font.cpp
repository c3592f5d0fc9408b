// Fonts on the headless device: format flags, the pixel rectangle, when the device font is made and
// given up, what is reported, and where the glyph sprites land.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "HeadlessDisplay.h"
#include "HudTesting.h"
#include "hud/Font.h"
#include "hud/iFont.h"

using namespace hudtest;
using platform::NullTextRaster;
using testing::ElementsAre;

namespace {

// A text that places itself directly in client-area fractions.
class PlainText final : public iText {
public:
    // The string is kept as a pointer, not copied, so it must outlive the text; the tests pass
    // literals or null.
    PlainText(float l, float t, float r, float b, unsigned alignment, const wchar_t* s)
        : l(l), t(t), r(r), b(b), align(alignment), string(s) {}
    iText* clone() const override { return nullptr; }
    void restore() override {}
    void set(const wchar_t* s) override { string = s; }
    float left() const override { return l; }
    float top() const override { return t; }
    float right() const override { return r; }
    float bottom() const override { return b; }
    const wchar_t* text() const override { return string; }
    void draw() override {}
    unsigned alignment() const override { return align; }
    void suspend() override {}
    void release() override {}
    void Delete() override {}

    float l, t, r, b;
    unsigned align;
    const wchar_t* string;
};

TEST(FontFormat, OneHorizontalAndOneVerticalChoiceFirstBitWins) {
    struct Case {
        unsigned alignment, format;
    };
    // The horizontal bits are 1, 2 and 4, the vertical ones 8, 16 and 32, and the lowest set bit
    // of each group decides. 6 | 48 sets 2, 4, 16 and 32, so 2 gives 2 and 16 gives 8, together
    // 10. A bit outside both groups, such as 64, adds nothing.
    for (Case c : {Case{0, 0}, Case{1 | 8, 0}, Case{2 | 16, 10}, Case{3, 0}, Case{4 | 32, 5}, Case{2, 2},
                   Case{4, 1}, Case{16, 8}, Case{32, 4}, Case{6 | 48, 10}, Case{64, 0}})
        EXPECT_EQ(fontFormat(c.alignment), c.format) << "alignment " << c.alignment;
}

TEST(FontRectangle, FractionsOfTheDisplayCutTowardZero) {
    // 0.2659 * 800 is 212.72 and 0.0529 * 600 is 31.74, cut to 212 and 31. 0.01f lies slightly
    // below 0.01, so the left edge comes to 8 only when the product is rounded to float; cut from
    // a double it would be 7.
    PlainText t(0.01f, 0.01f, 0.2659f, 0.0529f, 0, nullptr);
    const platform::PixelRect r = textRectangle(t, 800, 600);
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 212);
    EXPECT_EQ(r.bottom, 31);
    PlainText edge(0.72f + 0.27f * 0.99f, 0.999f, 0.9999f, 1.0f, 0, nullptr);
    const platform::PixelRect e = textRectangle(edge, 1024, 768);
    EXPECT_EQ(e.left, 1010);  // 1010.99...
    EXPECT_EQ(e.top, 767);
    EXPECT_EQ(e.right, 1023);
    EXPECT_EQ(e.bottom, 768);
}

class FontTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(headless.ready());
        font = CreateFont();
    }
    void TearDown() override {
        if (font) font->Delete();
    }

    static platform::NullGraphicsState& graphics() { return HeadlessDisplay::graphics(); }
    static const std::vector<platform::NullSprite>& drawn() { return HeadlessDisplay::drawn(); }
    static std::vector<std::pair<int, int>> corners() { return HeadlessDisplay::corners(); }

    ScratchDirectory scratch;
    HeadlessDisplay headless;  // 800 x 600
    // These two references point into headless, so they must be declared after it.
    SizedDisplay& display = headless.display;
    NullTextRaster& raster = headless.raster;
    iFont* font = nullptr;
    // the rectangle (8, 6, 212, 31) on 800 x 600
    PlainText text{0.01f, 0.01f, 0.2659f, 0.0529f, 0, L"AB"};
};

// The device font is requested by the first draw, not by CreateFont, and a null string does not
// put it off. restore() shows the difference: false before that draw, true after it.
TEST_F(FontTest, FirstDrawMakesTheDeviceFontEvenWithoutAString) {
    EXPECT_FALSE(font->restore()) << "nothing to restore before the first draw";
    text.string = nullptr;
    font->draw(&text);
    ASSERT_EQ(raster.requests.size(), 1u);
    EXPECT_EQ(raster.requests[0].family, "ARIAL");
    EXPECT_EQ(raster.requests[0].height, 15);
    EXPECT_EQ(raster.requests[0].weight, 400);
    EXPECT_FALSE(raster.requests[0].italic);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(font->restore());

    font->draw(&text);
    EXPECT_EQ(raster.requests.size(), 1u) << "made once";
    EXPECT_TRUE(ScratchDirectory::errors().empty());
}

TEST_F(FontTest, EachGlyphIsAWhiteSpriteFromOneAtlas) {
    font->draw(&text);
    // pen at the left edge, baseline one ascent (11) below the top; blocks stand 1 right of the pen
    EXPECT_THAT(corners(), ElementsAre(std::pair{9, 8}, std::pair{16, 8}));
    ASSERT_EQ(drawn().size(), 2u);
    for (const auto& s : drawn()) {
        EXPECT_EQ(s.tint, 0xFFFFFFFFu);
        EXPECT_FALSE(s.whole);
        EXPECT_EQ(s.source.right - s.source.left, NullTextRaster::blockWidth);
        EXPECT_EQ(s.source.bottom - s.source.top, NullTextRaster::blockHeight);
        EXPECT_EQ(s.texture, drawn()[0].texture);
    }
    // a repeated character comes from the same place in the atlas
    graphics().sprites.clear();
    text.string = L"AA";
    font->draw(&text);
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(drawn()[0].source.left, drawn()[1].source.left);
    EXPECT_EQ(graphics().count(platform::GraphicsOperation::createTexture), 1);
}

struct Aligned {
    unsigned alignment;
    int x, y;  // the first glyph's corner
};

// Found by GoogleTest through its argument type, so a failing case prints in words instead of raw
// bytes.
void PrintTo(const Aligned& a, std::ostream* os) {
    *os << "alignment " << a.alignment << " puts the first glyph at (" << a.x << ", " << a.y << ")";
}

class FontAlignment : public FontTest, public testing::WithParamInterface<Aligned> {};

// "AB" is 14 wide and a line is 15 high, in (8, 6, 212, 31).
TEST_P(FontAlignment, PlacesTheTextByTheAlignmentOfTheText) {
    // Has to be set before the first draw, because the font keeps the alignment it is made with.
    text.align = GetParam().alignment;
    font->draw(&text);
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(corners()[0], std::pair(GetParam().x, GetParam().y));
}

// Right and bottom: 212 - 14 + 1 = 199 and 31 - 15 + 2 = 18, as a block stands 1 right of the pen
// and 2 below the top of the line. Centred: 8 + (204 - 14) / 2 + 1 = 104 and 6 + (25 - 15) / 2 + 2
// = 13. For 3 the left bit wins over the right one.
INSTANTIATE_TEST_SUITE_P(Alignments, FontAlignment,
                         testing::Values(Aligned{0, 9, 8}, Aligned{1 | 8, 9, 8}, Aligned{2 | 16, 199, 18},
                                         Aligned{4 | 32, 104, 13}, Aligned{3, 9, 8}, Aligned{2, 199, 8}));

TEST_F(FontTest, KeepsTheAlignmentItWasMadeWithUntilReleased) {
    font->draw(&text);
    text.align = 2;
    graphics().sprites.clear();
    font->draw(&text);
    // Still at the left edge, although the text now asks for the right; only release() makes the
    // font take up the new alignment.
    EXPECT_EQ(corners()[0].first, 9);
    font->release();
    graphics().sprites.clear();
    font->draw(&text);
    EXPECT_EQ(corners()[0].first, 199);
}

TEST_F(FontTest, DrawsOnlyInsideTheRectangle) {
    // Divisions by powers of two are exact in binary, so cutting to whole pixels cannot lose one
    // here. The assignment reuses the published display object.
    display = SizedDisplay(256, 128);  // fractions of n / 256 and n / 128 give whole pixels
    text = PlainText(12 / 256.0f, 10 / 128.0f, 30 / 256.0f, 20 / 128.0f, 0, L"ABCD");  // (12, 10, 30, 20)
    font->draw(&text);
    // blocks at 13, 20, 27 (cut to 3 wide) and 34 (outside); 9 high from 12, cut at 20
    ASSERT_EQ(drawn().size(), 3u);
    for (const auto& s : drawn()) {
        const int x = static_cast<int>(s.position.x), y = static_cast<int>(s.position.y);
        EXPECT_GE(x, 12);
        EXPECT_GE(y, 10);
        EXPECT_LE(x + s.source.right - s.source.left, 30);
        EXPECT_LE(y + s.source.bottom - s.source.top, 20);
        // Rows 12 to 20 of a block 9 high, less the one row that falls below the bottom edge at
        // 20.
        EXPECT_EQ(s.source.bottom - s.source.top, 8);
    }
    EXPECT_EQ(drawn()[2].source.right - drawn()[2].source.left, 3);
}

TEST_F(FontTest, ACutAtTheLeftOrTopStartsFurtherIntoTheGlyph) {
    display = SizedDisplay(256, 128);
    // (12, 10, 30, 15), right and bottom: "CCCCC" is 35 wide, so its pen starts at -5 and the
    // blocks stand at -4, 3, 10, 17, 24, rows 2 to 10 with the baseline at 11
    text = PlainText(12 / 256.0f, 10 / 128.0f, 30 / 256.0f, 15 / 128.0f, 2 | 16, L"CCCCC");
    font->draw(&text);
    // The blocks at -4 and 3 end left of the rectangle and are dropped; those at 10, 17 and 24
    // remain.
    ASSERT_EQ(drawn().size(), 3u);
    const auto& cut = drawn().front();
    const auto& whole = drawn().back();
    EXPECT_EQ(static_cast<int>(cut.position.x), 12);
    EXPECT_EQ(static_cast<int>(cut.position.y), 10);
    EXPECT_EQ(static_cast<int>(whole.position.x), 24);
    // The block at 10 loses 2 columns to the edge at 12, so its position and its source both move
    // by 2 while the right end of the source stays. All glyphs are the same letter, so the uncut
    // one shows where the source normally starts.
    EXPECT_EQ(cut.source.left - whole.source.left, 2);
    EXPECT_EQ(cut.source.right, whole.source.right);
    // Of rows 2 to 10 only row 10 lies inside the rectangle, which starts at 10.
    for (const auto& s : drawn()) EXPECT_EQ(s.source.bottom - s.source.top, 1);
}

TEST_F(FontTest, SuspendGivesUpTheAtlasTextureAndTheNextDrawMakesItAgain) {
    font->draw(&text);
    EXPECT_EQ(graphics().texturesAlive, 1);
    font->suspend();
    EXPECT_EQ(graphics().texturesAlive, 0);
    EXPECT_TRUE(font->restore());
    EXPECT_EQ(graphics().texturesAlive, 1);
    font->suspend();

    graphics().sprites.clear();
    font->draw(&text);
    EXPECT_EQ(drawn().size(), 2u);
    EXPECT_EQ(graphics().texturesAlive, 1);
    EXPECT_EQ(raster.requests.size(), 1u) << "the face outlives a lost device";

    font->suspend();
    graphics().fail(platform::GraphicsOperation::createTexture);
    EXPECT_FALSE(font->restore());
}

// Unlike suspend(), release() gives up the face as well: restore() fails afterwards and the next
// draw sends a second request to the raster.
TEST_F(FontTest, ReleaseThenDrawMakesTheDeviceFontAgain) {
    font->draw(&text);
    font->release();
    EXPECT_EQ(graphics().texturesAlive, 0);
    EXPECT_FALSE(font->restore());

    graphics().sprites.clear();
    font->draw(&text);
    EXPECT_EQ(raster.requests.size(), 2u);
    EXPECT_EQ(drawn().size(), 2u);
    EXPECT_TRUE(ScratchDirectory::errors().empty());
}

// Tried again at every draw, but reported once per device set-up: a failure that repeats every frame
// would otherwise fill the log.
TEST_F(FontTest, FailsToMakeTheFontWithoutADeviceOrAFaceTriesAgainAtEveryDrawAndReportsOncePerSetUp) {
    const std::string message = "Font::10 Failed to create the font object";
    publishDevice(nullptr, headless.device.spriteBatch.get());
    for (int frame = 0; frame < 100; ++frame) font->draw(&text);
    EXPECT_THAT(ScratchDirectory::errors(), ElementsAre(message));
    EXPECT_TRUE(drawn().empty());
    EXPECT_FALSE(font->restore());

    // The device is lost and comes back: one more report.
    font->suspend();
    font->draw(&text);
    font->draw(&text);
    EXPECT_EQ(ScratchDirectory::errors().size(), 2u);

    // A new device without a usable face: one more.
    font->release();
    publishDevice(headless.device.device.get(), headless.device.spriteBatch.get());
    raster.failOpen = true;
    font->draw(&text);
    platform::useTextRaster(nullptr);
    font->draw(&text);
    EXPECT_EQ(ScratchDirectory::errors().size(), 3u);

    platform::useTextRaster(&raster);
    raster.failOpen = false;
    font->draw(&text);
    EXPECT_EQ(ScratchDirectory::errors().size(), 3u);
    EXPECT_EQ(drawn().size(), 2u);

    // Once made, a later failure is news again.
    font->release();
    raster.failOpen = true;
    font->draw(&text);
    EXPECT_EQ(ScratchDirectory::errors().size(), 4u);
}

TEST_F(FontTest, WithoutASpriteBatchTheFontIsMadeButNothingDrawn) {
    publishDevice(headless.device.device.get(), nullptr);
    font->draw(&text);
    EXPECT_EQ(raster.requests.size(), 1u);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(ScratchDirectory::errors().empty());
}

// A copy takes over no device font, so its restore() fails until its own first draw, even though
// the original is ready.
TEST_F(FontTest, CloneStartsWithoutADeviceFont) {
    font->draw(&text);
    iFont* copy = font->clone();
    EXPECT_FALSE(copy->restore());
    copy->draw(&text);
    EXPECT_EQ(raster.requests.size(), 1u) << "the face the first font opened serves the copy too";
    EXPECT_TRUE(copy->restore());
    // The fixture deletes only its own font, so the copy has to go here.
    copy->Delete();
}

}  // namespace
