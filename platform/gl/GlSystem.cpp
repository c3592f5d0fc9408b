// Adapters and modes from SDL's displays; what the GL context offers, probed once.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gl/GlDevice.h"
#include "platform/gl/GlGraphics.h"
#include "platform/sdl/NativeWindow.h"

namespace platform {

namespace {

// SDL's RGB888 is a 32-bit word whose top byte is unused, hence x8r8g8b8. A format outside this
// table becomes unknown, which mode() skips and checkDepthFormat() refuses.
PixelFormat formatOf(Uint32 f) {
    switch (f) {
        case SDL_PIXELFORMAT_RGB888: return PixelFormat::x8r8g8b8;
        case SDL_PIXELFORMAT_ARGB8888: return PixelFormat::a8r8g8b8;
        case SDL_PIXELFORMAT_ARGB2101010: return PixelFormat::a2r10g10b10;
        case SDL_PIXELFORMAT_RGB555: return PixelFormat::x1r5g5b5;
        case SDL_PIXELFORMAT_ARGB1555: return PixelFormat::a1r5g5b5;
        case SDL_PIXELFORMAT_RGB565: return PixelFormat::r5g6b5;
        default: return PixelFormat::unknown;
    }
}

// What the GL context offers, asked once on a hidden window.
struct Offer {
    // Turns true once a device could be created; while it is false the other fields hold only
    // their defaults.
    bool ok = false;
    std::string renderer;
    bool depth16 = false, depth32 = false;
    // 1 means plain filtering, and stays when the limit cannot be queried.
    int anisotropy = 1;
};

// Tries the depth format out: attaches it with an RGBA8 colour buffer to a 16 x 16 framebuffer and
// asks whether the result is complete. Needs a current context, and leaves framebuffer 0 bound.
bool depthOffered(GLenum depth) {
    GLuint fb, colour, d;
    glGenFramebuffers(1, &fb);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &d);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 16, 16);
    glBindRenderbuffer(GL_RENDERBUFFER, d);
    glRenderbufferStorage(GL_RENDERBUFFER, depth, 16, 16);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d);
    // A refused format can show as an incomplete framebuffer or as a GL error from the storage
    // call, so both must be clear.
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fb);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &d);
    return ok;
}

// The device lives only until this returns, so every answer is copied into the Offer.
Offer probe() {
    Offer offer;
    PresentParameters p;
    p.backBufferWidth = p.backBufferHeight = 16;
    auto device = gl::GlDevice::create(nullptr, p);
    if (!device) return offer;
    offer.ok = true;
    // The string belongs to GL, so it is copied; a null one leaves the name empty.
    if (const GLubyte* r = glGetString(GL_RENDERER)) offer.renderer = reinterpret_cast<const char*>(r);
    offer.depth16 = depthOffered(GL_DEPTH_COMPONENT16);
    offer.depth32 = depthOffered(GL_DEPTH_COMPONENT32F);
    GLfloat most = 1;
    glGetFloatv(0x84FF, &most);  // GL_MAX_TEXTURE_MAX_ANISOTROPY
    // Without the extension the query raises an error and the limit stays 1; a reported 16.0
    // becomes 16.
    if (glGetError() == GL_NO_ERROR && most >= 1) offer.anisotropy = static_cast<int>(most);
    return offer;
}

// Owns one count of SDL's video subsystem, taken by the factory in useGlGraphics() and given back
// by the destructor. The one Offer answers for all displays.
class GlSystem : public GraphicsSystem {
public:
    explicit GlSystem(Offer o) : offer(std::move(o)) {}
    ~GlSystem() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    int adapterCount() override { return SDL_GetNumVideoDisplays(); }

    bool adapterInfo(int a, AdapterInfo& info) override {
        const char* name = SDL_GetDisplayName(a);
        if (!name) return false;
        std::snprintf(info.description, sizeof info.description, "%s (%s)", name, offer.renderer.c_str());
        return true;
    }

    // Asks mode() for 0, 1, 2... until it refuses, so the count always agrees with the indices
    // mode() accepts.
    int modeCount(int a, PixelFormat format) override {
        int n = 0;
        DisplayMode m;
        while (mode(a, format, n, m)) ++n;
        return n;
    }

    // The display's modes of that format in SDL's order; a display that lists none that we know (a
    // driver without mode switching) offers its desktop mode.
    bool mode(int a, PixelFormat format, int index, DisplayMode& out) override {
        // `known` counts modes of any recognised format, not just the requested one, so the
        // desktop fallback cannot stand in for a format the display merely lacks. An SDL error
        // gives a negative `listed` and skips the loop.
        int listed = SDL_GetNumDisplayModes(a), known = 0;
        for (int i = 0; i < listed; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(a, i, &m) != 0 || m.w <= 0 || formatOf(m.format) == PixelFormat::unknown) continue;
            ++known;
            // The index counts down on matching modes only. For index 1 among x8r8g8b8, r5g6b5,
            // x8r8g8b8, the first match lowers it to 0, the second entry leaves it alone and the
            // third is returned.
            if (formatOf(m.format) == format && index-- == 0) {
                out = {m.w, m.h, m.refresh_rate, format};
                return true;
            }
        }
        // The fallback is a single mode, so only index 0 gets it. `out` may be overwritten even
        // when the format then differs and the answer is false.
        if (known == 0 && index == 0 && desktopMode(a, out) && out.format == format) return true;
        return false;
    }

    bool desktopMode(int a, DisplayMode& out) override {
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(a, &m) != 0) return false;
        out = {m.w, m.h, m.refresh_rate, formatOf(m.format)};
        return true;
    }

    // Only our own rasteriser exists: there is no reference device.
    bool checkDepthFormat(int a, DeviceKind kind, PixelFormat format, DepthFormat depth) override {
        // If SDL cannot count displays, adapterCount() is negative and every adapter is refused
        // here.
        if (a < 0 || a >= adapterCount() || kind != DeviceKind::hardware || format == PixelFormat::unknown) return false;
        // Any depth format other than d16 is answered by the 32-bit float probe.
        return depth == DepthFormat::d16 ? offer.depth16 : offer.depth32;
    }

    bool capabilities(int a, DeviceKind, DeviceCaps& caps) override {
        if (a < 0 || a >= adapterCount()) return false;
        // The light limit is the length of the shader's light arrays.
        caps = {true, 3, 0, gl::MAX_LIGHTS, offer.anisotropy};
        return true;
    }

    // Adapter, device kind and vertex processing have no influence; a null focus window is passed
    // on as null, as in probe().
    std::unique_ptr<GraphicsDevice> createDevice(int, DeviceKind, WindowHandle focus, VertexProcessing,
                                                 const PresentParameters& parameters) override {
        return gl::GlDevice::create(focus ? focus->sdl : nullptr, parameters);
    }

private:
    Offer offer;
};

}  // namespace

void useGlGraphics() {
    useGraphics([]() -> std::unique_ptr<GraphicsSystem> {
        // Each successful init needs one quit: on a failed probe it is done below, since no
        // GlSystem exists yet to do it.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        // Windows made from now on get a depth buffer the device can draw into directly (deep enough
        // that the grid does not show through the stones); SDL's default is 16 bits.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Offer offer = probe();
        if (!offer.ok) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        return std::make_unique<GlSystem>(std::move(offer));
    });
}

// The cast gives null for a null device or one of another backend; the answer is then false and
// the image stays untouched.
bool readBackBuffer(GraphicsDevice* device, RgbaImage& image) {
    auto* d = dynamic_cast<gl::GlDevice*>(device);
    return d && d->readBack(image.pixels, image.width, image.height);
}

}  // namespace platform
