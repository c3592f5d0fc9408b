/*
 * Declares a graphic that keeps a description in memory and a device mesh made from it on demand.
 * It owns the attributes, the list and the materials through plain pointers, so destructor and
 * assignment delete them by hand.
 */
#pragma once
// A stock shape (sphere, cylinder, torus, teapot) or a mesh filled from an indexed vertex list, with
// one material per subset.
#include <memory>

#include "render/Graphic.h"

class IndexedVertexList;

class Mesh : public Graphic {
public:
    Mesh(int kind, const Vector* size, const int* counts);
    Mesh(const int* attributes, int faceCount, int capacity, int subsetCount);
    Mesh(const Mesh& source);
    Mesh& operator=(const Mesh& source);
    iGraphic* clone() const override;
    void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) override;
    int addVertex(Vector position, Vector normal, float tu, float tv) override;
    void setup(iObject* object) override;
    void draw(iObject* object) override;
    void suspend() override;
    void release() override { suspend(); }
    void Delete() override { delete this; }
    ~Mesh() override;

private:
    void fill();

    int meshKind = 0;
    float size[3] = {};
    int counts[2] = {};
    int subsetCount = 0;
    // Also the length of attributes, so the two must change together.
    int faceCount = 0;
    int* attributes = nullptr;
    // Null for a stock shape, which is how additions to one are recognised and refused.
    IndexedVertexList* indexedList = nullptr;
    platform::GraphicsDevice* device = nullptr;
    std::unique_ptr<platform::MeshBuffer> mesh;
    platform::MaterialRecord* materials = nullptr;
};
