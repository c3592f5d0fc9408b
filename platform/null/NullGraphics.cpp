#include "platform/null/NullGraphics.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <cstring>
#include <set>

#include "platform/services/image/GraphicsImage.h"
#include "platform/support/graphics/GraphicsMesh.h"

namespace platform {

using Op = GraphicsOperation;

namespace {

// The largest texture side the headless device takes, as a common GL driver states it.
constexpr int nullMaxTextureSide = 16384;

NullGraphicsState& state() {
    static NullGraphicsState s;
    return s;
}

// The buffers that exist. A device keeps a buffer bound after its owner has released it (as a real
// device keeps its own reference); a draw then reads only what still exists.
std::set<const void*>& liveBuffers() {
    static std::set<const void*> live;
    return live;
}

// Device buffers remember the generation they were made in: a reset or a new device kills them.
template <typename Base>
class NullBuffer : public Base {
public:
    explicit NullBuffer(int bytes) : bytes(bytes), born(state().generation) {
        ++state().buffersAlive;
        liveBuffers().insert(this);
    }
    ~NullBuffer() override {
        --state().buffersAlive;
        liveBuffers().erase(this);
    }
    void* lock(int offset, int length) override {
        const Op op = std::is_same_v<Base, VertexBuffer> ? Op::lockVertexBuffer : Op::lockIndexBuffer;
        if (!state().call(op) || offset < 0 || length < 0 || offset + length > size()) return nullptr;
        return bytes.data() + offset;
    }
    void unlock() override {
        state().call(std::is_same_v<Base, VertexBuffer> ? Op::unlockVertexBuffer : Op::unlockIndexBuffer);
    }
    int size() const override { return static_cast<int>(bytes.size()); }
    bool alive() const { return born == state().generation; }

    std::vector<std::uint8_t> bytes;

private:
    int born;
};
using NullVertexBuffer = NullBuffer<VertexBuffer>;
using NullIndexBuffer = NullBuffer<IndexBuffer>;

class NullTexture : public GpuTexture {
public:
    NullTexture(int w, int h, std::vector<std::uint8_t> rgba) : w(w), h(h), pixels(std::move(rgba)) {
        ++state().texturesAlive;
    }
    ~NullTexture() override { --state().texturesAlive; }
    int width() const override { return w; }
    int height() const override { return h; }
    bool update(const PixelRect& a, const std::uint8_t* rgba) override {
        state().call(Op::updateTexture);
        if (!rgba || a.left < 0 || a.top < 0 || a.right > w || a.bottom > h || a.left > a.right || a.top > a.bottom)
            return false;
        int rw = a.right - a.left;
        for (int y = a.top; y < a.bottom; ++y)
            std::memcpy(&pixels[(static_cast<size_t>(y) * w + a.left) * 4], rgba + static_cast<size_t>(y - a.top) * rw * 4,
                        static_cast<size_t>(rw) * 4);
        return true;
    }

    int w, h;
    std::vector<std::uint8_t> pixels;
};

class NullSpriteBatch : public SpriteBatch {
public:
    bool begin() override {
        if (!state().call(Op::spriteBegin) || state().spriteBatchOpen) return false;
        state().spriteBatchOpen = true;
        return true;
    }
    bool draw(GpuTexture* texture, const PixelRect* source, Float3 position, ColourWord tint) override {
        if (!state().call(Op::spriteDraw) || !state().spriteBatchOpen || !texture) return false;
        NullSprite s;
        s.texture = texture;
        s.whole = source == nullptr;
        if (source) s.source = *source;
        s.position = position;
        s.tint = tint;
        state().sprites.push_back(s);
        return true;
    }
    bool end() override {
        if (!state().call(Op::spriteEnd) || !state().spriteBatchOpen) return false;
        state().spriteBatchOpen = false;
        return true;
    }
    void onLostDevice() override { state().call(Op::spriteLost); }
    void onResetDevice() override { state().call(Op::spriteReset); }
};

class NullDevice;

class NullMesh : public MemoryMesh {
public:
    NullMesh(NullDevice* device, int faces, int vertices, unsigned format)
        : MemoryMesh(faces, vertices, format), device(device), born(state().generation) {}
    bool drawSubset(int subset) override;
    void* lockVertices() override { return state().call(Op::lockMeshVertices) ? MemoryMesh::lockVertices() : nullptr; }
    void* lockIndices() override { return state().call(Op::lockMeshIndices) ? MemoryMesh::lockIndices() : nullptr; }
    std::uint32_t* lockAttributes() override {
        return state().call(Op::lockMeshAttributes) ? MemoryMesh::lockAttributes() : nullptr;
    }

private:
    NullDevice* device;
    int born;
};

class NullDevice : public GraphicsDevice {
public:
    // Only the status and the scissor go back to their starting values; transforms, render states
    // and lights carry over from an earlier device.
    NullDevice() {
        ++state().devicesCreated;
        ++state().devicesAlive;
        ++state().generation;
        state().status = DeviceStatus::ready;
        state().scissor.reset();
    }
    ~NullDevice() override {
        --state().devicesAlive;
        // The end of a device counts as a generation too, so buffers that outlive it are stale
        // even before another is made. From a fresh state the first device is generation 1, a
        // reset makes it 2 and its end 3.
        ++state().generation;
    }

    DeviceStatus status() override {
        state().call(Op::status);
        return state().status;
    }
    bool reset(const PresentParameters& p) override {
        if (!state().call(Op::reset) || state().status == DeviceStatus::lost) return false;
        state().parameters = p;
        state().status = DeviceStatus::ready;
        ++state().generation;
        ++state().resets;
        return true;
    }
    bool clear(ColourWord colour, float, std::uint32_t) override {
        if (!state().call(Op::clear)) return false;
        state().clears.push_back(colour);
        state().clearAreas.push_back(state().scissor);
        return true;
    }
    bool setScissor(const PixelRect* area) override {
        if (!state().call(Op::setScissor)) return false;
        state().scissor = area ? std::optional<PixelRect>(*area) : std::nullopt;
        return true;
    }
    bool beginScene() override {
        if (!state().call(Op::beginScene) || state().sceneDepth) return false;
        ++state().sceneDepth;
        return true;
    }
    bool endScene() override {
        if (!state().call(Op::endScene) || !state().sceneDepth) return false;
        --state().sceneDepth;
        return true;
    }
    bool present() override {
        if (!state().call(Op::present) || state().status != DeviceStatus::ready) return false;
        ++state().presents;
        return true;
    }
    bool setTransform(TransformKind kind, const Matrix4& m) override {
        if (!state().call(Op::setTransform)) return false;
        state().transforms[kind] = m;
        return true;
    }
    bool setRenderState(RenderState s, std::uint32_t value) override {
        if (!state().call(Op::setRenderState)) return false;
        state().renderStates[s] = value;
        return true;
    }
    bool setSamplerState(int stage, SamplerState s, std::uint32_t value) override {
        if (!state().call(Op::setSamplerState)) return false;
        state().samplerStates[{stage, s}] = value;
        return true;
    }
    bool setTexture(int stage, GpuTexture* texture) override {
        if (!state().call(Op::setTexture)) return false;
        state().textures[stage] = texture;
        return true;
    }
    bool setMaterial(const MaterialRecord& m) override {
        if (!state().call(Op::setMaterial)) return false;
        state().material = m;
        return true;
    }
    bool setLight(int index, const LightRecord& light) override {
        if (!state().call(Op::setLight) || index < 0 || light.type == LightKind::none) return false;
        state().lights[index] = light;
        return true;
    }
    bool getLight(int index, LightRecord& light) override {
        if (!state().call(Op::getLight)) return false;
        auto it = state().lights.find(index);
        if (it == state().lights.end()) return false;
        light = it->second;
        return true;
    }
    bool enableLight(int index, bool on) override {
        if (!state().call(Op::enableLight) || index < 0) return false;
        state().lightEnabled[index] = on;
        return true;
    }
    unsigned vertexFormat() override {
        state().call(Op::vertexFormat);
        return state().vertexFormat;
    }
    bool setVertexFormat(unsigned format) override {
        if (!state().call(Op::setVertexFormat)) return false;
        state().vertexFormat = format;
        return true;
    }
    std::unique_ptr<VertexBuffer> createVertexBuffer(int bytes, unsigned) override {
        if (!state().call(Op::createVertexBuffer) || bytes <= 0) return nullptr;
        return std::make_unique<NullVertexBuffer>(bytes);
    }
    std::unique_ptr<IndexBuffer> createIndexBuffer(int bytes) override {
        if (!state().call(Op::createIndexBuffer) || bytes <= 0) return nullptr;
        return std::make_unique<NullIndexBuffer>(bytes);
    }
    bool setStreamSource(VertexBuffer* buffer, int s) override {
        if (!state().call(Op::setStreamSource)) return false;
        stream = static_cast<NullVertexBuffer*>(buffer);
        stride = s;
        return true;
    }
    bool setIndices(IndexBuffer* buffer) override {
        if (!state().call(Op::setIndices)) return false;
        indices = static_cast<NullIndexBuffer*>(buffer);
        return true;
    }
    bool drawPrimitive(int type, int start, int count) override {
        if (!state().call(Op::drawPrimitive) || !stream || stride <= 0) return false;
        NullDraw d = record(type, count);
        d.startVertex = start;
        if (!stream->alive()) ++state().staleDraws;
        state().draws.push_back(std::move(d));
        return start + primitiveVertices(type, count) <= stream->size() / stride;
    }
    bool drawIndexedPrimitive(int type, int base, int min, int vertices, int startIndex, int count) override {
        if (!state().call(Op::drawIndexedPrimitive) || !stream || !indices || stride <= 0) return false;
        return recordIndexed(type, base, min, vertices, startIndex, count, nullptr, 0);
    }
    bool drawInstances(int type, int start, int count, const Instance* instances, int n) override {
        if (!state().call(Op::drawInstances) || !stream || stride <= 0 || !instances || n <= 0) return false;
        NullDraw d = record(type, count);
        d.startVertex = start;
        d.instances.assign(instances, instances + n);
        if (!stream->alive()) ++state().staleDraws;
        state().draws.push_back(std::move(d));
        leaveLast(instances[n - 1]);
        return start + primitiveVertices(type, count) <= stream->size() / stride;
    }
    bool drawIndexedInstances(int type, int base, int min, int vertices, int startIndex, int count,
                              const Instance* instances, int n) override {
        if (!state().call(Op::drawIndexedInstances) || !stream || !indices || stride <= 0 || !instances || n <= 0)
            return false;
        return recordIndexed(type, base, min, vertices, startIndex, count, instances, n);
    }
    std::unique_ptr<GpuTexture> createTextureFromFile(const char* path, int width, int height,
                                                      ColourWord key) override {
        if (!state().call(Op::createTextureFromFile)) return nullptr;
        state().textureLoads.push_back({path ? path : "", width, height, key});
        RgbaImage image;
        if (!loadImageFile(path, width, height, key, nullMaxTextureSide, image)) return nullptr;
        return std::make_unique<NullTexture>(image.width, image.height, std::move(image.pixels));
    }
    std::unique_ptr<GpuTexture> createTexture(int width, int height, const std::uint8_t* rgba) override {
        if (!state().call(Op::createTexture) || width <= 0 || height <= 0) return nullptr;
        std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
        if (rgba) std::memcpy(pixels.data(), rgba, pixels.size());
        return std::make_unique<NullTexture>(width, height, std::move(pixels));
    }
    std::unique_ptr<SpriteBatch> createSpriteBatch() override {
        if (!state().call(Op::createSpriteBatch)) return nullptr;
        return std::make_unique<NullSpriteBatch>();
    }
    std::unique_ptr<MeshBuffer> createSphere(float radius, int slices, int stacks) override {
        return stock(Op::createSphere, "sphere", {radius, 0, 0}, {slices, stacks},
                     sphereShape(radius, slices, stacks));
    }
    std::unique_ptr<MeshBuffer> createCylinder(float r1, float r2, float length, int slices, int stacks) override {
        return stock(Op::createCylinder, "cylinder", {r1, r2, length}, {slices, stacks},
                     cylinderShape(r1, r2, length, slices, stacks));
    }
    std::unique_ptr<MeshBuffer> createTorus(float inner, float outer, int sides, int rings) override {
        return stock(Op::createTorus, "torus", {inner, outer, 0}, {sides, rings},
                     torusShape(inner, outer, sides, rings));
    }
    std::unique_ptr<MeshBuffer> createTeapot() override {
        return stock(Op::createTeapot, "teapot", {0, 0, 0}, {0, 0}, teapotShape());
    }
    std::unique_ptr<MeshBuffer> createMesh(int faces, int vertices, unsigned format) override {
        if (!state().call(Op::createMesh) || faces <= 0 || vertices <= 0 || vertices > 65536 ||
            vertexStride(format) == 0)
            return nullptr;
        state().meshesMade.push_back({"mesh", {0, 0, 0}, {faces, vertices}});
        return std::make_unique<NullMesh>(this, faces, vertices, format);
    }

    // What a draw records of the state it ran in.
    // Records one indexed draw, with its n copies when `instances` is given (checked by the caller), as
    // drawIndexedPrimitive and drawIndexedInstances do; whether its indices lie inside the buffer.
    bool recordIndexed(int type, int base, int min, int vertices, int startIndex, int count,
                       const Instance* instances, int n) {
        NullDraw d = record(type, count);
        d.indexed = true;
        d.baseVertex = base;
        d.minVertex = min;
        d.vertices = vertices;
        d.startIndex = startIndex;
        const auto* p = reinterpret_cast<const std::uint16_t*>(indices->bytes.data());
        // The whole buffer is copied as 16-bit values, whatever part the draw uses, so startIndex
        // still counts from the front of d.indices. 12 bytes give 6 indices.
        d.indices.assign(p, p + indices->size() / 2);
        if (instances) d.instances.assign(instances, instances + n);
        if (!stream->alive() || !indices->alive()) ++state().staleDraws;
        state().draws.push_back(std::move(d));
        if (instances) leaveLast(instances[n - 1]);
        // Only the index range is judged: with 6 indices, a draw that needs 3 passes from
        // startIndex 3 and fails from 4. base, min and vertices are recorded unchecked.
        return startIndex + primitiveVertices(type, count) <= indices->size() / 2;
    }
    NullDraw record(int type, int count) {
        NullDraw d;
        d.scissor = state().scissor;
        d.type = type;
        d.count = count;
        // The map adds a default entry when no world transform was set, so recording can grow it.
        // The render state below works the same way and then reads 0, which is no blending.
        d.world = state().transforms[TransformKind::world];
        d.material = state().material;
        d.format = state().vertexFormat;
        d.stride = stride;
        // A copy, so that later locks cannot change what this draw recorded.
        if (stream && liveBuffers().count(stream)) d.vertexBytes = stream->bytes;
        auto t = state().textures.find(0);
        d.texture = t == state().textures.end() ? nullptr : t->second;
        d.alphaBlend = state().renderStates[RenderState::alphaBlendEnable] != 0;
        return d;
    }

private:
    // As after the draws an instanced draw stands for.
    static void leaveLast(const Instance& last) {
        state().transforms[TransformKind::world] = last.world;
        state().material = last.material;
    }
    std::unique_ptr<MeshBuffer> stock(Op op, const char* kind, std::array<float, 3> sizes,
                                      std::array<int, 2> counts, const Shape& shape) {
        if (!state().call(op)) return nullptr;
        NullMeshMade made{kind, {sizes[0], sizes[1], sizes[2]}, {counts[0], counts[1]}};
        state().meshesMade.push_back(made);
        auto mesh = std::make_unique<NullMesh>(this, static_cast<int>(shape.indices.size() / 3),
                                               static_cast<int>(shape.positions.size()), vertexPosition | vertexNormal);
        if (!fillMesh(shape, *mesh)) return nullptr;
        return mesh;
    }

    NullVertexBuffer* stream = nullptr;
    int stride = 0;
    NullIndexBuffer* indices = nullptr;
};

bool NullMesh::drawSubset(int subset) {
    if (!state().call(Op::drawSubset)) return false;
    // Like the device's own draw, a mesh draws in its own vertex format and leaves it set.
    state().vertexFormat = format();
    NullDraw d = device->record(triangleList, 0);
    d.meshSubset = subset;
    d.mesh = this;
    d.stride = stride();
    d.vertexBytes = vertexBytes();
    d.indices = indices();
    for (auto [first, n] : subsetRuns(subset)) d.count += n;
    if (born != state().generation) ++state().staleDraws;
    state().draws.push_back(std::move(d));
    return true;
}

class NullSystem : public GraphicsSystem {
public:
    int adapterCount() override {
        state().call(Op::adapterCount);
        return static_cast<int>(state().adapters.size());
    }
    bool adapterInfo(int a, AdapterInfo& info) override {
        if (!state().call(Op::adapterInfo) || !valid(a) || !state().adapters[a].readable) return false;
        std::strncpy(info.description, state().adapters[a].description.c_str(), sizeof info.description - 1);
        return true;
    }
    int modeCount(int a, PixelFormat format) override {
        state().call(Op::modeCount);
        if (!valid(a)) return 0;
        const auto& modes = state().adapters[a].modes;
        return static_cast<int>(std::count_if(modes.begin(), modes.end(), [&](const DisplayMode& m) { return m.format == format; }));
    }
    bool mode(int a, PixelFormat format, int index, DisplayMode& out) override {
        if (!state().call(Op::mode) || !valid(a)) return false;
        for (const DisplayMode& m : state().adapters[a].modes)
            if (m.format == format && index-- == 0) {
                out = m;
                return true;
            }
        return false;
    }
    bool desktopMode(int a, DisplayMode& out) override {
        if (!state().call(Op::desktopMode) || !valid(a)) return false;
        out = state().adapters[a].desktop;
        return true;
    }
    bool checkDepthFormat(int a, DeviceKind kind, PixelFormat, DepthFormat depth) override {
        if (!state().call(Op::checkDepthFormat) || !valid(a)) return false;
        const auto& offered = state().adapters[a].depthFormats;
        return std::find(offered.begin(), offered.end(), std::make_pair(kind, depth)) != offered.end();
    }
    bool capabilities(int a, DeviceKind, DeviceCaps& caps) override {
        if (!state().call(Op::capabilities) || !valid(a)) return false;
        caps = state().adapters[a].caps;
        return true;
    }
    std::unique_ptr<GraphicsDevice> createDevice(int a, DeviceKind kind, WindowHandle, VertexProcessing processing,
                                                 const PresentParameters& p) override {
        if (!state().call(Op::createDevice) || !valid(a)) return nullptr;
        state().parameters = p;
        state().createdAdapter = a;
        state().createdKind = kind;
        state().createdProcessing = processing;
        return std::make_unique<NullDevice>();
    }

private:
    // The adapters vector is indexed without a check of its own, so callers must pass this first.
    static bool valid(int a) { return a >= 0 && a < static_cast<int>(state().adapters.size()); }
};

}  // namespace

void NullGraphicsState::fail(GraphicsOperation operation, int times) { failures[operation] = times; }
void NullGraphicsState::succeed(GraphicsOperation operation) { failures.erase(operation); }

// Only the status changes. Buffers stay alive until reset() raises the generation, and after
// loseDevice(false) reset() refuses.
void NullGraphicsState::loseDevice(bool resettable) {
    status = resettable ? DeviceStatus::notReset : DeviceStatus::lost;
}

int NullGraphicsState::count(GraphicsOperation operation) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
}

// The generation and the alive counts are kept as well, since objects that still exist are
// compared with the one and lower the others when destroyed.
void NullGraphicsState::clearRecords() {
    calls.clear();
    draws.clear();
    sprites.clear();
    clears.clear();
    clearAreas.clear();
    textureLoads.clear();
    meshesMade.clear();
    presents = 0;
    staleDraws = 0;
}

bool NullGraphicsState::call(GraphicsOperation operation) {
    calls.push_back(operation);
    auto it = failures.find(operation);
    if (it == failures.end()) return true;
    if (it->second > 0 && --it->second == 0) failures.erase(it);
    return false;
}

NullGraphicsState& nullGraphics() { return state(); }

void useNullGraphics() {
    NullGraphicsState& s = state();
    s = NullGraphicsState();
    NullAdapter adapter;
    adapter.modes = {{800, 600, 60, PixelFormat::x8r8g8b8}, {1024, 768, 60, PixelFormat::x8r8g8b8}};
    s.adapters = {adapter};
    useGraphics([]() -> std::unique_ptr<GraphicsSystem> {
        if (!state().call(Op::createGraphicsSystem)) return nullptr;
        return std::make_unique<NullSystem>();
    });
}

}  // namespace platform
