#pragma once
// Primitives drawn from one vertex buffer; the buffer is made at the first draw and given up at
// suspend, the geometry stays in memory.
#include <memory>

#include "platform/Graphics.h"
#include "render/DrawBatch.h"
#include "render/iGraphic.h"

class iVertexList;

class Graphic : public iGraphic {
public:
    Graphic(int primitiveType, int primitiveCount);
    Graphic(const Graphic& source);
    Graphic& operator=(const Graphic& source);
    iGraphic* clone() const override;
    void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) override;
    int addVertex(Vector position, Vector normal, float tu, float tv) override;
    void setup(iObject* object) override;
    void draw(iObject* object) override;
    void suspend() override;
    void release() override { suspend(); }
    void Delete() override { delete this; }
    ~Graphic() override;

protected:
    // For the graphics that keep fields of their own and leave these empty.
    Graphic() = default;

private:
    iVertexList* vertexList = nullptr;
    int vertexStride = 0;
    int bufferSize = 0;
    platform::GraphicsDevice* device = nullptr;
    std::unique_ptr<platform::VertexBuffer> vertexBuffer;
    int primitiveType = platform::pointList;
    platform::MaterialRecord material{};
    int primitiveCount = 0;
    ShapeRef shape;  // what the buffer holds, as made at setup
};
