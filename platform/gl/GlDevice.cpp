#include "platform/gl/GlDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/services/image/GraphicsImage.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebCanvas.h"
#endif

namespace platform::gl {

namespace {

constexpr GLenum ANISOTROPY = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY

// Draws need this test beside modeOf: GL_NONE and GL_POINTS are both 0 in GL, so the mode alone
// cannot tell an unknown type from a point list.
bool knownMode(int type) { return type >= pointList && type <= triangleFan; }

GLenum modeOf(int type) {
    switch (type) {
        case pointList: return GL_POINTS;
        case lineList: return GL_LINES;
        case lineStrip: return GL_LINE_STRIP;
        case triangleList: return GL_TRIANGLES;
        case triangleStrip: return GL_TRIANGLE_STRIP;
        case triangleFan: return GL_TRIANGLE_FAN;
        default: return GL_NONE;
    }
}

// A factor not listed here counts as one.
GLenum blendOf(std::uint32_t b) {
    switch (b) {
        case blendZero: return GL_ZERO;
        case blendOne: return GL_ONE;
        case blendSourceAlpha: return GL_SRC_ALPHA;
        case blendInverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
    }
}

// Linear and anisotropic both come out as GL_LINEAR; the anisotropy itself is a separate sampler
// parameter that usePipeline sets. No mipmap filter is ever chosen.
GLint filterOf(std::uint32_t f) { return f == filterPoint || f == filterNone ? GL_NEAREST : GL_LINEAR; }

// Row vector times matrix, leaving out the fourth component. The translation sits in row 3, so w =
// 1 moves a point by it and w = 0 only turns a direction.
Float3 rowTimes(Float3 v, const Matrix4& m, float w) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + w * m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + w * m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + w * m.m[3][2]};
}

// With row vectors the left matrix acts first: product(world, view) takes a vertex to the world
// and then to the camera.
Matrix4 product(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// Compares bytes, not values: 0.0 and -0.0 count as different, which costs no more than a needless
// upload. T must be plain data for this to make sense.
template <typename T>
bool same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Order matters: GL objects go while the context is still current, then the context, then the
// window it was made for. GL ignores the name 0 in its delete calls, so a framebuffer that was
// never needed does no harm here.
GlDevice::~GlDevice() {
    if (!context) return;
    if (context->use()) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colourBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        for (const PipelineProgram& p : pipelines) glDeleteProgram(p.id);
        glDeleteProgram(sprites.id);
        glDeleteVertexArrays(1, &vao);
        glDeleteVertexArrays(1, &instanceVao);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteBuffers(1, &spriteVbo);
        glDeleteSamplers(1, &sampler);
        glDeleteSamplers(1, &spriteSamplerId);
        glDeleteSamplers(1, &spriteNearest);
    }
    // The Context is shared with the textures and buffers made from it and may outlive the device.
    // From here on its use() returns false for whoever still holds it, so the deleted GL context
    // is not made current again.
    context->alive = false;
#ifndef __EMSCRIPTEN__
    if (context->gl) SDL_GL_DeleteContext(context->gl);
#endif
    if (context->ownWindow && context->window) SDL_DestroyWindow(context->window);
}

// Our own colour and depth buffer of the back buffer's size: every frame is drawn there and copied to
// the window at present, so the picture outlives the present (a frame may redraw a part of it) and
// reads back the same whatever the window's buffers are. It holds its rows top first, as the window
// buffers of a software rasteriser do, and its pixels blue first: the copy is then a plain one, where
// turning the rows or the channels over would cost a draw of every pixel.
bool GlDevice::makeOwnBuffer() {
    const int w = parameters.backBufferWidth, h = parameters.backBufferHeight;
    // The usual case once a buffer exists: same size, nothing to do.
    if (framebuffer && ownWidth == w && ownHeight == h) return true;
    // The three names are made once and kept; a change of size only gives them new storage below.
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &colourBuffer);
        glGenRenderbuffers(1, &depthBuffer);
    }
    // Old error flags would otherwise make the check at the end blame this buffer for an earlier
    // call.
    dropPendingErrors();
    // Blue first where GL takes the hint (an unsized format with blue-first bytes).
    glBindTexture(GL_TEXTURE_2D, colourBuffer);
#ifdef __EMSCRIPTEN__
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
#endif
    // The texture has level 0 only. Without this limit GL would expect a full chain of smaller
    // levels under the default minifying filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The bind above displaced the texture the device had bound; the count makes usePipeline bind
    // that one again.
    ++context->textureBinds;
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          parameters.depthFormat == DepthFormat::d32 ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT16, w,
                          h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourBuffer, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    // Both must hold: the attachments fit together, and GL had the memory for them and raised no
    // error.
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && callsSucceeded();
    // A size of 0 marks the failure. No requested size is below 1, so the next call cannot take
    // the early return and tries again, and readBack refuses in the meantime.
    ownWidth = ok ? w : 0;
    ownHeight = ok ? h : 0;
    // A new buffer holds no picture yet.
    if (ok) pictured = false;
    return ok;
}

// Bound once a frame, at its first drawing.
bool GlDevice::bindTarget() {
    // Asked even when the target is already bound, because another GL context, such as a dialog's,
    // may have been made current since the last call.
    if (!context->use()) return false;
    if (targetBound) return true;
    if (!makeOwnBuffer()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport follows the back buffer, not the window; present does any scaling.
    glViewport(0, 0, parameters.backBufferWidth, parameters.backBufferHeight);
    targetBound = true;
    return true;
}

// Takes the new parameters and at once makes the buffer fit them. A picture of the same size
// survives; a new size starts without one.
bool GlDevice::reset(const PresentParameters& p) {
    if (!context->use()) return false;
    parameters = p;
    parameters.backBufferWidth = std::max(p.backBufferWidth, 1);
    parameters.backBufferHeight = std::max(p.backBufferHeight, 1);
    swapWithRetrace(p.vsync);
    // Otherwise bindTarget would return early and keep the old size and viewport.
    targetBound = false;
    return bindTarget();
}

bool GlDevice::clear(ColourWord c, float depth, std::uint32_t stencil) {
    if (!bindTarget()) return false;
    // The colour word holds alpha, red, green and blue from the top byte down: 0x80FF0000 gives
    // red 1, green 0, blue 0 and alpha 128/255, about 0.5.
    glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, (c >> 24) / 255.0f);
#ifdef __EMSCRIPTEN__
    glClearDepthf(depth);
#else
    glClearDepth(depth);
#endif
    glClearStencil(static_cast<GLint>(stencil));
    // glClear obeys the depth mask, so depth would stay as it was with writing turned off. It
    // obeys the scissor too: with a rectangle set, only that part is cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pictured = true;
    return true;
}

bool GlDevice::setScissor(const PixelRect* area) {
    if (!context->use()) return false;
    // Remembered because present has to lift the scissor for its copy and put it back afterwards.
    scissored = area != nullptr;
    if (!area) {
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    // Our buffer's rows run top first, as the rectangle's do.
    const int w = std::max(area->right - area->left, 0), h = std::max(area->bottom - area->top, 0);
    // GL takes a corner and a size: left 10 and right 50 give a width of 40. A reversed rectangle
    // is cut to size 0, which lets nothing through, where a negative size would be a GL error.
    glScissor(area->left, area->top, w, h);
    glEnable(GL_SCISSOR_TEST);
    return true;
}

// Keeps begin and end in pairs: a second begin without an end fails, and so does an end without a
// begin. No GL call is involved, and the draws here do not consult the flag.
bool GlDevice::beginScene() {
    if (inScene) return false;
    inScene = true;
    return true;
}

bool GlDevice::endScene() {
    if (!inScene) return false;
    inScene = false;
    return true;
}

// Copies our buffer to the window and swaps. If nothing has been drawn this frame, bindTarget
// still runs first, so there is a buffer of the right size to copy.
bool GlDevice::present() {
    if (!bindTarget()) return false;
    dropPendingErrors();
    int w = 0, h = 0;
    // In pixels, which on a high-density display can be more than the window's size in screen
    // units.
    SDL_GL_GetDrawableSize(context->window, &w, &h);
    // The whole picture goes, whatever part of it the frame drew.
    if (scissored) glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Framebuffer 0 is the window. The draw binding stays there afterwards, so targetBound has to
    // be cleared before the next drawing or that would land in the window.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; otherwise the blit scales and linear filtering smooths it.
    const bool sameSize = w == parameters.backBufferWidth && h == parameters.backBufferHeight;
    // Our rows run top first: turned over onto the window.
    glBlitFramebuffer(0, 0, parameters.backBufferWidth, parameters.backBufferHeight, 0, h, w, 0, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    // Back to what setScissor last asked for, as the rectangle holds across frames.
    if (scissored) glEnable(GL_SCISSOR_TEST);
    // A swap hands the frame to the rasteriser only on a double-buffered window; the flush does it on
    // every surface (an offscreen one would otherwise gather frames until the driver's queue is full).
    glFlush();
    bool ok = callsSucceeded();
    SDL_GL_SwapWindow(context->window);
#ifdef __EMSCRIPTEN__
    web::framePresented();
#endif
    // The window may have changed size: the next frame binds its target again.
    targetBound = false;
    return ok;
}

bool GlDevice::setTransform(TransformKind kind, const Matrix4& m) {
    Matrix4& held = transforms[static_cast<int>(kind)];
    // Setting the same matrix again is common and must not cost an upload.
    if (same(held, m)) return true;
    held = m;
    // Lights are uploaded in camera space, so a new view makes them stale as well as the
    // world-view matrix. A new world matrix leaves them alone.
    touch(kind == TransformKind::projection ? staleProjection
          : kind == TransformKind::view     ? staleWorldView | staleLights
                                            : staleWorldView);
    return true;
}

bool GlDevice::setRenderState(RenderState s, std::uint32_t value) {
    std::uint32_t& held = renderStates[static_cast<int>(s)];
    if (held == value) return true;
    held = value;
    // Two kinds of state part here. Ambient and specular are uniforms, stored in each program;
    // blending is GL state of the whole context, tracked once in stateStale. Dithering is recorded
    // and has no effect on drawing.
    switch (s) {
        case RenderState::ambient: touch(staleAmbient); break;
        case RenderState::specularEnable: touch(staleSpecular); break;
        case RenderState::alphaBlendEnable:
        case RenderState::sourceBlend:
        case RenderState::destinationBlend: stateStale |= staleBlend; break;
        case RenderState::ditherEnable: break;
    }
    return true;
}

bool GlDevice::setSamplerState(int stage, SamplerState s, std::uint32_t value) {
    if (stage != 0) return false;  // one texture stage
    std::uint32_t& held = samplerStates[static_cast<int>(s)];
    // Only marked here. usePipeline writes the filters to the sampler object at the next pipeline
    // draw; the sprites' own samplers are not affected.
    if (held != value) stateStale |= staleSampler;
    held = value;
    return true;
}

// The texture must be one this device type made, as the cast is unchecked. Null is allowed and
// makes usePipeline choose an untextured program.
bool GlDevice::setTexture(int stage, GpuTexture* t) {
    if (stage != 0) return false;
    auto* next = static_cast<GlTexture*>(t);
    if (next != texture) stateStale |= staleTexture;
    texture = next;
    return true;
}

bool GlDevice::setMaterial(const MaterialRecord& m) {
    if (!same(material, m)) touch(staleMaterial);
    material = m;
    return true;
}

// Stores a light without turning it on; enableLight does that. An index out of range or a light of
// no kind is refused and leaves the stored light as it was.
bool GlDevice::setLight(int index, const LightRecord& light) {
    if (index < 0 || index >= MAX_LIGHTS || light.type == LightKind::none) return false;
    if (lightSet[index] && same(lights[index], light)) return true;
    lights[index] = light;
    lightSet[index] = true;
    // A light that is off is not uploaded, so changing it makes nothing stale until enableLight
    // turns it on.
    if (lightOn[index]) touch(staleLights);
    return true;
}

// Fails for a light that was neither set nor given the default by enableLight.
bool GlDevice::getLight(int index, LightRecord& light) {
    if (index < 0 || index >= MAX_LIGHTS || !lightSet[index]) return false;
    light = lights[index];
    return true;
}

// Turning off a light that was never set succeeds and still leaves it unset; only turning it on
// fills in the default.
bool GlDevice::enableLight(int index, bool on) {
    if (index < 0 || index >= MAX_LIGHTS) return false;
    if (on && !lightSet[index]) {  // a light never set shines white from above, as a default light does
        lights[index] = LightRecord{};
        lights[index].type = LightKind::directional;
        lights[index].diffuse = {1, 1, 1, 0};
        lights[index].direction = {0, 0, 1};
        lightSet[index] = true;
    }
    if (lightOn[index] != on) touch(staleLights);
    lightOn[index] = on;
    return true;
}

bool GlDevice::setVertexFormat(unsigned f) {
    format = f;
    return true;
}

// Null for an empty size, a lost context or a buffer GL could not make. The second argument has no
// effect.
std::unique_ptr<VertexBuffer> GlDevice::createVertexBuffer(int bytes, unsigned) {
    if (bytes <= 0 || !context->use()) return nullptr;
    auto buffer = std::make_unique<GlVertexBuffer>(context, bytes);
    if (!buffer->buffer.made()) return nullptr;
    return buffer;
}

std::unique_ptr<IndexBuffer> GlDevice::createIndexBuffer(int bytes) {
    if (bytes <= 0 || !context->use()) return nullptr;
    auto buffer = std::make_unique<GlIndexBuffer>(context, bytes);
    if (!buffer->buffer.made()) return nullptr;
    return buffer;
}

// Any stride is accepted here, and null takes the buffer away; the draws check both before they
// use them.
bool GlDevice::setStreamSource(VertexBuffer* buffer, int stride) {
    stream = static_cast<GlVertexBuffer*>(buffer);
    streamStride = stride;
    return true;
}

bool GlDevice::setIndices(IndexBuffer* buffer) {
    indices = static_cast<GlIndexBuffer*>(buffer);
    return true;
}

// Nothing is drawn unless the whole range lies in the buffer. With a stride of 32 a buffer of 3200
// bytes holds 100 vertices, so 30 vertices from 80 are refused, as they would end at 110.
bool GlDevice::drawPrimitive(int type, int start, int count) {
    GLenum mode = modeOf(type);
    int n = primitiveVertices(type, count);
    if (!knownMode(type) || !stream || streamStride <= 0 || start < 0 || n <= 0 ||
        start + n > stream->size() / streamStride)
        return false;
    return drawFrom(stream->buffer.id, streamStride, format, 0, mode, start, n, 0);
}

// Indices are 16 bits wide, hence the division of the index buffer's size by 2. startIndex counts
// indices, and base is added to each index to find its vertex.
bool GlDevice::drawIndexedPrimitive(int type, int base, int, int vertices, int startIndex, int count) {
    GLenum mode = modeOf(type);
    int n = primitiveVertices(type, count);
    if (!knownMode(type) || !stream || !indices || streamStride <= 0 || startIndex < 0 || n <= 0 ||
        startIndex + n > indices->size() / 2 || base < 0 || base + vertices > stream->size() / streamStride)
        return false;
    // Every index must land inside the vertex buffer; the buffer's largest index usually settles it.
    const int held = stream->size() / streamStride;
    // With base 100, a largest index of 23 and 124 vertices held, the last vertex reached is 123
    // and no scan is needed. A larger index may lie outside the part this draw uses, so then just
    // those n indices are read.
    if (base + indices->buffer.largestIndex() >= held) {
        const auto* idx = static_cast<const std::uint16_t*>(indices->lock(startIndex * 2, n * 2));
        for (int i = 0; i < n; ++i)
            if (base + idx[i] >= held) return false;
    }
    return drawFrom(stream->buffer.id, streamStride, format, indices->buffer.id, mode, startIndex, n, base);
}

// Draws one shape n times in one call. It leaves the device as n single draws would: the last
// instance's world matrix and material stay set.
bool GlDevice::drawInstances(int type, int start, int count, const Instance* instances, int n) {
    if (!instances || n <= 0) return false;
    if (n == 1) {  // exactly the single draw
        // Before the draw, because a single draw reads the world matrix and material from the
        // device's state.
        keepLast(instances[0]);
        return drawPrimitive(type, start, count);
    }
    GLenum mode = modeOf(type);
    int v = primitiveVertices(type, count);
    if (!knownMode(type) || !stream || streamStride <= 0 || start < 0 || v <= 0 ||
        start + v > stream->size() / streamStride)
        return false;
    bool ok = drawFrom(stream->buffer.id, streamStride, format, 0, mode, start, v, 0, instances, n);
    // An instanced draw takes both from its attributes, so here they are set only for what is
    // drawn later, and even when the draw failed.
    keepLast(instances[n - 1]);
    return ok;
}

bool GlDevice::drawIndexedInstances(int type, int base, int minVertex, int vertices, int startIndex, int count,
                                    const Instance* instances, int n) {
    // The same rules as drawInstances, with the index checks of drawIndexedPrimitive.
    if (!instances || n <= 0) return false;
    if (n == 1) {
        keepLast(instances[0]);
        return drawIndexedPrimitive(type, base, minVertex, vertices, startIndex, count);
    }
    GLenum mode = modeOf(type);
    int v = primitiveVertices(type, count);
    if (!knownMode(type) || !stream || !indices || streamStride <= 0 || startIndex < 0 || v <= 0 ||
        startIndex + v > indices->size() / 2 || base < 0 || base + vertices > stream->size() / streamStride)
        return false;
    const int held = stream->size() / streamStride;
    if (base + indices->buffer.largestIndex() >= held) {
        const auto* idx = static_cast<const std::uint16_t*>(indices->lock(startIndex * 2, v * 2));
        for (int i = 0; i < v; ++i)
            if (base + idx[i] >= held) return false;
    }
    bool ok = drawFrom(stream->buffer.id, streamStride, format, indices->buffer.id, mode, startIndex, v, base,
                       instances, n);
    keepLast(instances[n - 1]);
    return ok;
}

// Goes through the setters so that whatever really changed is marked stale for the next single
// draw.
void GlDevice::keepLast(const Instance& last) {
    setTransform(TransformKind::world, last.world);
    setMaterial(last.material);
}

// World x view is formed here, as for a single draw, so that an instance lands on the same pixels.
void GlDevice::uploadInstances(const Instance* instances, int n) {
    const Matrix4& view = transforms[static_cast<int>(TransformKind::view)];
    // Resized rather than rebuilt, so the vector's memory serves again from one draw to the next.
    instanceData.resize(static_cast<size_t>(n) * INSTANCE_FLOATS);
    float* out = instanceData.data();
    for (int i = 0; i < n; ++i, out += INSTANCE_FLOATS) {
        const Matrix4 worldView = product(instances[i].world, view);
        const MaterialRecord& m = instances[i].material;
        // The matrix goes out row by row, and the shader takes each group of four as a column.
        // That turns the row-vector form used here into the column-vector form of GL, with no
        // transposing.
        std::memcpy(out, &worldView.m[0][0], 16 * sizeof(float));
        std::memcpy(out + 16, &m.diffuse, 4 * sizeof(float));
        std::memcpy(out + 20, &m.ambient, 4 * sizeof(float));
        std::memcpy(out + 24, &m.specular, 4 * sizeof(float));
        std::memcpy(out + 28, &m.emissive, 4 * sizeof(float));
        // Index 32 follows 16 matrix floats and four colours of 4, matching the layout create set
        // up.
        out[32] = m.power;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // A fresh store each time, as for sprites: no wait on the draw that read the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
                 GL_STREAM_DRAW);
}

// The program (textured or not, instanced or not) and the fixed state of the pipeline, and whatever
// state changed since that program's last draw.
void GlDevice::usePipeline(bool instanced) {
    if (seenTextureBinds != context->textureBinds) {  // a texture upload bound its own texture
        seenTextureBinds = context->textureBinds;
        stateStale |= staleTexture;
    }
    const Pipeline k = pipelineFor(texture != nullptr, instanced);
    const PipelineProgram& p = program(k);
    const GLuint array = instanced ? instanceVao : vao;
    if (mode != Mode::pipeline || boundVao != array) {
        glBindVertexArray(array);
        boundVao = array;
    }
    if (mode != Mode::pipeline) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);  // clockwise as the viewer sees it, in a buffer whose rows run top first
        glCullFace(GL_BACK);
        glBindSampler(0, sampler);
        stateStale |= staleTexture | staleBlend;
    }
    if (mode != Mode::pipeline || current != k) glUseProgram(p.id);
    mode = Mode::pipeline;
    current = k;

    if (unsigned u = staleOf(k)) {
        auto state = [this](RenderState s) { return renderStates[static_cast<int>(s)]; };
        if ((u & staleWorldView) && !instanced) {
            Matrix4 worldView = product(transforms[static_cast<int>(TransformKind::world)],
                                        transforms[static_cast<int>(TransformKind::view)]);
            glUniformMatrix4fv(p.worldView, 1, GL_FALSE, &worldView.m[0][0]);
        }
        if (u & staleProjection)
            glUniformMatrix4fv(p.projection, 1, GL_FALSE,
                               &transforms[static_cast<int>(TransformKind::projection)].m[0][0]);
        if (u & staleAmbient) {
            ColourWord a = state(RenderState::ambient);
            glUniform4f(p.globalAmbient, ((a >> 16) & 0xFF) / 255.0f, ((a >> 8) & 0xFF) / 255.0f,
                        (a & 0xFF) / 255.0f, 1);
        }
        if ((u & staleMaterial) && !instanced) {
            const Float4 values[5] = {material.diffuse, material.ambient, material.specular, material.emissive,
                                      {material.power, 0, 0, 0}};
            glUniform4fv(p.material, 5, &values[0].r);
        }
        if (u & staleSpecular) glUniform1i(p.specularOn, state(RenderState::specularEnable) != 0);
        if (u & staleLights) uploadLights(p);
        staleOf(k) = 0;
    }

    if (!stateStale) return;
    if (stateStale & staleTexture) glBindTexture(GL_TEXTURE_2D, texture ? texture->id : 0);
    if (stateStale & staleSampler) {
        std::uint32_t minF = samplerStates[static_cast<int>(SamplerState::minFilter)];
        std::uint32_t magF = samplerStates[static_cast<int>(SamplerState::magFilter)];
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filterOf(minF));
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filterOf(magF));
        bool anisotropic = minF == filterAnisotropic || magF == filterAnisotropic;
        glSamplerParameterf(
            sampler, ANISOTROPY,
            anisotropic ? static_cast<float>(samplerStates[static_cast<int>(SamplerState::maxAnisotropy)] + 1) : 1.0f);
    }
    if (stateStale & staleBlend) {
        if (renderStates[static_cast<int>(RenderState::alphaBlendEnable)]) {
            glEnable(GL_BLEND);
            glBlendFunc(blendOf(renderStates[static_cast<int>(RenderState::sourceBlend)]),
                        blendOf(renderStates[static_cast<int>(RenderState::destinationBlend)]));
        } else {
            glDisable(GL_BLEND);
        }
    }
    stateStale = 0;
}

// The enabled lights, in camera space.
void GlDevice::uploadLights(const PipelineProgram& p) {
    const Matrix4& view = transforms[static_cast<int>(TransformKind::view)];
    // Lights that are on are packed to the front: with only 0 and 3 on they fill slots 0 and 1,
    // and the shader loops over the count alone.
    GLint type[MAX_LIGHTS];
    GLfloat position[MAX_LIGHTS][3], direction[MAX_LIGHTS][3], diffuse[MAX_LIGHTS][4], specular[MAX_LIGHTS][4],
        ambient[MAX_LIGHTS][4], range[MAX_LIGHTS], attenuation[MAX_LIGHTS][3], spot[MAX_LIGHTS][3];
    int n = 0;
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (!lightOn[i]) continue;
        const LightRecord& l = lights[i];
        type[n] = static_cast<GLint>(l.type);
        // The position takes the view's translation (w = 1); the direction is only turned (w = 0).
        Float3 pos = rowTimes(l.position, view, 1), dir = rowTimes(l.direction, view, 0);
        std::memcpy(position[n], &pos, sizeof position[n]);
        std::memcpy(direction[n], &dir, sizeof direction[n]);
        std::memcpy(diffuse[n], &l.diffuse, sizeof diffuse[n]);
        std::memcpy(specular[n], &l.specular, sizeof specular[n]);
        std::memcpy(ambient[n], &l.ambient, sizeof ambient[n]);
        range[n] = l.range;
        attenuation[n][0] = l.attenuation0;
        attenuation[n][1] = l.attenuation1;
        attenuation[n][2] = l.attenuation2;
        // The angles span the whole cone, so half of each is measured from the axis. The cosines
        // are taken once here, and a shader can compare them with a dot product: an angle of 90
        // degrees gives cos 45, about 0.707.
        spot[n][0] = std::cos(l.theta / 2);
        spot[n][1] = std::cos(l.phi / 2);
        spot[n][2] = l.falloff;
        ++n;
    }
    glUniform1i(p.lightCount, n);
    // The count of 0 has been sent, so the arrays left from before are not read.
    if (!n) return;
    glUniform1iv(p.lightType, n, type);
    glUniform3fv(p.lightPosition, n, &position[0][0]);
    glUniform3fv(p.lightDirection, n, &direction[0][0]);
    glUniform4fv(p.lightDiffuse, n, &diffuse[0][0]);
    glUniform4fv(p.lightSpecular, n, &specular[0][0]);
    glUniform4fv(p.lightAmbient, n, &ambient[0][0]);
    glUniform1fv(p.lightRange, n, range);
    glUniform3fv(p.lightAttenuation, n, &attenuation[0][0]);
    glUniform3fv(p.lightSpot, n, &spot[0][0]);
}

// Describes the vertex layout to the bound vertex array, skipping what it already holds.
// usePipeline must have bound the matching array before, or the layout would go into another one.
// Here first is an offset in bytes, unlike in drawFrom.
void GlDevice::bindVertices(GLuint vertices, int stride, unsigned f, GLuint indexBuffer, bool instanced, int first) {
    // One record for each of the two vertex arrays, since each remembers its own layout and index
    // buffer.
    Bound& bound = this->bound[instanced ? 1 : 0];
    // Once a buffer has been deleted a new one may carry the same name, so equal names prove
    // nothing and the whole record is dropped.
    if (bound.deletions != context->bufferDeletions) bound = {};
    bound.deletions = context->bufferDeletions;
    if (bound.vertices != vertices || bound.stride != stride || bound.format != f || bound.first != first) {
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        // The position takes 12 bytes, then come the normal, if there is one, and the texture
        // coordinates. They start at byte 24 after a normal and at byte 12 without.
        int offset = first + 12;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(static_cast<intptr_t>(first)));
        if (f & vertexNormal) {
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(static_cast<intptr_t>(offset)));
            offset += 12;
        } else {
            glDisableVertexAttribArray(1);
            glVertexAttrib3f(1, 0, 0, 0);  // no normal: lit by ambient and emissive light only
        }
        if (f & vertexTexture1) {
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(static_cast<intptr_t>(offset)));
        } else {
            glDisableVertexAttribArray(2);
            // With the array off, every vertex reads this constant instead.
            glVertexAttrib2f(2, 0, 0);
        }
        bound.vertices = vertices;
        bound.stride = stride;
        bound.first = first;
        bound.format = f;
    }
    // The index buffer binding belongs to the vertex array. A draw without indices leaves it in
    // place, as glDrawArrays does not look at it.
    if (indexBuffer && bound.indices != indexBuffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        bound.indices = indexBuffer;
    }
}

// The one way to GL for all pipeline draws; the callers have checked the ranges. The order is
// fixed: bindTarget may make the buffer and displace the bound texture, which usePipeline then
// repairs, and usePipeline binds the vertex array that bindVertices fills in.
bool GlDevice::drawFrom(GLuint vertices, int stride, unsigned f, GLuint indexBuffer, GLenum mode, int first,
                        int count, int baseVertex, const Instance* instances, int n) {
    // A position is required. The stride may be larger than the format needs, but not smaller, or
    // attributes would run into the next vertex.
    if (!(f & vertexPosition) || stride < vertexStride(f) || !bindTarget()) return false;
    beginDrawCheck();
    const bool instanced = instances && n > 0;
    usePipeline(instanced);
    if (instanced) uploadInstances(instances, n);
#ifdef __EMSCRIPTEN__
    // WebGL 2 draws from no base vertex: the attributes start that many vertices further on instead.
    bindVertices(vertices, stride, f, indexBuffer, instanced, indexBuffer ? baseVertex * stride : 0);
#else
    bindVertices(vertices, stride, f, indexBuffer, instanced);
#endif
    // GL wants the start as a byte offset into the index buffer: index 6 is byte 12. Draws without
    // indices use first itself.
    void* offset = reinterpret_cast<void*>(static_cast<intptr_t>(first) * 2);
    if (instanced && indexBuffer) {
#ifdef __EMSCRIPTEN__
        glDrawElementsInstanced(mode, count, GL_UNSIGNED_SHORT, offset, n);
#else
        glDrawElementsInstancedBaseVertex(mode, count, GL_UNSIGNED_SHORT, offset, n, baseVertex);
#endif
    } else if (instanced) {
        glDrawArraysInstanced(mode, first, count, n);
    } else if (indexBuffer) {
#ifdef __EMSCRIPTEN__
        glDrawElements(mode, count, GL_UNSIGNED_SHORT, offset);
#else
        glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, offset, baseVertex);
#endif
    } else {
        glDrawArrays(mode, first, count);
    }
    // There is now something for readBack to return.
    pictured = true;
    return drawSucceeded();
}

// Draws corners, three to a triangle, blended by alpha, with no depth test and so no depth writes.
// The positions are in the units of the back buffer's size, which the shader gets as its viewport.
// Zero corners count as success.
bool GlDevice::drawSprites(const GlTexture& t, const SpriteVertex* corners, int count, bool nearest) {
    if (count <= 0) return true;
    if (!bindTarget()) return false;
    beginDrawCheck();
    // Skipped between one sprite draw and the next; a pipeline draw in between changes the mode
    // and brings the set-up back.
    if (mode != Mode::sprites) {
        glUseProgram(sprites.id);
        glBindVertexArray(spriteVao);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        mode = Mode::sprites;
    }
    const float w = static_cast<float>(parameters.backBufferWidth), h = static_cast<float>(parameters.backBufferHeight);
    // Sent only when the size changes. It reaches the right program because the sprite program is
    // in use by now.
    if (spriteViewport[0] != w || spriteViewport[1] != h) {
        glUniform2f(sprites.viewport, w, h);
        spriteViewport[0] = w;
        spriteViewport[1] = h;
    }
    glBindTexture(GL_TEXTURE_2D, t.id);
    glBindSampler(0, nearest ? spriteNearest : spriteSamplerId);
    // The pipeline's texture is no longer bound, and its next draw has to bind it again.
    stateStale |= staleTexture;
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    // A fresh store each time: the driver need not wait for the previous draw to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * sizeof(SpriteVertex), corners, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count);
    pictured = true;
    return drawSucceeded();
}

std::unique_ptr<GpuTexture> GlDevice::createTextureFromFile(const char* path, int width, int height, ColourWord key) {
    GLint most = 0;
    if (!context->use()) return nullptr;
    // The largest side this GL allows goes to the loader. The query needs a current context, hence
    // the check just above.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    RgbaImage image;
    if (!loadImageFile(path, width, height, key, most, image)) return nullptr;
    return createTexture(image.width, image.height, image.pixels.data());
}

std::unique_ptr<GpuTexture> GlDevice::createTexture(int width, int height, const std::uint8_t* rgba) {
    GLint most = 0;
    if (width <= 0 || height <= 0 || !context->use()) return nullptr;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // Refused here rather than left to fail as a GL error during the upload.
    if (width > most || height > most) return nullptr;
    return GlTexture::make(context, width, height, rgba);
}

// Turns a computed shape into a mesh with positions and normals but no texture coordinates. Three
// indices make a face, so 36 indices are 12 faces. If filling fails, the mesh is destroyed on
// return.
std::unique_ptr<MeshBuffer> GlDevice::stock(const Shape& shape) {
    if (!context->use() || shape.positions.empty()) return nullptr;
    auto mesh = std::make_unique<GlMesh>(this, context, static_cast<int>(shape.indices.size() / 3),
                                         static_cast<int>(shape.positions.size()), vertexPosition | vertexNormal);
    if (!fillMesh(shape, *mesh)) return nullptr;
    return mesh;
}

std::unique_ptr<MeshBuffer> GlDevice::createSphere(float radius, int slices, int stacks) {
    return stock(sphereShape(radius, slices, stacks));
}
std::unique_ptr<MeshBuffer> GlDevice::createCylinder(float r1, float r2, float length, int slices, int stacks) {
    return stock(cylinderShape(r1, r2, length, slices, stacks));
}
std::unique_ptr<MeshBuffer> GlDevice::createTorus(float inner, float outer, int sides, int rings) {
    return stock(torusShape(inner, outer, sides, rings));
}
std::unique_ptr<MeshBuffer> GlDevice::createTeapot() { return stock(teapotShape()); }

std::unique_ptr<MeshBuffer> GlDevice::createMesh(int faces, int vertices, unsigned f) {
    // 65536 vertices are the most that 16-bit indices can name, from 0 to 65535. A format with no
    // stride has nothing to store.
    if (faces <= 0 || vertices <= 0 || vertices > 65536 || vertexStride(f) == 0 || !context->use()) return nullptr;
    return std::make_unique<GlMesh>(this, context, faces, vertices, f);
}

// The picture stays in our own buffer after the present, until the next frame draws over it.
bool GlDevice::readBack(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    // Fails until something has been cleared or drawn in the present buffer.
    if (!pictured || !framebuffer || !context->use()) return false;
    w = parameters.backBufferWidth;
    h = parameters.backBufferHeight;
    // A failed attempt to make the buffer leaves its size at 0, so there is no picture of this
    // size to read.
    if (w != ownWidth || h != ownHeight) return false;
    // Four bytes a pixel: 640 by 480 takes 1,228,800 bytes. The size is widened before multiplying
    // so that large pictures do not overflow an int.
    rgba.resize(static_cast<size_t>(w) * h * 4);
    dropPendingErrors();
    // Only the read binding changes, so drawing goes on into the same target afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Our rows run top first already.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // On failure the vector and the sizes have been changed already; the caller must go by the
    // result.
    return callsSucceeded();
}

}  // namespace platform::gl
