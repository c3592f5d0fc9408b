#pragma once
// The memory side of a mesh, shared by the backends: vertices, 16-bit indices, one attribute per face,
// and the stock shapes built into it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

class MemoryMesh : public MeshBuffer {
public:
    MemoryMesh(int faces, int vertices, unsigned format);
    int faceCount() const override { return faces; }
    int vertexCount() const override { return vertices; }
    unsigned format() const override { return vertexFormat; }
    void* lockVertices() override;
    void unlockVertices() override;
    void* lockIndices() override;
    void unlockIndices() override;
    std::uint32_t* lockAttributes() override;
    void unlockAttributes() override;

    const std::vector<std::uint8_t>& vertexBytes() const { return vertexData; }
    const std::vector<std::uint16_t>& indices() const { return indexData; }
    const std::vector<std::uint32_t>& attributes() const { return attributeData; }
    int stride() const { return vertexStride(vertexFormat); }
    // Faces of one subset as runs of consecutive faces: (first face, face count).
    std::vector<std::pair<int, int>> subsetRuns(int subset) const;

protected:
    // Told after every unlock, so that a backend can copy the data to the device.
    virtual void changed() {}

private:
    int faces, vertices;
    unsigned vertexFormat;
    std::vector<std::uint8_t> vertexData;
    std::vector<std::uint16_t> indexData;
    std::vector<std::uint32_t> attributeData;
};

// A shape as position + normal vertices and triangles, front faces clockwise seen from outside.
struct Shape {
    std::vector<Float3> positions, normals;
    std::vector<std::uint16_t> indices;
    // Adds a triangle, turned so that it is clockwise seen from the side its vertex normals face.
    void triangle(int a, int b, int c);
    int vertex(Float3 p, Float3 n);
};

// Counts too small for a closed shape (or too many vertices) give an empty shape.
Shape sphereShape(float radius, int slices, int stacks);
Shape cylinderShape(float radius1, float radius2, float length, int slices, int stacks);
Shape torusShape(float inner, float outer, int sides, int rings);
Shape teapotShape();

// Copies a shape into a mesh (format position + normal, attributes 0); false when it has more
// vertices than 16-bit indices reach, or none.
bool fillMesh(const Shape& shape, MemoryMesh& mesh);

}  // namespace platform
