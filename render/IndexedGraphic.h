/*
 * Declares a graphic that overrides every operation of Graphic and keeps its own list, buffers and
 * material instead of the base's private ones. It owns the list and both buffers; copying
 * duplicates the list only, and the buffers follow at the copy's first draw.
 */
#pragma once
// Primitives drawn from a vertex buffer and a 16-bit index buffer.
#include "render/Graphic.h"

class IndexedVertexList;

class IndexedGraphic : public Graphic {
public:
    IndexedGraphic(int primitiveType, int primitiveCount);
    IndexedGraphic(const IndexedGraphic& source);
    IndexedGraphic& operator=(const IndexedGraphic& source);
    iGraphic* clone() const override;
    void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) override;
    int addVertex(Vector position, Vector normal, float tu, float tv) override;
    void setup(iObject* object) override;
    void draw(iObject* object) override;
    void suspend() override;
    void release() override { suspend(); }
    void Delete() override { delete this; }
    ~IndexedGraphic() override;

private:
    IndexedVertexList* indexedList = nullptr;
    // The base has a private field of this name too; the two are separate.
    int vertexStride = 0;
    int vertexBufferSize = 0;
    int vertexNumber = 0;
    // In bytes, two for each index; zero until setup has run.
    int indexBufferSize = 0;
    platform::GraphicsDevice* device = nullptr;
    std::unique_ptr<platform::VertexBuffer> vertexBuffer;
    std::unique_ptr<platform::IndexBuffer> indexBuffer;
    int primitiveType = platform::pointList;
    platform::MaterialRecord material{};
    int primitiveCount = 0;
    ShapeRef shape;  // what the buffers hold, as made at setup
};
