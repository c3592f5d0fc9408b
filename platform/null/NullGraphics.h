#pragma once
// The headless graphics backend: adapters, modes and capabilities set by the test, every call recorded
// with its values, failures on demand, and a device that can be lost and reset.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Graphics.h"
#include "platform/null/GraphicsOperation.h"

namespace platform {

struct NullAdapter {
    std::string description = "Headless adapter";
    bool readable = true;              // the identifier can be read
    std::vector<DisplayMode> modes;    // each with its format; listed per format in this order
    // Depth buffers offered, as (kind, depth) pairs, for every back-buffer format.
    std::vector<std::pair<DeviceKind, DepthFormat>> depthFormats = {
        {DeviceKind::hardware, DepthFormat::d32}, {DeviceKind::hardware, DepthFormat::d16},
        {DeviceKind::reference, DepthFormat::d32}, {DeviceKind::reference, DepthFormat::d16}};
    DisplayMode desktop{1920, 1080, 60, PixelFormat::x8r8g8b8};
    DeviceCaps caps{true, 2, 0, 8, 16};
};

struct NullDraw {
    int type = 0, count = 0;
    bool indexed = false;
    int startVertex = 0, baseVertex = 0, minVertex = 0, vertices = 0, startIndex = 0;
    int meshSubset = -1;                 // >= 0: a mesh subset drawn
    const MeshBuffer* mesh = nullptr;
    Matrix4 world;
    MaterialRecord material;
    unsigned format = 0;
    int stride = 0;
    std::vector<std::uint8_t> vertexBytes;  // the stream's buffer at the time of the draw
    std::vector<std::uint16_t> indices;     // the index buffer at the time of the draw
    const GpuTexture* texture = nullptr;    // stage 0
    bool alphaBlend = false;
    std::vector<Instance> instances;  // an instanced draw: one world transform and material each
    std::optional<PixelRect> scissor;  // the scissor rectangle the draw met
};

struct NullSprite {
    const GpuTexture* texture = nullptr;
    bool whole = true;  // no source rectangle
    PixelRect source;
    Float3 position;
    ColourWord tint = 0;
};

struct NullTextureLoad {
    std::string path;
    int width = 0, height = 0;
    ColourWord colourKey = 0;
};

struct NullMeshMade {
    std::string kind;  // "sphere", "cylinder", "torus", "teapot", "mesh"
    float sizes[3] = {};
    int counts[2] = {};
};

class NullGraphicsState {
public:
    // Set by the test.
    std::vector<NullAdapter> adapters;
    // The next `times` calls of the operation fail (times < 0: every one until succeed).
    void fail(GraphicsOperation operation, int times = -1);
    void succeed(GraphicsOperation operation);
    // The device reports lost (nothing draws) or, with resettable, not yet reset until reset().
    void loseDevice(bool resettable = true);

    // Recorded.
    std::vector<GraphicsOperation> calls;
    DeviceStatus status = DeviceStatus::ready;
    int devicesCreated = 0, devicesAlive = 0, resets = 0;
    int generation = 0;  // grows at every reset and device creation: older buffers are dead
    PresentParameters parameters;
    int createdAdapter = -1;
    DeviceKind createdKind = DeviceKind::hardware;
    VertexProcessing createdProcessing = VertexProcessing::software;
    std::map<TransformKind, Matrix4> transforms;
    std::map<RenderState, std::uint32_t> renderStates;
    std::map<std::pair<int, SamplerState>, std::uint32_t> samplerStates;
    std::map<int, LightRecord> lights;
    std::map<int, bool> lightEnabled;
    MaterialRecord material;
    unsigned vertexFormat = 0;
    std::map<int, const GpuTexture*> textures;
    std::vector<NullDraw> draws;
    int staleDraws = 0;  // draws from buffers that died with an earlier device or a reset
    std::vector<NullSprite> sprites;
    bool spriteBatchOpen = false;
    int sceneDepth = 0;  // begin/end nesting
    std::vector<ColourWord> clears;
    // The scissor rectangle in force (none: the whole picture), and the one each clear met.
    std::optional<PixelRect> scissor;
    std::vector<std::optional<PixelRect>> clearAreas;
    int presents = 0;
    std::vector<NullTextureLoad> textureLoads;
    int texturesAlive = 0;
    std::vector<NullMeshMade> meshesMade;
    int buffersAlive = 0;

    // How many calls of an operation were recorded.
    int count(GraphicsOperation operation) const;
    // Forgets what was recorded (keeps the adapters, failures and device status).
    void clearRecords();

    // Backend use.
    bool call(GraphicsOperation operation);  // records; false when the operation is set to fail

private:
    std::map<GraphicsOperation, int> failures;
};

// The state behind the headless backend (one per process).
NullGraphicsState& nullGraphics();
// Installs the headless backend and starts it afresh: one adapter offering 800 x 600 and
// 1024 x 768 at 60 Hz in X32, and every depth format.
void useNullGraphics();

}  // namespace platform
