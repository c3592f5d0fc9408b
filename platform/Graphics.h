#pragma once
// The graphics layer: adapters and their modes, the device with its fixed-function state, vertex and
// index buffers, textures, the sprite batch and meshes. Backends: platform/gl (OpenGL 3.3 core) and
// platform/null (in memory, for tests). The system programs against these classes only.
//
// Matrices are the system's own: row vectors, left-handed, depth 0 at the near plane and 1 at the far
// plane; they are handed over as they are, never transposed by the caller.
#include <cstdint>
#include <memory>

#include "platform/Handles.h"

namespace platform {

struct Float3 {
    float x = 0, y = 0, z = 0;
};

struct Float4 {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Matrix4 {
    float m[4][4] = {};  // m[row][column]
};

// A colour word: alpha in the top byte, then red, green, blue.
using ColourWord = std::uint32_t;
constexpr ColourWord colourWord(unsigned a, unsigned r, unsigned g, unsigned b) {
    return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}

enum class PixelFormat { unknown, x8r8g8b8, a8r8g8b8, a2r10g10b10, x1r5g5b5, a1r5g5b5, r5g6b5 };
enum class DepthFormat { d16, d32 };
// Hardware rasterises on the card; reference is the slow exact one (offered where it exists).
enum class DeviceKind { hardware, reference };
enum class VertexProcessing { hardware, software };
enum class TransformKind { world, view, projection };

// Whether the device can be drawn on.
enum class DeviceStatus { ready, lost, notReset };

enum class RenderState {
    ambient,           // ColourWord
    specularEnable,    // 0 / 1
    ditherEnable,      // 0 / 1
    alphaBlendEnable,  // 0 / 1
    sourceBlend,       // Blend
    destinationBlend,  // Blend
};
enum Blend : std::uint32_t { blendZero = 1, blendOne = 2, blendSourceAlpha = 5, blendInverseSourceAlpha = 6 };

enum class SamplerState { minFilter, magFilter, maxAnisotropy };
enum Filter : std::uint32_t { filterNone = 0, filterPoint = 1, filterLinear = 2, filterAnisotropic = 3 };

// Vertex format bits; the system's vertex (position, normal, one texture pair) is 274.
enum VertexFormatBits : unsigned { vertexPosition = 0x002, vertexNormal = 0x010, vertexTexture1 = 0x100 };
// Bytes per vertex of a format (position 12, normal 12, texture pair 8); 0 for formats we do not draw.
int vertexStride(unsigned format);

enum PrimitiveType : int {
    pointList = 1, lineList = 2, lineStrip = 3, triangleList = 4, triangleStrip = 5, triangleFan = 6
};
// Vertices (or indices) that n primitives of a type use.
int primitiveVertices(int type, int n);

// none is no light at all: the device refuses it.
enum class LightKind { none = 0, point = 1, spot = 2, directional = 3 };

struct LightRecord {
    LightKind type = LightKind::point;
    Float4 diffuse, specular, ambient;
    Float3 position, direction;
    float range = 0, falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;  // inner and outer cone angles, radians
};

struct MaterialRecord {
    Float4 diffuse, ambient, specular, emissive;
    float power = 0;
};

// One copy of a shape in an instanced draw: where it stands and what it is made of.
struct Instance {
    Matrix4 world;
    MaterialRecord material;
};

struct AdapterInfo {
    char description[512] = {};
};

struct DisplayMode {
    int width = 0, height = 0, refreshRate = 0;  // rate 0: unknown / default
    PixelFormat format = PixelFormat::unknown;
};

struct DeviceCaps {
    bool hardwareTransformAndLight = false;
    int vertexShaderMajor = 0, vertexShaderMinor = 0;
    int maxActiveLights = 0;  // 0: no stated limit
    int maxAnisotropy = 1;
};

struct PresentParameters {
    int backBufferWidth = 0, backBufferHeight = 0;
    PixelFormat backBufferFormat = PixelFormat::unknown;
    int backBufferCount = 0;
    bool windowed = false;
    bool autoDepthStencil = false;
    DepthFormat depthFormat = DepthFormat::d16;
    int refreshRate = 0;    // full screen only
    bool vsync = false;     // present once per vertical retrace
    bool discard = false;   // back buffer contents undefined after present
};

// A rectangle in pixels: left and top inclusive, right and bottom exclusive.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

class VertexBuffer {
public:
    virtual ~VertexBuffer() = default;
    // bytes 0 locks everything from offset; null on failure.
    virtual void* lock(int offset, int bytes) = 0;
    virtual void unlock() = 0;
    virtual int size() const = 0;
};

// 16-bit indices.
class IndexBuffer {
public:
    virtual ~IndexBuffer() = default;
    virtual void* lock(int offset, int bytes) = 0;
    virtual void unlock() = 0;
    virtual int size() const = 0;
};

// A texture in device memory, RGBA with alpha. Survives device loss (it is kept apart from the
// device's own buffers); it may still be released and loaded again by its owner.
class GpuTexture {
public:
    virtual ~GpuTexture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Replaces a rectangle with tightly packed RGBA8 rows (red first); false when it lies outside.
    virtual bool update(const PixelRect& area, const std::uint8_t* rgba) = 0;
};

// Textured quads in screen pixels (top-left origin), texture x tint, alpha-blended, no lighting
// and no depth test. Draws happen between begin and end.
class SpriteBatch {
public:
    virtual ~SpriteBatch() = default;
    virtual bool begin() = 0;
    // source null: the whole texture. position: the sprite's top-left corner in pixels (z unused).
    virtual bool draw(GpuTexture* texture, const PixelRect* source, Float3 position, ColourWord tint) = 0;
    virtual bool end() = 0;
    virtual void onLostDevice() = 0;
    virtual void onResetDevice() = 0;
};

// Geometry with one attribute (subset number) per triangle; drawn one subset at a time with the
// device's current transforms, material and texture, in the mesh's own vertex format.
class MeshBuffer {
public:
    virtual ~MeshBuffer() = default;
    virtual bool drawSubset(int subset) = 0;
    virtual int faceCount() const = 0;
    virtual int vertexCount() const = 0;
    virtual unsigned format() const = 0;
    // Writable memory of all vertices / all 16-bit indices / one 32-bit attribute per face; null on
    // failure. The changes count from the matching unlock.
    virtual void* lockVertices() = 0;
    virtual void unlockVertices() = 0;
    virtual void* lockIndices() = 0;
    virtual void unlockIndices() = 0;
    virtual std::uint32_t* lockAttributes() = 0;
    virtual void unlockAttributes() = 0;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual DeviceStatus status() = 0;
    // Brings a device that reports notReset back to ready; device buffers made before are gone.
    virtual bool reset(const PresentParameters& parameters) = 0;

    // Clears the back buffer to the colour and the depth buffer to the depth (inside the scissor
    // rectangle while one is set).
    virtual bool clear(ColourWord colour, float depth, std::uint32_t stencil) = 0;
    // Limits clears and draws (sprites too) to a rectangle of back-buffer pixels, top-left origin;
    // null lifts the limit. Present always shows the whole picture. The picture between presents is
    // kept: what lies outside the rectangle stays as the last frame left it.
    virtual bool setScissor(const PixelRect* area) = 0;
    virtual bool beginScene() = 0;
    virtual bool endScene() = 0;
    virtual bool present() = 0;

    virtual bool setTransform(TransformKind kind, const Matrix4& m) = 0;
    virtual bool setRenderState(RenderState state, std::uint32_t value) = 0;
    virtual bool setSamplerState(int stage, SamplerState state, std::uint32_t value) = 0;
    virtual bool setTexture(int stage, GpuTexture* texture) = 0;  // null unbinds
    virtual bool setMaterial(const MaterialRecord& material) = 0;
    virtual bool setLight(int index, const LightRecord& light) = 0;
    virtual bool getLight(int index, LightRecord& light) = 0;
    virtual bool enableLight(int index, bool on) = 0;
    virtual unsigned vertexFormat() = 0;
    virtual bool setVertexFormat(unsigned format) = 0;

    // Buffers die with the device (at release and at reset).
    virtual std::unique_ptr<VertexBuffer> createVertexBuffer(int bytes, unsigned format) = 0;
    virtual std::unique_ptr<IndexBuffer> createIndexBuffer(int bytes) = 0;
    // buffer null unbinds.
    virtual bool setStreamSource(VertexBuffer* buffer, int stride) = 0;
    virtual bool setIndices(IndexBuffer* buffer) = 0;
    virtual bool drawPrimitive(int type, int startVertex, int count) = 0;
    virtual bool drawIndexedPrimitive(int type, int baseVertex, int minVertex, int vertices, int startIndex,
                                      int count) = 0;
    // The same primitives once per instance, in order, each with the instance's world transform and
    // material: the picture of n draws with those set before each. The device's world transform and
    // material are the last instance's afterwards, as after those draws.
    virtual bool drawInstances(int type, int startVertex, int count, const Instance* instances, int n) = 0;
    virtual bool drawIndexedInstances(int type, int baseVertex, int minVertex, int vertices, int startIndex,
                                      int count, const Instance* instances, int n) = 0;

    // An image file (BMP, PNG, JPEG) scaled to width x height (0: the file's own size); pixels equal
    // to the colour key (compared with alpha, key 0: none) become transparent black.
    virtual std::unique_ptr<GpuTexture> createTextureFromFile(const char* path, int width, int height,
                                                              ColourWord colourKey) = 0;
    // RGBA8 pixels, rows top first, red first; pixels null: transparent black.
    virtual std::unique_ptr<GpuTexture> createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual std::unique_ptr<SpriteBatch> createSpriteBatch() = 0;

    // Stock shapes, position + normal, outward normals, clockwise front faces, one subset (0).
    virtual std::unique_ptr<MeshBuffer> createSphere(float radius, int slices, int stacks) = 0;
    virtual std::unique_ptr<MeshBuffer> createCylinder(float radius1, float radius2, float length, int slices,
                                                       int stacks) = 0;
    virtual std::unique_ptr<MeshBuffer> createTorus(float inner, float outer, int sides, int rings) = 0;
    virtual std::unique_ptr<MeshBuffer> createTeapot() = 0;
    // An empty mesh to be filled through its locks.
    virtual std::unique_ptr<MeshBuffer> createMesh(int faces, int vertices, unsigned format) = 0;
};

class GraphicsSystem {
public:
    virtual ~GraphicsSystem() = default;
    virtual int adapterCount() = 0;
    virtual bool adapterInfo(int adapter, AdapterInfo& info) = 0;
    virtual int modeCount(int adapter, PixelFormat format) = 0;
    virtual bool mode(int adapter, PixelFormat format, int index, DisplayMode& mode) = 0;
    virtual bool desktopMode(int adapter, DisplayMode& mode) = 0;
    // True only when the kind of device offers that depth buffer with that back-buffer format.
    virtual bool checkDepthFormat(int adapter, DeviceKind kind, PixelFormat format, DepthFormat depth) = 0;
    virtual bool capabilities(int adapter, DeviceKind kind, DeviceCaps& caps) = 0;
    // The device draws into the window behind focus.
    virtual std::unique_ptr<GraphicsDevice> createDevice(int adapter, DeviceKind kind, WindowHandle focus,
                                                         VertexProcessing processing,
                                                         const PresentParameters& parameters) = 0;
};

// The backend in use, installed once (by main for the real one, by a test fixture for the headless
// one). Null leaves none installed.
using GraphicsFactory = std::unique_ptr<GraphicsSystem> (*)();
void useGraphics(GraphicsFactory factory);
// A new graphics system from the installed backend; null when none is installed or it fails.
std::unique_ptr<GraphicsSystem> createGraphicsSystem();

}  // namespace platform
