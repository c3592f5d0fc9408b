// The sprite batch: textured quads in back-buffer pixels, tinted, alpha-blended, no depth test. Quads
// are gathered and drawn together, one draw for each run of quads from the same texture, when the
// texture changes and at the end of the batch; a text of many glyphs from one atlas is one draw.
#include <cmath>
#include <vector>

#include "platform/gl/GlDevice.h"

namespace platform::gl {

namespace {

class GlSpriteBatch final : public SpriteBatch, PendingSprites {
public:
    GlSpriteBatch(GlDevice* device, ContextRef context) : device(device), context(std::move(context)) {}
    ~GlSpriteBatch() override {
        if (context->pendingSprites == this) context->pendingSprites = nullptr;
    }

    bool begin() override {
        if (open || !context->alive) return false;
        open = true;
        failed = false;
        return true;
    }

    bool draw(GpuTexture* t, const PixelRect* source, Float3 at, ColourWord tint) override {
        auto* texture = static_cast<GlTexture*>(t);
        if (!open || !texture || !context->alive) return false;
        PixelRect r = source ? *source : PixelRect{0, 0, texture->width(), texture->height()};
        if (r.right <= r.left || r.bottom <= r.top) return true;  // nothing to show
        // Placed on whole pixels, every pixel takes exactly one texel: nearest sampling gives the same
        // picture as linear, for a quarter of the fetches.
        const bool whole = at.x == std::floor(at.x) && at.y == std::floor(at.y);
        if (texture != this->texture || whole != onWholePixels) flush();
        this->texture = texture;
        onWholePixels = whole;
        context->pendingSprites = this;
        const float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const float u0 = r.left / tw, u1 = r.right / tw, v0 = r.top / th, v1 = r.bottom / th;
        const std::uint8_t red = (tint >> 16) & 0xFF, green = (tint >> 8) & 0xFF, blue = tint & 0xFF,
                           alpha = tint >> 24;
        auto corner = [&](float x, float y, float u, float v) {
            corners.push_back({x, y, u, v, {red, green, blue, alpha}});
        };
        corner(at.x, at.y, u0, v0);
        corner(at.x + w, at.y, u1, v0);
        corner(at.x + w, at.y + h, u1, v1);
        corner(at.x, at.y, u0, v0);
        corner(at.x + w, at.y + h, u1, v1);
        corner(at.x, at.y + h, u0, v1);
        return true;
    }

    bool end() override {
        if (!open) return false;
        flush();
        open = false;
        return !failed;
    }
    // Nothing of ours is lost with the device on GL.
    void onLostDevice() override {}
    void onResetDevice() override {}

private:
    void flush() override {
        const auto* waitedOn = static_cast<const GlTexture*>(texture);
        if (waitedOn && !corners.empty() && !device->drawSprites(*waitedOn, corners.data(), static_cast<int>(corners.size()), onWholePixels))
            failed = true;
        corners.clear();
        texture = nullptr;
        if (context->pendingSprites == this) context->pendingSprites = nullptr;
    }

    GlDevice* device;
    ContextRef context;
    bool open = false;
    bool failed = false;
    bool onWholePixels = true;
    std::vector<SpriteVertex> corners;
};

}  // namespace

std::unique_ptr<SpriteBatch> GlDevice::createSpriteBatch() {
    if (!context->alive) return nullptr;
    return std::make_unique<GlSpriteBatch>(this, context);
}

}  // namespace platform::gl
