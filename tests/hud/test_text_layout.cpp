// Where characters land in a rectangle, and how the glyph atlas keeps them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "hud/GlyphAtlas.h"
#include "hud/TextLayout.h"

using testing::ElementsAre;

namespace {

// Every character advances 10 pixels, a space 4; ascent 11, descent 4: lines 15 apart.
int advanceOf(char32_t c) { return c == U' ' ? 4 : 10; }
platform::FaceMetrics metrics() {
    platform::FaceMetrics m;
    m.ascent = 11;
    m.descent = 4;
    return m;
}
const platform::PixelRect box{100, 50, 200, 110};  // 100 wide, 60 high

struct Pen {
    int x, baseline;
    bool operator==(const Pen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pen& p) { return os << "(" << p.x << ", " << p.baseline << ")"; }

std::vector<Pen> pens(const wchar_t* text, unsigned format, platform::PixelRect rect = box, int count = -1) {
    std::vector<Pen> result;
    for (const PlacedCharacter& p : layoutText(text, count, rect, format, metrics(), advanceOf))
        result.push_back({p.penX, p.baseline});
    return result;
}

struct Placement {
    unsigned format;
    Pen first;  // where "ab" starts
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << "format " << p.format << " starts at " << p.first;
}

class Alignments : public testing::TestWithParam<Placement> {};

// "ab" is 20 wide and one line (15) high in a 100 x 60 box at (100, 50).
TEST_P(Alignments, PlaceTheLineInTheRectangle) {
    const Placement& p = GetParam();
    EXPECT_THAT(pens(L"ab", p.format), ElementsAre(p.first, Pen{p.first.x + 10, p.first.baseline}));
}

INSTANTIATE_TEST_SUITE_P(Formats, Alignments,
                         testing::Values(Placement{formatLeft | formatTop, {100, 61}},
                                         Placement{formatRight | formatTop, {180, 61}},
                                         Placement{formatCentre | formatTop, {140, 61}},
                                         Placement{formatLeft | formatBottom, {100, 106}},
                                         Placement{formatLeft | formatMiddle, {100, 83}},
                                         Placement{formatRight | formatBottom, {180, 106}},
                                         Placement{formatCentre | formatMiddle, {140, 83}}));

TEST(TextLayout, LinesAreAlignedOneByOneAndStackedAsABlock) {
    // right-aligned, bottom: the last line sits on the bottom, each line against the right edge
    EXPECT_THAT(pens(L"abc\nd", formatRight | formatBottom),
                ElementsAre(Pen{170, 91}, Pen{180, 91}, Pen{190, 91}, Pen{190, 106}));
    // "\r\n" ends a line too; an empty line still takes its height
    EXPECT_THAT(pens(L"a\r\n\nb", formatLeft | formatTop), ElementsAre(Pen{100, 61}, Pen{100, 91}));
    // two lines centred vertically: block of 30 in 60
    EXPECT_THAT(pens(L"a\nb", formatMiddle), ElementsAre(Pen{100, 76}, Pen{100, 91}));
}

TEST(TextLayout, SpacesAdvanceAndControlCharactersTakeNoRoom) {
    EXPECT_THAT(pens(L"a b\tc", formatLeft), ElementsAre(Pen{100, 61}, Pen{110, 61}, Pen{114, 61}, Pen{124, 61}));
}

TEST(TextLayout, OverlongTextOverhangsOnTheSideItGrowsTo) {
    const platform::PixelRect narrow{0, 0, 30, 15};
    // 50 wide in 30: left overhangs right, right overhangs left, centre both sides evenly
    EXPECT_EQ(pens(L"abcde", formatLeft, narrow).front().x, 0);
    EXPECT_EQ(pens(L"abcde", formatRight, narrow).front().x, -20);
    EXPECT_EQ(pens(L"abcde", formatCentre, narrow).front().x, -10);
}

TEST(TextLayout, CountLimitsTheCharactersAndNullGivesNothing) {
    EXPECT_EQ(pens(L"abcdef", formatLeft, box, 2).size(), 2u);
    EXPECT_TRUE(pens(L"", formatLeft).empty());
    EXPECT_TRUE(pens(nullptr, formatLeft).empty());
}

// A face of large square glyphs, to fill the atlas quickly.
class SquareFace : public platform::TextFace {
public:
    explicit SquareFace(int size) : size(size) {}
    platform::FaceMetrics metrics() const override { return {}; }
    bool glyph(char32_t c, platform::GlyphImage& image) override {
        ++asked;
        if (c == U'?') return false;
        image.width = image.height = size;
        image.left = 2;
        image.top = size;
        image.advance = size + 4;
        image.coverage.assign(static_cast<size_t>(size) * size, static_cast<unsigned char>(c & 0xFF));
        return true;
    }
    int size;
    int asked = 0;
};

bool overlaps(const platform::PixelRect& a, const platform::PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(GlyphAtlas, PacksWhiteGlyphsWithTheirCoverageAsAlpha) {
    GlyphAtlas atlas;
    SquareFace face(20);
    const AtlasGlyph* a = atlas.glyph(U'A', face);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->area.right - a->area.left, 20);
    EXPECT_EQ(a->area.bottom - a->area.top, 20);
    EXPECT_EQ(a->left, 2);
    EXPECT_EQ(a->advance, 24);
    const auto& px = atlas.pixels();
    const size_t at = (static_cast<size_t>(a->area.top + 5) * GlyphAtlas::width + a->area.left + 5) * 4;
    EXPECT_EQ(px[at + 0], 255);
    EXPECT_EQ(px[at + 1], 255);
    EXPECT_EQ(px[at + 2], 255);
    EXPECT_EQ(px[at + 3], 'A');
    // the same character is not rendered twice
    EXPECT_EQ(atlas.glyph(U'A', face), a);
    EXPECT_EQ(face.asked, 1);
    // a character the face cannot render takes no room and is not asked for again
    const AtlasGlyph* unknown = atlas.glyph(U'?', face);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->advance, 0);
    EXPECT_EQ(unknown->area.right, unknown->area.left);
    atlas.glyph(U'?', face);
    EXPECT_EQ(face.asked, 2);
}

TEST(GlyphAtlas, GrowsWithoutMovingGlyphsAndReportsWhenFull) {
    GlyphAtlas atlas;
    SquareFace face(60);  // four to a row of 256, each row 62 high
    std::vector<platform::PixelRect> areas;
    std::vector<std::vector<std::uint8_t>> before;
    char32_t c = 0x100;
    for (;; ++c) {
        const AtlasGlyph* g = atlas.glyph(c, face);
        if (!g) break;
        for (const auto& other : areas) ASSERT_FALSE(overlaps(g->area, other));
        areas.push_back(g->area);
        ASSERT_LE(g->area.bottom, atlas.height());
        ASSERT_LE(atlas.height(), GlyphAtlas::maxHeight);
    }
    EXPECT_EQ(atlas.height(), GlyphAtlas::maxHeight);
    EXPECT_EQ(areas.size(), 4u * (GlyphAtlas::maxHeight / 62));
    // every glyph is still where it was put, with its own coverage
    for (size_t i = 0; i < areas.size(); ++i) {
        const AtlasGlyph* g = atlas.cached(static_cast<char32_t>(0x100 + i));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->area.left, areas[i].left);
        EXPECT_EQ(g->area.top, areas[i].top);
        const size_t at = (static_cast<size_t>(g->area.top) * GlyphAtlas::width + g->area.left) * 4 + 3;
        EXPECT_EQ(atlas.pixels()[at], static_cast<std::uint8_t>((0x100 + i) & 0xFF));
    }
    atlas.clear();
    EXPECT_EQ(atlas.height(), GlyphAtlas::initialHeight);
    EXPECT_EQ(atlas.cached(0x100), nullptr);
    EXPECT_NE(atlas.glyph(c, face), nullptr);
}

}  // namespace
