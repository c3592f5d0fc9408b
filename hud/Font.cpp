// A HUD text's font: the device font is made at the first draw and again after every release.
#include "hud/Font.h"

#include <memory>

#include "core/Error.h"
#include "hud/DeviceFont.h"
#include "hud/TextLayout.h"
#include "hud/iFont.h"
#include "hud/iText.h"
#include "platform/TextRaster.h"
#include "render/DisplayAddress.h"
#include "render/Published.h"
#include "render/Truncate.h"
#include "render/iDisplay.h"

namespace {
// The flag of the first of the group's bits set in the alignment; 0 when none is.
unsigned groupFlag(unsigned alignment, const unsigned (&bits)[3], const unsigned (&flags)[3]) {
    for (int i = 0; i < 3; ++i)
        if (alignment & bits[i]) return flags[i];
    return 0;
}
}  // namespace

unsigned fontFormat(unsigned alignment) {
    const unsigned a = alignment ? alignment : TEXT_LEFT | TEXT_TOP;
    return groupFlag(a, {TEXT_LEFT, TEXT_RIGHT, TEXT_CENTRE}, {formatLeft, formatRight, formatCentre}) |
           groupFlag(a, {TEXT_TOP, TEXT_BOTTOM, TEXT_MIDDLE}, {formatTop, formatBottom, formatMiddle});
}

platform::PixelRect textRectangle(const iText& text, int width, int height) {
    // Single precision on purpose: 800 x 0.01f is exactly 8 in float, just under it in double.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {truncateToInt(w * text.left()), truncateToInt(h * text.top()), truncateToInt(w * text.right()),
            truncateToInt(h * text.bottom())};
}

namespace {

constexpr platform::ColourWord opaqueWhite = 0xFFFFFFFFu;

class Font final : public iFont {
public:
    Font() = default;
    explicit Font(unsigned format) : format(format) {}
    ~Font() { release(); }

    iFont* clone() const override { return new Font(format); }

    bool restore() override { return deviceFont && deviceFont->onResetDevice(); }

    void draw(iText* text) override {
        if (!text) return;
        if (!deviceFont) create(*text);
        platform::SpriteBatch* sprites = DisplaySprites();
        const iDisplay* display = DisplayAddress();
        const wchar_t* string = text->text();
        if (!sprites || !deviceFont || !string || !display) return;
        deviceFont->drawText(*sprites, string, -1, textRectangle(*text, display->width(), display->height()),
                             format, opaqueWhite);
    }

    void suspend() override {
        if (deviceFont) deviceFont->onLostDevice();
        reported = false;
    }

    void release() override {
        suspend();
        deviceFont.reset();
    }

    void Delete() override { delete this; }

private:
    void create(const iText& text) {
        format = fontFormat(text.alignment());
        platform::FaceRequest request;
        request.family = "ARIAL";
        request.height = 15;
        request.weight = 400;
        request.italic = false;
        deviceFont = DeviceFont::create(DisplayDevice(), platform::textRaster(), request);
        // Tried again at every draw, reported once until the device is set up anew.
        if (!deviceFont && !reported) error(L"Font::10 Failed to create the font object");
        reported = !deviceFont;
    }

    unsigned format = 0;
    // A failed creation has been reported since the last suspend or release.
    bool reported = false;
    std::shared_ptr<DeviceFont> deviceFont;
};

}  // namespace

iFont* CreateFont() { return new Font; }
