// The sprite batch: textured quads in back-buffer pixels, tinted, alpha-blended, no depth test.
#include "platform/gl/GlDevice.h"

namespace platform::gl {

namespace {

class GlSpriteBatch : public SpriteBatch {
public:
    GlSpriteBatch(GlDevice* device, ContextRef context) : device(device), context(std::move(context)) {}

    bool begin() override {
        if (open || !context->alive) return false;
        open = true;
        return true;
    }

    bool draw(GpuTexture* t, const PixelRect* source, Float3 at, ColourWord tint) override {
        auto* texture = static_cast<GlTexture*>(t);
        if (!open || !texture || !device->bindBackBuffer()) return false;
        PixelRect r = source ? *source : PixelRect{0, 0, texture->width(), texture->height()};
        if (r.right <= r.left || r.bottom <= r.top) return true;  // nothing to show
        float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
        float u0 = static_cast<float>(r.left) / texture->width(), u1 = static_cast<float>(r.right) / texture->width();
        float v0 = static_cast<float>(r.top) / texture->height(), v1 = static_cast<float>(r.bottom) / texture->height();
        const float quad[6][4] = {{at.x, at.y, u0, v0},         {at.x + w, at.y, u1, v0},
                                  {at.x + w, at.y + h, u1, v1}, {at.x, at.y, u0, v0},
                                  {at.x + w, at.y + h, u1, v1}, {at.x, at.y + h, u0, v1}};

        const SpriteProgram& p = device->spriteProgram();
        glUseProgram(p.id);
        glUniform2f(p.viewport, static_cast<float>(device->backWidth()), static_cast<float>(device->backHeight()));
        glUniform4f(p.tint, ((tint >> 16) & 0xFF) / 255.0f, ((tint >> 8) & 0xFF) / 255.0f, (tint & 0xFF) / 255.0f,
                    (tint >> 24) / 255.0f);
        glUniform1i(p.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->id);
        glBindSampler(0, device->spriteSampler());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(device->spriteArray());
        glBindBuffer(GL_ARRAY_BUFFER, device->spriteVertices());
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        return glGetError() == GL_NO_ERROR;
    }

    bool end() override {
        if (!open) return false;
        open = false;
        return true;
    }
    // Nothing of ours is lost with the device on GL.
    void onLostDevice() override {}
    void onResetDevice() override {}

private:
    GlDevice* device;
    ContextRef context;
    bool open = false;
};

}  // namespace

std::unique_ptr<SpriteBatch> GlDevice::createSpriteBatch() {
    if (!context->alive) return nullptr;
    return std::make_unique<GlSpriteBatch>(this, context);
}

}  // namespace platform::gl
