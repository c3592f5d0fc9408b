#pragma once
// The graphics backend (platform/Graphics.h) over OpenGL 3.3 core: the fixed-function state the
// subsystems set is drawn by four shader pipelines, with a sprite batch, stock meshes and a picture
// buffer of the device's own that outlives each present and reads back.
//
// In the browser (cmake/Web.cmake) the same files run on WebGL 2. The context is the page canvas's one
// (web/WebCanvas), shared with the dialog; the shaders are GLSL ES 3.00; draws take no base vertex (the
// vertex attributes start that far on instead); the picture buffer holds RGBA where the desktop's is
// blue first; the browser paces presents, and each hands the page its turn; draws go unchecked, since
// every glGetError there is a round trip to the GPU process.
//
// The GL device and the objects it makes. Everything it made holds the shared context record, so
// that an object outliving its device lets go of its memory without touching a context that is gone.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/Graphics.h"
#include "platform/support/graphics/GraphicsMesh.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/GlShaders.h"

namespace platform::gl {

class GlBuffer {
public:
    // indices: the buffer holds indices (WebGL binds such a buffer as nothing else).
    GlBuffer(ContextRef context, int bytes, bool indices = false);
    ~GlBuffer();
    // False when the card could not make room for it.
    bool made() const { return id != 0; }
    void* lock(int offset, int bytes);
    void unlock();
    int size() const { return static_cast<int>(shadow.size()); }
    // The largest 16-bit value in the buffer as last unlocked (for index buffers).
    int largestIndex() const { return largest; }
    GLuint id = 0;

private:
    ContextRef context;
    std::vector<std::uint8_t> shadow;  // what lock hands out; unlock sends it to the card
    int largest = 0;
    bool indices;
};

class GlVertexBuffer : public VertexBuffer {
public:
    GlVertexBuffer(ContextRef c, int bytes) : buffer(std::move(c), bytes) {}
    void* lock(int offset, int bytes) override { return buffer.lock(offset, bytes); }
    void unlock() override { buffer.unlock(); }
    int size() const override { return buffer.size(); }
    GlBuffer buffer;
};

class GlIndexBuffer : public IndexBuffer {
public:
    GlIndexBuffer(ContextRef c, int bytes) : buffer(std::move(c), bytes, true) {}
    void* lock(int offset, int bytes) override { return buffer.lock(offset, bytes); }
    void unlock() override { buffer.unlock(); }
    int size() const override { return buffer.size(); }
    GlBuffer buffer;
};

class GlTexture : public GpuTexture {
public:
    // Null when the upload fails (the card is out of memory or refuses the size).
    static std::unique_ptr<GlTexture> make(ContextRef context, int width, int height, const std::uint8_t* rgba);
    ~GlTexture() override;
    int width() const override { return w; }
    int height() const override { return h; }
    bool update(const PixelRect& area, const std::uint8_t* rgba) override;
    GLuint id = 0;

private:
    GlTexture(ContextRef context, int width, int height);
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
    bool drawable = false;  // uploaded, and every index lands on a vertex
};

// One sprite corner: back-buffer pixels, texture coordinates and the tint as RGBA bytes.
struct SpriteVertex {
    float x, y, u, v;
    std::uint8_t tint[4];
};

class GlDevice : public GraphicsDevice {
public:
    // Creates the context on the window (or on a hidden window of its own when there is none).
    static std::unique_ptr<GlDevice> create(SDL_Window* window, const PresentParameters& parameters);
    ~GlDevice() override;

    DeviceStatus status() override { return DeviceStatus::ready; }
    bool reset(const PresentParameters& parameters) override;
    bool clear(ColourWord colour, float depth, std::uint32_t stencil) override;
    bool setScissor(const PixelRect* area) override;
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
    bool drawInstances(int type, int startVertex, int count, const Instance* instances, int n) override;
    bool drawIndexedInstances(int type, int baseVertex, int minVertex, int vertices, int startIndex, int count,
                              const Instance* instances, int n) override;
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
    // instances: one draw per instance with its world transform and material; null: the device's own.
    bool drawFrom(GLuint vertices, int stride, unsigned format, GLuint indices, GLenum mode, int first, int count,
                  int baseVertex, const Instance* instances = nullptr, int n = 0);
    // Draws textured, tinted triangles in back-buffer pixels, blended, without depth; nearest sampling
    // for texels that fall on whole pixels, else linear.
    bool drawSprites(const GlTexture& texture, const SpriteVertex* vertices, int count, bool nearest);
    // The picture last drawn (or presented), rows top first.
    bool readBack(std::vector<std::uint8_t>& rgba, int& width, int& height);
    const ContextRef& shared() const { return context; }

private:
    // Which program and fixed state GL holds.
    enum class Mode { unknown, pipeline, sprites };

    // The programs that draw objects, by what they draw: without or with a texture, one object or many
    // instances of it.
    enum class Pipeline { plain, textured, instanced, texturedInstanced };
    static constexpr Pipeline allPipelines[] = {Pipeline::plain, Pipeline::textured, Pipeline::instanced,
                                                Pipeline::texturedInstanced};
    static constexpr int pipelineCount = 4;
    static Pipeline pipelineFor(bool textured, bool instanced) {
        return instanced ? (textured ? Pipeline::texturedInstanced : Pipeline::instanced)
                         : (textured ? Pipeline::textured : Pipeline::plain);
    }
    static bool isTextured(Pipeline k) { return k == Pipeline::textured || k == Pipeline::texturedInstanced; }
    static bool isInstanced(Pipeline k) { return k == Pipeline::instanced || k == Pipeline::texturedInstanced; }
    PipelineProgram& program(Pipeline k) { return pipelines[static_cast<int>(k)]; }
    unsigned& staleOf(Pipeline k) { return uniformsStale[static_cast<int>(k)]; }

    GlDevice() = default;
    // What create makes, in its order (false: GL refused).
    bool openContext(SDL_Window* window, const PresentParameters& parameters);
    bool buildPipelines();
    bool prepareSprites();
    void makeVertexArrays();
    void makeObjectSampler();
    void startState();
    bool bindTarget();
    bool makeOwnBuffer();
    void usePipeline(bool instanced);
    // Sends each instance's world x view and material to the instance buffer.
    void uploadInstances(const Instance* instances, int n);
    // The world transform and material of the last instance, as after separate draws.
    void keepLast(const Instance& last);
    void uploadLights(const PipelineProgram& program);
    // Marks uniforms that both pipeline programs have yet to see.
    void touch(unsigned uniforms) {
        for (unsigned& u : uniformsStale) u |= uniforms;
    }
    // `first`: the byte at which the first vertex starts in `vertices`.
    void bindVertices(GLuint vertices, int stride, unsigned format, GLuint indices, bool instanced, int first = 0);
    std::unique_ptr<MeshBuffer> stock(const Shape& shape);

    ContextRef context;
    PresentParameters parameters;
    GLuint framebuffer = 0, colourBuffer = 0 /* a texture */, depthBuffer = 0;
    int ownWidth = 0, ownHeight = 0;
    bool targetBound = false;  // our buffer is bound for this frame
    bool pictured = false;     // our buffer holds a picture
    bool scissored = false;
    PipelineProgram pipelines[pipelineCount];  // by Pipeline
    SpriteProgram sprites;
    GLuint vao = 0, instanceVao = 0, instanceVbo = 0, sampler = 0, spriteVao = 0, spriteVbo = 0, spriteSamplerId = 0, spriteNearest = 0;

    // The fixed-function state as set, and which parts of it each program (the uniforms) or GL (the
    // rest) has not seen yet.
    enum Stale : unsigned {
        staleWorldView = 1, staleProjection = 2, staleAmbient = 4, staleMaterial = 8, staleLights = 16,
        staleSpecular = 32, staleUniforms = 63,
        staleTexture = 1, staleSampler = 2, staleBlend = 4, staleState = 7
    };
    unsigned uniformsStale[pipelineCount] = {staleUniforms, staleUniforms, staleUniforms, staleUniforms};
    unsigned stateStale = staleState;
    Mode mode = Mode::unknown;
    Pipeline current = Pipeline::plain;  // the pipeline program in use
    GLuint boundVao = 0;
    Matrix4 transforms[3];
    std::uint32_t renderStates[6] = {};
    std::uint32_t samplerStates[3] = {};
    GlTexture* texture = nullptr;
    MaterialRecord material{};
    std::array<LightRecord, MAX_LIGHTS> lights{};
    std::array<bool, MAX_LIGHTS> lightSet{}, lightOn{};
    unsigned format = 0;
    GlVertexBuffer* stream = nullptr;
    int streamStride = 0;
    GlIndexBuffer* indices = nullptr;
    bool inScene = false;

    // What the pipeline's vertex array holds, to skip binding it again.
    struct Bound {
        GLuint vertices = 0, indices = 0;
        int stride = 0, first = 0;
        unsigned format = 0;
        std::uint64_t deletions = 0;
    } bound[2];  // the plain and the instanced vertex array
    std::vector<float> instanceData;
    std::uint64_t seenTextureBinds = 0;
    float spriteViewport[2] = {0, 0};
};

}  // namespace platform::gl
