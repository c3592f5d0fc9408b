/*
 * Draws either a stock shape made by the device from a few sizes and counts, or a mesh filled from
 * a vertex list and a subset number for each face. draw makes the device mesh through setup when
 * there is none, then draws the one subset the object asks for with that subset's material. setup
 * builds the materials anew and, for the list kind, calls fill to copy vertices, indices and
 * attributes. suspend drops the device mesh only; sizes, list and attributes stay for the next
 * setup.
 */
#include "render/Mesh.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Error.h"
#include "render/Convert.h"
#include "render/IndexedVertexList.h"
#include "render/Material.h"
#include "render/DrawBatch.h"
#include "render/Published.h"
#include "scene/iObject.h"

namespace {
enum { SPHERE = 1, CYLINDER = 2, TORUS = 3, TEAPOT = 4, EMPTY = 5 };
}  // namespace

Mesh::Mesh(int kind, const Vector* s, const int* c) : meshKind(kind), subsetCount(1) {
    int floats = kind == SPHERE ? 1 : kind == CYLINDER ? 3 : kind == TORUS ? 2 : 0;
    const float given[3] = {s ? s->x : 0, s ? s->y : 0, s ? s->z : 0};
    // Only the sizes the kind uses are stored, each at least 0.1: a torus given (0.05, 2, 7) keeps
    // 0.1 and 2, and its third size stays 0.
    for (int i = 0; i < floats; ++i) size[i] = std::max(given[i], 0.1f);
    // Null counts become 3 and 3, the least allowed; a teapot takes none.
    if (kind >= SPHERE && kind <= TORUS)
        for (int i = 0; i < 2; ++i) counts[i] = std::max(c ? c[i] : 0, 3);
}

Mesh::Mesh(const int* a, int faces, int capacity, int subsets)
    : meshKind(EMPTY), subsetCount(std::max(subsets, 0)), faceCount(std::max(faces, 0)),
      indexedList(CreateIndexedVertexList(capacity)) {
    // Zeroed, so that without given attributes all faces belong to subset 0.
    attributes = new int[faceCount]();
    if (a) std::copy(a, a + faceCount, attributes);
}

Mesh::Mesh(const Mesh& source) : Graphic() { *this = source; }

Mesh& Mesh::operator=(const Mesh& source) {
    // Without this, self-assignment would delete the arrays before copying them.
    if (this == &source) return *this;
    suspend();
    meshKind = source.meshKind;
    std::copy(source.size, source.size + 3, size);
    std::copy(source.counts, source.counts + 2, counts);
    // Both counts come before the arrays below, which are sized by them.
    subsetCount = source.subsetCount;
    faceCount = source.faceCount;
    delete[] attributes;
    attributes = source.attributes ? new int[faceCount] : nullptr;
    if (attributes) std::copy(source.attributes, source.attributes + faceCount, attributes);
    delete indexedList;
    indexedList = source.indexedList ? new IndexedVertexList(*source.indexedList) : nullptr;
    delete[] materials;
    materials = source.materials ? new platform::MaterialRecord[subsetCount] : nullptr;
    if (materials) std::copy(source.materials, source.materials + subsetCount, materials);
    return *this;
}

Mesh::~Mesh() {
    suspend();
    delete[] attributes;
    delete indexedList;
    delete[] materials;
}

iGraphic* Mesh::clone() const { return new Mesh(*this); }

// A stock shape keeps no list: what is added to it is refused and said so.
void Mesh::addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) {
    if (indexedList)
        indexedList->addQuad(p1, p2, p3, p4, normal);
    else
        error(L"Mesh::20 A stock mesh takes no vertices");
}

int Mesh::addVertex(Vector position, Vector normal, float tu, float tv) {
    if (indexedList) return indexedList->addVertex(position, normal, tu, tv);
    error(L"Mesh::20 A stock mesh takes no vertices");
    return 0;
}

void Mesh::setup(iObject* object) {
    device = DisplayDevice();
    delete[] materials;
    materials = new platform::MaterialRecord[subsetCount];
    for (int i = 0; i < subsetCount; ++i) materials[i] = materialFrom(object->reflectivity(i));

    // The old mesh goes first, so a failed creation leaves none: draw then returns, and the next
    // draw tries setup again.
    mesh.reset();
    switch (meshKind) {
        case SPHERE:
            if (device) mesh = device->createSphere(size[0], counts[0], counts[1]);
            if (!mesh) error(L"Mesh::11 Failed to create the mesh for a sphere");
            break;
        case CYLINDER:
            if (device) mesh = device->createCylinder(size[0], size[1], size[2], counts[0], counts[1]);
            if (!mesh) error(L"Mesh::12 Failed to create the mesh for a cylinder");
            break;
        case TORUS:
            if (device) mesh = device->createTorus(size[0], size[1], counts[0], counts[1]);
            if (!mesh) error(L"Mesh::13 Failed to create the mesh for a torus");
            break;
        case TEAPOT:
            if (device) mesh = device->createTeapot();
            if (!mesh) error(L"Mesh::10 Failed to create the mesh for a teapot");
            break;
        case EMPTY:
            // The mesh gets room for the vertices present now, not for the list's capacity, so
            // vertices added later need a new setup.
            if (device) mesh = device->createMesh(faceCount, indexedList->vertexCount(), indexedList->format());
            if (!mesh) {
                error(L"Mesh::14 Couldn't create the empty mesh");
                return;
            }
            fill();
            break;
        default: break;
    }
}

// Copies the list and the attributes into the new mesh. The mesh has room for exactly faceCount
// faces: indices beyond them are left out, missing ones stay 0 (empty triangles).
void Mesh::fill() {
    void* v = mesh->lockVertices();
    if (!v) {
        error(L"Mesh::15 Couldn't lock vertex buffer");
        return;
    }
    // The qualified name picks the vertices; populate on its own writes the indices.
    indexedList->VertexList::populate(v);
    mesh->unlockVertices();

    void* i = mesh->lockIndices();
    if (!i) {
        error(L"Mesh::16 Couldn't lock index buffer");
        return;
    }
    // Long enough for both steps: populate writes every index and the copy reads faceCount * 3.
    // With 2 faces and 3 indices, 6 places are made and the last 3 stay 0, which gives a triangle
    // (0, 0, 0).
    std::vector<std::uint16_t> indices(std::max(indexedList->indexCount(), faceCount * 3));
    indexedList->populate(indices.data());
    std::memcpy(i, indices.data(), sizeof(std::uint16_t) * faceCount * 3);
    mesh->unlockIndices();

    std::uint32_t* a = mesh->lockAttributes();
    if (!a) {
        error(L"Mesh::17 Couldn't lock attribute buffer");
        return;
    }
    for (int f = 0; f < faceCount; ++f) a[f] = static_cast<std::uint32_t>(attributes[f]);
    mesh->unlockAttributes();
}

void Mesh::draw(iObject* object) {
    flushShapes();  // a mesh draws at once: what came before goes first
    if (!mesh) setup(object);
    if (!mesh) return;
    // A mesh comes only from a device, so device is set here. The vertex format is put back after
    // drawing, so that a change made by drawSubset does not reach later draws.
    unsigned format = device->vertexFormat();
    int s = object->subset();
    // A subset without a material has nothing to be drawn with.
    if (s >= 0 && s < subsetCount) {
        device->setMaterial(materials[s]);
        device->setTransform(platform::TransformKind::world, toMatrix4(object->world()));
        mesh->drawSubset(s);
    }
    device->setVertexFormat(format);
}

void Mesh::suspend() { mesh.reset(); }

iGraphic* CreateMesh(int kind, const Vector* size, const int* counts) { return new Mesh(kind, size, counts); }

iGraphic* CreateMesh(const int* attributes, int faceCount, int capacity, int subsetCount) {
    return new Mesh(attributes, faceCount, capacity, subsetCount);
}
