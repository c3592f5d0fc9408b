// The real text raster: the face fontconfig gives for "ARIAL" at a 15-pixel cell, rendered by FreeType.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/FreeTypeRaster.h"

namespace {

class FreeTypeRasterTest : public testing::Test {
protected:
    void SetUp() override {
        raster = platform::createFreeTypeRaster();
        ASSERT_NE(raster, nullptr);
        platform::FaceRequest request;
        request.family = "ARIAL";
        request.height = 15;
        face = raster->openFace(request);
        ASSERT_NE(face, nullptr) << "no face for ARIAL (fonts-liberation installed?)";
    }

    std::unique_ptr<platform::TextRaster> raster;
    std::unique_ptr<platform::TextFace> face;
};

TEST_F(FreeTypeRasterTest, TheCellIsFifteenPixelsHigh) {
    const platform::FaceMetrics m = face->metrics();
    EXPECT_GE(m.ascent, 11);
    EXPECT_GE(m.descent, 2);
    EXPECT_EQ(m.lineHeight(), 15);
}

TEST_F(FreeTypeRasterTest, GlyphsStandOnTheBaselineWithinTheCell) {
    const platform::FaceMetrics m = face->metrics();
    platform::GlyphImage h, p, space;
    ASSERT_TRUE(face->glyph(U'H', h));
    ASSERT_TRUE(face->glyph(U'p', p));
    ASSERT_TRUE(face->glyph(U' ', space));

    // a capital of a 13-pixel em: about 10 pixels tall, resting on the baseline
    EXPECT_GE(h.height, 9);
    EXPECT_LE(h.top, m.ascent);
    EXPECT_NEAR(h.top - h.height, 0, 1);
    EXPECT_GT(h.advance, h.width / 2);
    EXPECT_EQ(h.coverage.size(), static_cast<size_t>(h.width) * h.height);
    EXPECT_EQ(*std::max_element(h.coverage.begin(), h.coverage.end()), 255) << "the stems are solid";
    // a descender reaches below the baseline, not below the cell
    EXPECT_LT(p.top - p.height, 0);
    EXPECT_GE(p.top - p.height, -m.descent);
    // a space is blank but moves the pen
    EXPECT_EQ(space.width * space.height, 0);
    EXPECT_GT(space.advance, 0);
}

TEST_F(FreeTypeRasterTest, WideCharactersOfLatinOneRender) {
    platform::GlyphImage e;
    ASSERT_TRUE(face->glyph(U'\u00E9', e));
    EXPECT_GT(e.height, 0);
}

TEST_F(FreeTypeRasterTest, UnknownFamiliesFallBackAndEmptyRequestsFail) {
    platform::FaceRequest request;
    request.family = "No Such Family Anywhere";
    request.height = 15;
    EXPECT_NE(raster->openFace(request), nullptr) << "fontconfig offers its nearest face";
    request.family = "";
    EXPECT_EQ(raster->openFace(request), nullptr);
    request.family = "ARIAL";
    request.height = 0;
    EXPECT_EQ(raster->openFace(request), nullptr);
}

TEST_F(FreeTypeRasterTest, AFaceOutlivesItsRaster) {
    raster.reset();
    platform::GlyphImage a;
    EXPECT_TRUE(face->glyph(U'A', a));
    EXPECT_GT(a.width, 0);
}

}  // namespace
