// The GL device's creation, by what it makes: the context, the object pipelines, the sprite
// machinery, the vertex arrays, the object sampler and the fixed-function state it starts with.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/gl/GlDevice.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebCanvas.h"
#endif

namespace platform::gl {

namespace {

Matrix4 identity() {
    Matrix4 m;
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
    return m;
}

}  // namespace

std::unique_ptr<GlDevice> GlDevice::create(SDL_Window* window, const PresentParameters& p) {
    std::unique_ptr<GlDevice> d(new GlDevice);
    if (!d->openContext(window, p) || !d->buildPipelines() || !d->prepareSprites()) return nullptr;
    d->makeVertexArrays();
    d->makeObjectSampler();
    glActiveTexture(GL_TEXTURE0);
    if (!callsSucceeded()) return nullptr;
    d->startState();
    return d;
}

// The context, on the window or on a hidden one of its own, current, with its presents paced.
bool GlDevice::openContext(SDL_Window* window, const PresentParameters& p) {
    context = std::make_shared<Context>();
    Context& c = *context;
#ifdef __EMSCRIPTEN__
    // Whatever window asks (the probe asks with none), the canvas's one context serves.
    (void)window;
    c.window = web::canvasWindow();
    c.gl = web::canvasContext();
#else
    if (!window) {
        window = SDL_CreateWindow("", 0, 0, std::max(p.backBufferWidth, 1), std::max(p.backBufferHeight, 1),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        c.ownWindow = true;
    }
    c.window = window;
    if (!window) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    c.gl = SDL_GL_CreateContext(window);
#endif
    if (!c.gl) return false;
    c.alive = true;
    c.use();
    swapWithRetrace(p.vsync);

    parameters = p;
    parameters.backBufferWidth = std::max(p.backBufferWidth, 1);
    parameters.backBufferHeight = std::max(p.backBufferHeight, 1);
    return true;
}

// The four programs that draw objects; the textured ones sample texture unit 0.
bool GlDevice::buildPipelines() {
    for (Pipeline k : allPipelines) {
        program(k) = buildPipeline(isTextured(k), isInstanced(k));
        if (!program(k).id) return false;
    }
    for (Pipeline k : {Pipeline::textured, Pipeline::texturedInstanced}) {
        glUseProgram(program(k).id);
        glUniform1i(program(k).texture, 0);
    }
    return true;
}

// The sprites' program (sampling unit 0), their vertex array over a buffer of their own, whose layout
// never changes, and their two samplers: linear, and nearest for texels on whole pixels. Sprites do
// not wrap.
bool GlDevice::prepareSprites() {
    sprites = buildSprites();
    if (!sprites.id) return false;
    glUseProgram(sprites.id);
    glUniform1i(sprites.texture, 0);

    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, tint)));
    glBindVertexArray(0);

    glGenSamplers(1, &spriteSamplerId);
    glGenSamplers(1, &spriteNearest);
    for (GLuint s : {spriteSamplerId, spriteNearest}) {
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glSamplerParameteri(spriteSamplerId, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(spriteSamplerId, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

// The objects' vertex arrays: the plain one, bound to each draw's buffers as it comes, and the
// instanced one with the instance buffer's attributes (world x view by columns, then the material,
// one set per instance).
void GlDevice::makeVertexArrays() {
    glGenVertexArrays(1, &vao);
    glGenVertexArrays(1, &instanceVao);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(instanceVao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    constexpr int floats = INSTANCE_FLOATS * sizeof(float);
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(INSTANCE_ATTRIBUTES + i);
        glVertexAttribPointer(INSTANCE_ATTRIBUTES + i, 4, GL_FLOAT, GL_FALSE, floats,
                              reinterpret_cast<void*>(static_cast<intptr_t>(i * 4 * sizeof(float))));
        glVertexAttribDivisor(INSTANCE_ATTRIBUTES + i, 1);
    }
    glEnableVertexAttribArray(INSTANCE_ATTRIBUTES + 8);
    glVertexAttribPointer(INSTANCE_ATTRIBUTES + 8, 1, GL_FLOAT, GL_FALSE, floats,
                          reinterpret_cast<void*>(static_cast<intptr_t>(32 * sizeof(float))));
    glVertexAttribDivisor(INSTANCE_ATTRIBUTES + 8, 1);
    glBindVertexArray(0);
}

// The objects' sampler: nearest until the sampler states say otherwise; object textures wrap.
void GlDevice::makeObjectSampler() {
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The fixed-function state a new device starts with: identity transforms, blending one and zero
// (off in effect), point filtering.
void GlDevice::startState() {
    for (Matrix4& m : transforms) m = identity();
    auto state = [this](RenderState s) -> std::uint32_t& { return renderStates[static_cast<int>(s)]; };
    state(RenderState::sourceBlend) = blendOne;
    state(RenderState::destinationBlend) = blendZero;
    samplerStates[static_cast<int>(SamplerState::minFilter)] = filterPoint;
    samplerStates[static_cast<int>(SamplerState::magFilter)] = filterPoint;
    samplerStates[static_cast<int>(SamplerState::maxAnisotropy)] = 1;
}

}  // namespace platform::gl
