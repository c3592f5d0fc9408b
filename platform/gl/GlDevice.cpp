#include "platform/gl/GlDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GraphicsImage.h"

namespace platform::gl {

namespace {

constexpr GLenum ANISOTROPY = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY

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

GLenum blendOf(std::uint32_t b) {
    switch (b) {
        case blendZero: return GL_ZERO;
        case blendOne: return GL_ONE;
        case blendSourceAlpha: return GL_SRC_ALPHA;
        case blendInverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
    }
}

GLint filterOf(std::uint32_t f) { return f == filterPoint || f == filterNone ? GL_NEAREST : GL_LINEAR; }

void setColour(GLint at, const Float4& c) { glUniform4f(at, c.r, c.g, c.b, c.a); }

Float3 rowTimes(Float3 v, const Matrix4& m, float w) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + w * m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + w * m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + w * m.m[3][2]};
}

Matrix4 identity() {
    Matrix4 m;
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
    return m;
}

}  // namespace

// ---- buffers and textures

GlBuffer::GlBuffer(ContextRef c, GLenum t, int bytes) : context(std::move(c)), target(t), shadow(bytes) {
    glGenBuffers(1, &id);
    glBindBuffer(GL_COPY_WRITE_BUFFER, id);
    glBufferData(GL_COPY_WRITE_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
}

GlBuffer::~GlBuffer() {
    if (context->use()) glDeleteBuffers(1, &id);
}

void* GlBuffer::lock(int offset, int bytes) {
    if (bytes == 0) bytes = size() - offset;
    if (offset < 0 || bytes < 0 || offset + bytes > size()) return nullptr;
    return shadow.data() + offset;
}

void GlBuffer::unlock() {
    if (!context->use()) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, id);
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, size(), shadow.data());
    (void)target;
}

GlTexture::GlTexture(ContextRef c, int width, int height, const std::uint8_t* rgba)
    : context(std::move(c)), w(width), h(height) {
    std::vector<std::uint8_t> clear;
    if (!rgba) clear.assign(static_cast<size_t>(w) * h * 4, 0);
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows top first, as GL's v = 0 row: texture coordinates then match the system's (v down).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba ? rgba : clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

GlTexture::~GlTexture() {
    if (context->use()) glDeleteTextures(1, &id);
}

bool GlTexture::update(const PixelRect& a, const std::uint8_t* rgba) {
    if (!rgba || a.left < 0 || a.top < 0 || a.right > w || a.bottom > h || a.left > a.right || a.top > a.bottom)
        return false;
    if (!context->use()) return false;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, a.left, a.top, a.right - a.left, a.bottom - a.top, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba);
    return true;
}

// ---- meshes

GlMesh::GlMesh(GlDevice* d, ContextRef c, int faces, int vertices, unsigned format)
    : MemoryMesh(faces, vertices, format), device(d), context(std::move(c)) {
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
}

GlMesh::~GlMesh() {
    if (!context->use()) return;
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

bool GlMesh::drawSubset(int subset) {
    if (!context->use()) return false;
    if (dirty) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, vertexBuffer);
        glBufferData(GL_COPY_WRITE_BUFFER, vertexBytes().size(), vertexBytes().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_COPY_WRITE_BUFFER, indexBuffer);
        glBufferData(GL_COPY_WRITE_BUFFER, indices().size() * 2, indices().data(), GL_STATIC_DRAW);
        dirty = false;
    }
    // Indices past the vertices would read outside the buffer: such a mesh is not drawn.
    for (std::uint16_t i : indices())
        if (i >= vertexCount()) return false;
    device->setVertexFormat(format());
    bool ok = true;
    for (auto [first, n] : subsetRuns(subset))
        ok = device->drawFrom(vertexBuffer, stride(), format(), indexBuffer, GL_TRIANGLES, first * 3, n * 3, 0) && ok;
    return ok;
}

// ---- the device

std::unique_ptr<GlDevice> GlDevice::create(SDL_Window* window, const PresentParameters& p) {
    std::unique_ptr<GlDevice> d(new GlDevice);
    d->context = std::make_shared<Context>();
    Context& c = *d->context;
    if (!window) {
        window = SDL_CreateWindow("", 0, 0, std::max(p.backBufferWidth, 1), std::max(p.backBufferHeight, 1),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        c.ownWindow = true;
    }
    c.window = window;
    if (!window) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    c.gl = SDL_GL_CreateContext(window);
    if (!c.gl) return nullptr;
    c.alive = true;
    c.use();
    SDL_GL_SetSwapInterval(p.vsync ? 1 : 0);  // refused on some drivers: presents then run free

    d->parameters = p;
    d->pipeline = buildPipeline();
    d->sprites = buildSprites();
    if (!d->pipeline.id || !d->sprites.id || !d->makeBackBuffer()) return nullptr;
    glGenVertexArrays(1, &d->vao);
    glGenVertexArrays(1, &d->spriteVao);
    glGenBuffers(1, &d->spriteVbo);
    glGenSamplers(1, &d->sampler);
    glGenSamplers(1, &d->spriteSamplerId);
    for (GLuint s : {d->sampler, d->spriteSamplerId}) {
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Object textures wrap, sprites do not.
    glSamplerParameteri(d->sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(d->sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(d->spriteSamplerId, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(d->spriteSamplerId, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(d->spriteSamplerId, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(d->spriteSamplerId, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    d->transforms = {{TransformKind::world, identity()}, {TransformKind::view, identity()},
                     {TransformKind::projection, identity()}};
    d->renderStates = {{RenderState::ambient, 0}, {RenderState::specularEnable, 0}, {RenderState::ditherEnable, 0},
                       {RenderState::alphaBlendEnable, 0}, {RenderState::sourceBlend, blendOne},
                       {RenderState::destinationBlend, blendZero}};
    d->samplerStates = {{SamplerState::minFilter, filterPoint}, {SamplerState::magFilter, filterPoint},
                        {SamplerState::maxAnisotropy, 1}};
    return d;
}

GlDevice::~GlDevice() {
    if (!context) return;
    if (context->use()) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colourBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteProgram(pipeline.id);
        glDeleteProgram(sprites.id);
        glDeleteVertexArrays(1, &vao);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteBuffers(1, &spriteVbo);
        glDeleteSamplers(1, &sampler);
        glDeleteSamplers(1, &spriteSamplerId);
    }
    context->alive = false;
    if (context->gl) SDL_GL_DeleteContext(context->gl);
    if (context->ownWindow && context->window) SDL_DestroyWindow(context->window);
}

// The back buffer is ours: a colour and a depth buffer of the requested size, shown by present.
bool GlDevice::makeBackBuffer() {
    int w = std::max(parameters.backBufferWidth, 1), h = std::max(parameters.backBufferHeight, 1);
    parameters.backBufferWidth = w;
    parameters.backBufferHeight = h;
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colourBuffer);
        glGenRenderbuffers(1, &depthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          parameters.depthFormat == DepthFormat::d32 ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT16, w,
                          h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlDevice::bindBackBuffer() {
    if (!context->use()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, parameters.backBufferWidth, parameters.backBufferHeight);
    return true;
}

bool GlDevice::reset(const PresentParameters& p) {
    if (!context->use()) return false;
    parameters = p;
    SDL_GL_SetSwapInterval(p.vsync ? 1 : 0);
    return makeBackBuffer();
}

bool GlDevice::clear(ColourWord c, float depth, std::uint32_t stencil) {
    if (!bindBackBuffer()) return false;
    glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, (c >> 24) / 255.0f);
    glClearDepth(depth);
    glClearStencil(static_cast<GLint>(stencil));
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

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

bool GlDevice::present() {
    if (!context->use()) return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(context->window, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, parameters.backBufferWidth, parameters.backBufferHeight, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    SDL_GL_SwapWindow(context->window);
    return glGetError() == GL_NO_ERROR;
}

bool GlDevice::setTransform(TransformKind kind, const Matrix4& m) {
    transforms[kind] = m;
    return true;
}

bool GlDevice::setRenderState(RenderState s, std::uint32_t value) {
    renderStates[s] = value;
    return true;
}

bool GlDevice::setSamplerState(int stage, SamplerState s, std::uint32_t value) {
    if (stage != 0) return false;  // one texture stage
    samplerStates[s] = value;
    return true;
}

bool GlDevice::setTexture(int stage, GpuTexture* t) {
    if (stage != 0) return false;
    texture = static_cast<GlTexture*>(t);
    return true;
}

bool GlDevice::setMaterial(const MaterialRecord& m) {
    material = m;
    return true;
}

bool GlDevice::setLight(int index, const LightRecord& light) {
    if (index < 0 || index >= MAX_LIGHTS || light.type == LightKind::none) return false;
    lights[index] = light;
    lightSet[index] = true;
    return true;
}

bool GlDevice::getLight(int index, LightRecord& light) {
    if (index < 0 || index >= MAX_LIGHTS || !lightSet[index]) return false;
    light = lights[index];
    return true;
}

bool GlDevice::enableLight(int index, bool on) {
    if (index < 0 || index >= MAX_LIGHTS) return false;
    if (on && !lightSet[index]) {  // a light never set shines white from above, as a default light does
        lights[index] = LightRecord{};
        lights[index].type = LightKind::directional;
        lights[index].diffuse = {1, 1, 1, 0};
        lights[index].direction = {0, 0, 1};
        lightSet[index] = true;
    }
    lightOn[index] = on;
    return true;
}

bool GlDevice::setVertexFormat(unsigned f) {
    format = f;
    return true;
}

std::unique_ptr<VertexBuffer> GlDevice::createVertexBuffer(int bytes, unsigned) {
    if (bytes <= 0 || !context->use()) return nullptr;
    return std::make_unique<GlVertexBuffer>(context, bytes);
}

std::unique_ptr<IndexBuffer> GlDevice::createIndexBuffer(int bytes) {
    if (bytes <= 0 || !context->use()) return nullptr;
    return std::make_unique<GlIndexBuffer>(context, bytes);
}

bool GlDevice::setStreamSource(VertexBuffer* buffer, int stride) {
    stream = static_cast<GlVertexBuffer*>(buffer);
    streamStride = stride;
    return true;
}

bool GlDevice::setIndices(IndexBuffer* buffer) {
    indices = static_cast<GlIndexBuffer*>(buffer);
    return true;
}

bool GlDevice::drawPrimitive(int type, int start, int count) {
    GLenum mode = modeOf(type);
    int n = primitiveVertices(type, count);
    if (!knownMode(type) || !stream || streamStride <= 0 || start < 0 || n <= 0 ||
        start + n > stream->size() / streamStride)
        return false;
    return drawFrom(stream->buffer.id, streamStride, format, 0, mode, start, n, 0);
}

bool GlDevice::drawIndexedPrimitive(int type, int base, int, int vertices, int startIndex, int count) {
    GLenum mode = modeOf(type);
    int n = primitiveVertices(type, count);
    if (!knownMode(type) || !stream || !indices || streamStride <= 0 || startIndex < 0 || n <= 0 ||
        startIndex + n > indices->size() / 2 || base < 0 || base + vertices > stream->size() / streamStride)
        return false;
    // Every index must land inside the vertex buffer.
    const auto* idx = static_cast<const std::uint16_t*>(indices->lock(startIndex * 2, n * 2));
    for (int i = 0; i < n; ++i)
        if (base + idx[i] >= stream->size() / streamStride) return false;
    return drawFrom(stream->buffer.id, streamStride, format, indices->buffer.id, mode, startIndex, n, base);
}

void GlDevice::applyPipeline() {
    const PipelineProgram& p = pipeline;
    glUseProgram(p.id);
    const Matrix4& view = transforms[TransformKind::view];
    glUniformMatrix4fv(p.world, 1, GL_FALSE, &transforms[TransformKind::world].m[0][0]);
    glUniformMatrix4fv(p.view, 1, GL_FALSE, &view.m[0][0]);
    glUniformMatrix4fv(p.projection, 1, GL_FALSE, &transforms[TransformKind::projection].m[0][0]);
    ColourWord a = renderStates[RenderState::ambient];
    glUniform4f(p.globalAmbient, ((a >> 16) & 0xFF) / 255.0f, ((a >> 8) & 0xFF) / 255.0f, (a & 0xFF) / 255.0f, 1);
    setColour(p.matDiffuse, material.diffuse);
    setColour(p.matAmbient, material.ambient);
    setColour(p.matSpecular, material.specular);
    setColour(p.matEmissive, material.emissive);
    glUniform1f(p.matPower, material.power);
    glUniform1i(p.specularOn, renderStates[RenderState::specularEnable] != 0);

    // The enabled lights, in camera space.
    GLint type[MAX_LIGHTS];
    GLfloat position[MAX_LIGHTS][3], direction[MAX_LIGHTS][3], diffuse[MAX_LIGHTS][4], specular[MAX_LIGHTS][4],
        ambient[MAX_LIGHTS][4], range[MAX_LIGHTS], attenuation[MAX_LIGHTS][3], spot[MAX_LIGHTS][3];
    int n = 0;
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (!lightOn[i]) continue;
        const LightRecord& l = lights[i];
        type[n] = static_cast<GLint>(l.type);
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
        spot[n][0] = std::cos(l.theta / 2);
        spot[n][1] = std::cos(l.phi / 2);
        spot[n][2] = l.falloff;
        ++n;
    }
    glUniform1i(p.lightCount, n);
    if (n) {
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

    glUniform1i(p.textured, texture != nullptr);
    glUniform1i(p.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id : 0);
    glBindSampler(0, sampler);
    std::uint32_t minF = samplerStates[SamplerState::minFilter], magF = samplerStates[SamplerState::magFilter];
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filterOf(minF));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filterOf(magF));
    bool anisotropic = minF == filterAnisotropic || magF == filterAnisotropic;
    glSamplerParameterf(sampler, ANISOTROPY,
                        anisotropic ? static_cast<float>(samplerStates[SamplerState::maxAnisotropy] + 1) : 1.0f);

    if (renderStates[RenderState::alphaBlendEnable]) {
        glEnable(GL_BLEND);
        glBlendFunc(blendOf(renderStates[RenderState::sourceBlend]), blendOf(renderStates[RenderState::destinationBlend]));
    } else {
        glDisable(GL_BLEND);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // our window space is the viewer's: y up
    glCullFace(GL_BACK);
}

bool GlDevice::drawFrom(GLuint vertices, int stride, unsigned f, GLuint indexBuffer, GLenum mode, int first,
                        int count, int baseVertex) {
    if (!(f & vertexPosition) || stride < vertexStride(f) || !bindBackBuffer()) return false;
    applyPipeline();
    glUniform1i(pipeline.hasNormal, (f & vertexNormal) != 0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    int offset = 12;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    if (f & vertexNormal) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(static_cast<intptr_t>(offset)));
        offset += 12;
    } else {
        glDisableVertexAttribArray(1);
        glVertexAttrib3f(1, 0, 0, 0);
    }
    if (f & vertexTexture1) {
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(static_cast<intptr_t>(offset)));
    } else {
        glDisableVertexAttribArray(2);
        glVertexAttrib2f(2, 0, 0);
    }
    if (indexBuffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT,
                                 reinterpret_cast<void*>(static_cast<intptr_t>(first) * 2), baseVertex);
    } else {
        glDrawArrays(mode, first, count);
    }
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

std::unique_ptr<GpuTexture> GlDevice::createTextureFromFile(const char* path, int width, int height, ColourWord key) {
    GLint most = 0;
    if (!context->use()) return nullptr;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    RgbaImage image;
    if (!loadImageFile(path, width, height, key, most, image)) return nullptr;
    return createTexture(image.width, image.height, image.pixels.data());
}

std::unique_ptr<GpuTexture> GlDevice::createTexture(int width, int height, const std::uint8_t* rgba) {
    GLint most = 0;
    if (width <= 0 || height <= 0 || !context->use()) return nullptr;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    if (width > most || height > most) return nullptr;
    return std::make_unique<GlTexture>(context, width, height, rgba);
}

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
    if (faces <= 0 || vertices <= 0 || vertices > 65536 || vertexStride(f) == 0 || !context->use()) return nullptr;
    return std::make_unique<GlMesh>(this, context, faces, vertices, f);
}

bool GlDevice::readBack(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    if (!bindBackBuffer()) return false;
    w = parameters.backBufferWidth;
    h = parameters.backBufferHeight;
    std::vector<std::uint8_t> rows(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    rgba.resize(rows.size());
    for (int y = 0; y < h; ++y)  // GL's first row is the bottom one
        std::memcpy(&rgba[static_cast<size_t>(y) * w * 4], &rows[static_cast<size_t>(h - 1 - y) * w * 4],
                    static_cast<size_t>(w) * 4);
    return true;
}

}  // namespace platform::gl
