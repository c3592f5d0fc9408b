// The viewing coordinator's camera texts measured with the real face: at the smallest client area
// (800 x 600) and the panel's own place and size, every text fits its rectangle, no two rectangles
// share a pixel, and the camera lines stay clear of a design's first and third rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/iContext.h"
#include "hud/Font.h"
#include "hud/HUDAddress.h"
#include "hud/iHUD.h"
#include "hud/iText.h"
#include "platform/TextRaster.h"
#include "platform/text/FreeTypeRaster.h"
#include "scene/iViewing.h"
#include "support/RecordingHUD.h"

namespace {

// Keeps the texts made while it is the HUD coordinator, at the place and size of a new real panel.
using PanelHUD = testsupport::RecordingHUD;

class CameraTextsTest : public testing::Test {
protected:
    void SetUp() override {
        raster = platform::createFreeTypeRaster();
        ASSERT_NE(raster, nullptr);
        platform::FaceRequest request;
        request.family = "ARIAL";
        request.height = 15;
        face = raster->openFace(request);
        ASSERT_NE(face, nullptr);
        context = CreateContext();
        iHUD* real = CreateHUD(context);
        hud = std::make_unique<PanelHUD>(*real);
        real->Delete();
        setHUDAddress(hud.get());
        viewing = CreateViewing(context);
        viewing->initialize(0);
    }
    void TearDown() override {
        if (viewing) viewing->Delete();
        if (hud)
            while (!hud->texts.empty()) hud->texts.back()->Delete();
        setHUDAddress(nullptr);
        if (context) context->Delete();
    }

    int widthOf(const std::wstring& text) {
        int width = 0;
        for (wchar_t c : text) {
            platform::GlyphImage glyph;
            EXPECT_TRUE(face->glyph(static_cast<char32_t>(c), glyph));
            width += glyph.advance;
        }
        return width;
    }

    // The viewing coordinator's texts in the order it made them: the two labels, position, heading.
    std::vector<iText*> cameraTexts() const { return {hud->texts.begin(), hud->texts.begin() + 4}; }

    std::unique_ptr<platform::TextRaster> raster;
    std::unique_ptr<platform::TextFace> face;
    iContext* context = nullptr;
    std::unique_ptr<PanelHUD> hud;
    iViewing* viewing = nullptr;
};

TEST_F(CameraTextsTest, EveryCameraTextFitsItsOwnRectangle) {
    ASSERT_EQ(hud->texts.size(), 4u);
    const std::vector<iText*> texts = cameraTexts();
    // The labels as they are; the values at the match's camera and at wide places a flying camera reaches.
    const std::wstring contents[4][3] = {{L" Camera: at ", L"", L""},
                                         {L" heading ", L"", L""},
                                         {L"0, 300, 0", L"-1234, -567, -1234", L"12, 0, -3"},
                                         {L"0, -100, 0", L"-100, -100, -100", L"-70, 0, -70"}};
    const int lineHeight = face->metrics().lineHeight();
    for (int i = 0; i < 4; ++i) {
        const platform::PixelRect r = textRectangle(*texts[i], 800, 600);
        EXPECT_GE(r.bottom - r.top, lineHeight) << i;
        for (const std::wstring& s : contents[i]) {
            if (s.empty()) continue;
            EXPECT_LE(widthOf(s), r.right - r.left) << i << ": " << std::string(s.begin(), s.end());
        }
        for (int j = 0; j < i; ++j) {
            const platform::PixelRect o = textRectangle(*texts[j], 800, 600);
            const bool apart = r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top;
            EXPECT_TRUE(apart) << "texts " << j << " and " << i << " overlap";
        }
    }
    // Reading order: label before its value on a line, the position's line above the heading's.
    const auto rect = [&](int i) { return textRectangle(*texts[i], 800, 600); };
    EXPECT_LE(rect(0).right, rect(2).left);
    EXPECT_LE(rect(1).right, rect(3).left);
    EXPECT_EQ(rect(0).top, rect(2).top);
    EXPECT_EQ(rect(1).top, rect(3).top);
    EXPECT_LE(rect(0).bottom, rect(1).top);
}

TEST_F(CameraTextsTest, TheCameraLinesLeaveTheFirstAndThirdRowsTheirLines) {
    // A design's single line at the top of row 0 and the top of row 2 (tenths of the panel).
    iText* first = CreateText(0, 0, 1, 0.1f, 0, L"status");
    iText* third = CreateText(0, 0.2f, 1, 0.3f, 0, L"label");
    const int lineHeight = face->metrics().lineHeight();
    const int firstLineEnd = textRectangle(*first, 800, 600).top + lineHeight;
    const int thirdLineTop = textRectangle(*third, 800, 600).top;
    for (iText* t : cameraTexts()) {
        const platform::PixelRect r = textRectangle(*t, 800, 600);
        EXPECT_GE(r.top, firstLineEnd);
        EXPECT_LE(r.top + lineHeight, thirdLineTop);
    }
}

}  // namespace
