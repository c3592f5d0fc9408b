// What the device makes: buffers, textures and meshes. Each holds the shared context record, so that
// one outliving its device lets go of its memory without touching a context that is gone.
#include <algorithm>

#include "platform/gl/GlDevice.h"

namespace platform::gl {

namespace {

// A buffer bound to be filled. WebGL fixes a buffer's kind at its first binding, so there index data
// is bound as indices, with no vertex array bound (whose own index binding would change behind the
// device's back) until this goes.
struct UploadBinding {
    GLenum target = GL_COPY_WRITE_BUFFER;
    GLint array = -1;
    UploadBinding(GLuint id, bool indices) {
#ifdef __EMSCRIPTEN__
        if (indices) {
            glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
            glBindVertexArray(0);
            target = GL_ELEMENT_ARRAY_BUFFER;
        }
#else
        (void)indices;
#endif
        glBindBuffer(target, id);
    }
    ~UploadBinding() {
        if (array >= 0) glBindVertexArray(static_cast<GLuint>(array));
    }
};

}  // namespace

GlBuffer::GlBuffer(ContextRef c, int bytes, bool indices) : context(std::move(c)), shadow(bytes), indices(indices) {
    dropPendingErrors();
    glGenBuffers(1, &id);
    {
        UploadBinding binding(id, indices);
        glBufferData(binding.target, bytes, nullptr, GL_STATIC_DRAW);
    }
    if (!callsSucceeded()) {
        glDeleteBuffers(1, &id);
        id = 0;
    }
}

GlBuffer::~GlBuffer() {
    if (!id || !context->use()) return;
    glDeleteBuffers(1, &id);
    ++context->bufferDeletions;
}

void* GlBuffer::lock(int offset, int bytes) {
    if (bytes == 0) bytes = size() - offset;
    if (offset < 0 || bytes < 0 || offset + bytes > size()) return nullptr;
    return shadow.data() + offset;
}

void GlBuffer::unlock() {
    const auto* values = reinterpret_cast<const std::uint16_t*>(shadow.data());
    largest = shadow.size() >= 2 ? *std::max_element(values, values + shadow.size() / 2) : 0;
    if (!context->use()) return;
    UploadBinding binding(id, indices);
    glBufferSubData(binding.target, 0, size(), shadow.data());
}

GlTexture::GlTexture(ContextRef c, int width, int height) : context(std::move(c)), w(width), h(height) {}

std::unique_ptr<GlTexture> GlTexture::make(ContextRef c, int width, int height, const std::uint8_t* rgba) {
    std::unique_ptr<GlTexture> t(new GlTexture(std::move(c), width, height));
    std::vector<std::uint8_t> clear;
    if (!rgba) clear.assign(static_cast<size_t>(width) * height * 4, 0);
    dropPendingErrors();
    ++t->context->textureBinds;
    glGenTextures(1, &t->id);
    glBindTexture(GL_TEXTURE_2D, t->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows top first, as GL's v = 0 row: texture coordinates then match the system's (v down).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba ? rgba : clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (!callsSucceeded()) return nullptr;
    return t;
}

GlTexture::~GlTexture() {
    if (context->pendingSprites && context->pendingSprites->texture == this) context->pendingSprites->flush();
    if (id && context->use()) glDeleteTextures(1, &id);
}

bool GlTexture::update(const PixelRect& a, const std::uint8_t* rgba) {
    if (!rgba || a.left < 0 || a.top < 0 || a.right > w || a.bottom > h || a.left > a.right || a.top > a.bottom)
        return false;
    if (!context->use()) return false;
    dropPendingErrors();
    ++context->textureBinds;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, a.left, a.top, a.right - a.left, a.bottom - a.top, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba);
    return callsSucceeded();
}

GlMesh::GlMesh(GlDevice* d, ContextRef c, int faces, int vertices, unsigned format)
    : MemoryMesh(faces, vertices, format), device(d), context(std::move(c)) {
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
}

GlMesh::~GlMesh() {
    if (!context->use()) return;
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    ++context->bufferDeletions;
}

bool GlMesh::drawSubset(int subset) {
    if (!context->use()) return false;
    if (dirty) {
        dropPendingErrors();
        {
            UploadBinding binding(vertexBuffer, false);
            glBufferData(binding.target, vertexBytes().size(), vertexBytes().data(), GL_STATIC_DRAW);
        }
        {
            UploadBinding binding(indexBuffer, true);
            glBufferData(binding.target, indices().size() * 2, indices().data(), GL_STATIC_DRAW);
        }
        // Indices past the vertices would read outside the buffer: such a mesh is not drawn.
        drawable = callsSucceeded() &&
                   std::all_of(indices().begin(), indices().end(), [this](std::uint16_t i) { return i < vertexCount(); });
        dirty = false;
    }
    if (!drawable) return false;
    device->setVertexFormat(format());
    bool ok = true;
    for (auto [first, n] : subsetRuns(subset))
        ok = device->drawFrom(vertexBuffer, stride(), format(), indexBuffer, GL_TRIANGLES, first * 3, n * 3, 0) && ok;
    return ok;
}

}  // namespace platform::gl
