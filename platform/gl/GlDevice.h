#pragma once
// The GL device and the objects it makes. Everything it made holds the shared context record, so
// that an object outliving its device lets go of its memory without touching a context that is gone.
#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/Graphics.h"
#include "platform/GraphicsMesh.h"
#include "platform/gl/GlShaders.h"

namespace platform::gl {

struct Context {
    SDL_Window* window = nullptr;
    bool ownWindow = false;
    SDL_GLContext gl = nullptr;
    bool alive = false;
    // Makes the context current; false once it is gone.
    bool use() const { return alive && SDL_GL_MakeCurrent(window, gl) == 0; }
};
using ContextRef = std::shared_ptr<Context>;

class GlBuffer {
public:
    GlBuffer(ContextRef context, GLenum target, int bytes);
    ~GlBuffer();
    void* lock(int offset, int bytes);
    void unlock();
    int size() const { return static_cast<int>(shadow.size()); }
    GLuint id = 0;

private:
    ContextRef context;
    GLenum target;
    std::vector<std::uint8_t> shadow;  // what lock hands out; unlock sends it to the card
};

class GlVertexBuffer : public VertexBuffer {
public:
    GlVertexBuffer(ContextRef c, int bytes) : buffer(std::move(c), GL_ARRAY_BUFFER, bytes) {}
    void* lock(int offset, int bytes) override { return buffer.lock(offset, bytes); }
    void unlock() override { buffer.unlock(); }
    int size() const override { return buffer.size(); }
    GlBuffer buffer;
};

class GlIndexBuffer : public IndexBuffer {
public:
    GlIndexBuffer(ContextRef c, int bytes) : buffer(std::move(c), GL_ELEMENT_ARRAY_BUFFER, bytes) {}
    void* lock(int offset, int bytes) override { return buffer.lock(offset, bytes); }
    void unlock() override { buffer.unlock(); }
    int size() const override { return buffer.size(); }
    GlBuffer buffer;
};

class GlTexture : public GpuTexture {
public:
    GlTexture(ContextRef context, int width, int height, const std::uint8_t* rgba);
    ~GlTexture() override;
    int width() const override { return w; }
    int height() const override { return h; }
    bool update(const PixelRect& area, const std::uint8_t* rgba) override;
    GLuint id = 0;

private:
    ContextRef context;
    int w, h;
};

class GlDevice;

class GlMesh : public MemoryMesh {
public:
    GlMesh(GlDevice* device, ContextRef context, int faces, int vertices, unsigned format);
    ~GlMesh() override;
    bool drawSubset(int subset) override;

protected:
    void changed() override { dirty = true; }

private:
    GlDevice* device;
    ContextRef context;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    bool dirty = true;
};

class GlDevice : public GraphicsDevice {
public:
    // Creates the context on the window (or on a hidden window of its own when there is none).
    static std::unique_ptr<GlDevice> create(SDL_Window* window, const PresentParameters& parameters);
    ~GlDevice() override;

    DeviceStatus status() override { return DeviceStatus::ready; }
    bool reset(const PresentParameters& parameters) override;
    bool clear(ColourWord colour, float depth, std::uint32_t stencil) override;
    bool beginScene() override;
    bool endScene() override;
    bool present() override;
    bool setTransform(TransformKind kind, const Matrix4& m) override;
    bool setRenderState(RenderState state, std::uint32_t value) override;
    bool setSamplerState(int stage, SamplerState state, std::uint32_t value) override;
    bool setTexture(int stage, GpuTexture* texture) override;
    bool setMaterial(const MaterialRecord& material) override;
    bool setLight(int index, const LightRecord& light) override;
    bool getLight(int index, LightRecord& light) override;
    bool enableLight(int index, bool on) override;
    unsigned vertexFormat() override { return format; }
    bool setVertexFormat(unsigned f) override;
    std::unique_ptr<VertexBuffer> createVertexBuffer(int bytes, unsigned format) override;
    std::unique_ptr<IndexBuffer> createIndexBuffer(int bytes) override;
    bool setStreamSource(VertexBuffer* buffer, int stride) override;
    bool setIndices(IndexBuffer* buffer) override;
    bool drawPrimitive(int type, int startVertex, int count) override;
    bool drawIndexedPrimitive(int type, int baseVertex, int minVertex, int vertices, int startIndex,
                              int count) override;
    std::unique_ptr<GpuTexture> createTextureFromFile(const char* path, int width, int height,
                                                      ColourWord colourKey) override;
    std::unique_ptr<GpuTexture> createTexture(int width, int height, const std::uint8_t* rgba) override;
    std::unique_ptr<SpriteBatch> createSpriteBatch() override;
    std::unique_ptr<MeshBuffer> createSphere(float radius, int slices, int stacks) override;
    std::unique_ptr<MeshBuffer> createCylinder(float r1, float r2, float length, int slices, int stacks) override;
    std::unique_ptr<MeshBuffer> createTorus(float inner, float outer, int sides, int rings) override;
    std::unique_ptr<MeshBuffer> createTeapot() override;
    std::unique_ptr<MeshBuffer> createMesh(int faces, int vertices, unsigned format) override;

    // Draws with the current state from these buffers; indexed when indices is set. first and count are
    // vertices (or indices) already checked against the buffers.
    bool drawFrom(GLuint vertices, int stride, unsigned format, GLuint indices, GLenum mode, int first, int count,
                  int baseVertex);
    bool readBack(std::vector<std::uint8_t>& rgba, int& width, int& height);
    int backWidth() const { return parameters.backBufferWidth; }
    int backHeight() const { return parameters.backBufferHeight; }
    const SpriteProgram& spriteProgram() const { return sprites; }
    GLuint spriteArray() const { return spriteVao; }
    GLuint spriteVertices() const { return spriteVbo; }
    GLuint spriteSampler() const { return spriteSamplerId; }
    bool bindBackBuffer();
    const ContextRef& shared() const { return context; }

private:
    GlDevice() = default;
    bool makeBackBuffer();
    void applyPipeline();
    std::unique_ptr<MeshBuffer> stock(const Shape& shape);

    ContextRef context;
    PresentParameters parameters;
    GLuint framebuffer = 0, colourBuffer = 0, depthBuffer = 0;
    PipelineProgram pipeline;
    SpriteProgram sprites;
    GLuint vao = 0, sampler = 0, spriteVao = 0, spriteVbo = 0, spriteSamplerId = 0;

    std::map<TransformKind, Matrix4> transforms;
    std::map<RenderState, std::uint32_t> renderStates;
    std::map<SamplerState, std::uint32_t> samplerStates;
    GlTexture* texture = nullptr;
    MaterialRecord material{};
    std::array<LightRecord, MAX_LIGHTS> lights{};
    std::array<bool, MAX_LIGHTS> lightSet{}, lightOn{};
    unsigned format = 0;
    GlVertexBuffer* stream = nullptr;
    int streamStride = 0;
    GlIndexBuffer* indices = nullptr;
    bool inScene = false;
};

}  // namespace platform::gl
