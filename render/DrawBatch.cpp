/*
 * Gathers draws and sends runs of equal ones as one instanced draw. shapeOf turns vertex and index
 * bytes into a shared Shape, so equal geometry can be told by comparing pointers. Between
 * beginShapeBatch and endShapeBatch, drawShape collects copies in one global batch until a draw of
 * another kind or a flush sends them. A gathered draw holds plain pointers to the device and
 * buffers, which must live until then.
 */
#include "render/DrawBatch.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

class Shape {
public:
    Shape(unsigned format, int type, std::vector<std::uint8_t> bytes, int vertexBytes)
        : format(format), type(type), vertexBytes(vertexBytes), bytes(std::move(bytes)) {}
    // The split is compared as well as the total, so the same bytes divided differently between
    // vertices and indices do not match. memcmp is skipped at size 0, where the pointers may be
    // null.
    bool equals(unsigned f, int t, const void* v, int vb, const void* i, int ib) const {
        return f == format && t == type && vb == vertexBytes && static_cast<size_t>(vb + ib) == bytes.size() &&
               (vb == 0 || std::memcmp(bytes.data(), v, vb) == 0) &&
               (ib == 0 || std::memcmp(bytes.data() + vb, i, ib) == 0);
    }

private:
    unsigned format;
    int type;
    int vertexBytes;
    std::vector<std::uint8_t> bytes;
};

namespace {

std::uint64_t hashOf(std::uint64_t h, const void* data, int n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (int k = 0; k < n; ++k) h = (h ^ p[k]) * 1099511628211ull;
    return h;
}

// Shapes in use, by hash of their content; an entry dies with the last graphic holding it.
std::unordered_multimap<std::uint64_t, std::weak_ptr<const Shape>>& shapes() {
    static std::unordered_multimap<std::uint64_t, std::weak_ptr<const Shape>> known;
    return known;
}

struct Batch {
    bool gathering = false;
    ShapeDraw draw;
    std::vector<platform::Instance> instances;
} batch;

// The buffers themselves are not compared: one shape means equal bytes, so the first draw's
// buffers serve the whole run.
bool sameRun(const ShapeDraw& a, const ShapeDraw& b) {
    return a.shape && a.shape == b.shape && a.device == b.device && a.stride == b.stride && a.format == b.format &&
           (a.indices == nullptr) == (b.indices == nullptr) && a.type == b.type && a.vertexCount == b.vertexCount &&
           a.count == b.count;
}

// One copy goes as a single draw always did; more go as one instanced draw.
void send(const ShapeDraw& d, const platform::Instance* instances, int n) {
    platform::GraphicsDevice* device = d.device;
    if (n == 1 || d.count <= 0) {
        device->setTransform(platform::TransformKind::world, instances[0].world);
        device->setStreamSource(d.vertices, d.stride);
        device->setMaterial(instances[0].material);
        if (d.indices) device->setIndices(d.indices);
        if (d.count <= 0) return;
        if (d.indices)
            device->drawIndexedPrimitive(d.type, 0, 0, d.vertexCount, 0, d.count);
        else
            device->drawPrimitive(d.type, 0, d.count);
        return;
    }
    device->setStreamSource(d.vertices, d.stride);
    if (d.indices) {
        device->setIndices(d.indices);
        device->drawIndexedInstances(d.type, 0, 0, d.vertexCount, 0, d.count, instances, n);
    } else {
        device->drawInstances(d.type, 0, d.count, instances, n);
    }
}

}  // namespace

ShapeRef shapeOf(unsigned format, int type, const void* vertices, int vertexBytes, const void* indices,
                 int indexBytes) {
    if (vertexBytes < 0 || indexBytes < 0 || (vertexBytes && !vertices) || (indexBytes && !indices)) return nullptr;
    std::uint64_t h = 14695981039346656037ull;
    h = hashOf(h, &format, sizeof format);
    h = hashOf(h, &type, sizeof type);
    h = hashOf(h, vertices, vertexBytes);
    h = hashOf(h, indices, indexBytes);
    auto& known = shapes();
    auto [first, last] = known.equal_range(h);
    // Equal hashes do not prove equal bytes, so a live candidate is compared in full. Entries
    // whose shape has died are erased on the way; erase returns the next one and leaves last
    // valid.
    for (auto it = first; it != last;) {
        ShapeRef s = it->second.lock();
        if (!s) {
            it = known.erase(it);
            continue;
        }
        if (s->equals(format, type, vertices, vertexBytes, indices, indexBytes)) return s;
        ++it;
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(vertexBytes) + indexBytes);
    if (vertexBytes) std::memcpy(bytes.data(), vertices, vertexBytes);
    if (indexBytes) std::memcpy(bytes.data() + vertexBytes, indices, indexBytes);
    auto made = std::make_shared<const Shape>(format, type, std::move(bytes), vertexBytes);
    // The table holds only a weak reference, so the caller must keep the result for the shape to
    // live.
    known.emplace(h, made);
    return made;
}

void drawShape(const ShapeDraw& d, const platform::Matrix4& world, const platform::MaterialRecord& material) {
    if (!d.device) return;
    const platform::Instance instance{world, material};
    // What cannot be gathered still waits for earlier copies to go out, which keeps the drawing
    // order.
    if (!batch.gathering || !d.shape || d.count <= 0) {
        flushShapes();
        send(d, &instance, 1);
        return;
    }
    // For A, A, B this sends two copies of A together, then starts a run with B.
    if (!batch.instances.empty() && !sameRun(batch.draw, d)) flushShapes();
    if (batch.instances.empty()) batch.draw = d;
    batch.instances.push_back(instance);
}

void flushShapes() {
    if (batch.instances.empty()) return;
    send(batch.draw, batch.instances.data(), static_cast<int>(batch.instances.size()));
    batch.instances.clear();
}

// Draws already gathered in this format can stay: setting it again changes nothing for them.
void flushShapesNotIn(unsigned format) {
    if (!batch.instances.empty() && batch.draw.format != format) flushShapes();
}

void beginShapeBatch() {
    flushShapes();
    batch.gathering = true;
}

void endShapeBatch() {
    flushShapes();
    batch.gathering = false;
}
