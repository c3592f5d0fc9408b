// Vertex lists: capacities, what adds store and return, refusals when full, copies, device forms.
#include <cstdint>
#include <cstring>

#include "RenderTesting.h"
#include "render/IndexedVertexList.h"
#include "render/VertexList.h"

namespace rendertest {
namespace {

using VertexListTest = RenderTest;

std::vector<Vertex> verticesOf(const VertexList& list) {
    std::vector<Vertex> v(list.vertexCount());
    // The qualified call picks the vertex version even when the list is an IndexedVertexList,
    // whose own populate writes 16-bit indices and would leave the vertices unfilled.
    list.VertexList::populate(v.data());
    return v;
}

std::vector<std::uint16_t> indicesOf(const IndexedVertexList& list) {
    std::vector<std::uint16_t> i(list.indexCount());
    list.populate(i.data());
    return i;
}

// The indexed list reports twice because its VertexList base is constructed first and rejects the
// number before the derived class does.
TEST_F(VertexListTest, InvalidCapacityReportsAndEveryAddIsFull) {
    iVertexList* plain = CreateVertexList(0);
    IndexedVertexList* indexed = CreateIndexedVertexList(-3);
    // 0 is the capacity returned by a full list, but also the number a first vertex would get. The
    // count check below is what proves that nothing was stored.
    EXPECT_EQ(plain->addVertex({1, 2, 3}, {0, 0, 1}, 0, 0), 0);
    indexed->addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    EXPECT_EQ(plain->vertexCount(), 0);
    EXPECT_EQ(indexed->vertexCount(), 0);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "VertexList::01 Invalid number of vertices",
                            "VertexList::01 Invalid number of vertices",
                            "IndexedVertexList::01 Invalid number of vertices",
                            "VertexList::10 Vertex list memory is full",
                            "IndexedVertexList::10 Index memory is full",
                        }));
    plain->Delete();
    indexed->Delete();
}

TEST_F(VertexListTest, AddVertexNumbersVerticesAndRefusesPastCapacity) {
    VertexList list(2);
    EXPECT_EQ(list.addVertex({1, 2, 3}, {0, 1, 0}, 0.25f, 0.75f), 0);
    EXPECT_EQ(list.addVertex({4, 5, 6}, {0, 0, 1}, 1, 0), 1);
    EXPECT_EQ(list.addVertex({7, 8, 9}, {1, 0, 0}, 0, 1), 2);  // full: returns the capacity
    EXPECT_EQ(list.vertexCount(), 2);
    EXPECT_EQ(errors(), std::vector<std::string>{"VertexList::10 Vertex list memory is full"});

    auto v = verticesOf(list);
    // Position, normal, then texture coordinates: 8 floats of 4 bytes make the 32 of vertexSize.
    // Comparing raw memory also catches padding or a changed member order.
    const float first[8] = {1, 2, 3, 0, 1, 0, 0.25f, 0.75f};
    EXPECT_EQ(std::memcmp(&v[0], first, sizeof first), 0);  // the device reads eight packed floats
    EXPECT_EQ(list.vertexSize(), 32);
    EXPECT_EQ(list.format(), 274u);
}

TEST_F(VertexListTest, QuadsAsTrianglesOrAsIndexedCorners) {
    Vector p1{0, 0, 0}, p2{0, 1, 0}, p3{1, 1, 0}, p4{1, 0, 0}, n{0, 0, -1};
    // A plain quad takes 6 vertices, so 36 holds six quads. The indexed list's capacity counts
    // indices: six quads use 6 * 6 = 36 of them but only 6 * 4 = 24 vertices.
    VertexList plain(36);
    IndexedVertexList indexed(36);
    for (int q = 0; q < 6; ++q) {
        plain.addQuad(p1, p2, p3, p4, n);
        indexed.addQuad(p1, p2, p3, p4, n);
    }
    EXPECT_EQ(plain.vertexCount(), 36);
    EXPECT_EQ(indexed.vertexCount(), 24);
    EXPECT_EQ(indexed.indexCount(), 36);
    EXPECT_TRUE(errors().empty());

    // Triangles (p1, p2, p3) and (p1, p3, p4) with their texture corners.
    auto v = verticesOf(plain);
    // The two triangles share the diagonal p1 to p3, so those corners appear twice here and once
    // in the indexed list.
    const Vector corners[6] = {p1, p2, p3, p1, p3, p4};
    const float uv[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Vector(v[i].x, v[i].y, v[i].z), corners[i]) << i;
        EXPECT_EQ(v[i].tu, uv[i][0]) << i;
        EXPECT_EQ(v[i].tv, uv[i][1]) << i;
        EXPECT_EQ(v[i].nz, -1) << i;
    }
    auto idx = indicesOf(indexed);
    // Entries 6 to 11 belong to the second quad. Its vertices start at number 4, so the pattern 0,
    // 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
    EXPECT_EQ(std::vector<std::uint16_t>(idx.begin() + 6, idx.begin() + 12),
              (std::vector<std::uint16_t>{4, 5, 6, 4, 6, 7}));

    // No room for a seventh quad: refused whole, nothing half-written.
    plain.addQuad(p1, p2, p3, p4, n);
    indexed.addQuad(p1, p2, p3, p4, n);
    EXPECT_EQ(plain.vertexCount(), 36);
    EXPECT_EQ(indexed.indexCount(), 36);
    EXPECT_EQ(errors(), (std::vector<std::string>{"VertexList::10 Vertex list memory is full",
                                                  "IndexedVertexList::10 Index memory is full"}));
}

TEST_F(VertexListTest, QuadThatWouldOverrunIsRefusedWhole) {
    // After one quad 2 places are left and the next needs 6. Room has to be checked before the
    // first write: adding vertex by vertex would stop at 8 with a broken triangle.
    VertexList plain(8);  // room for one quad and two loose vertices
    plain.addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    plain.addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    EXPECT_EQ(plain.vertexCount(), 6);

    IndexedVertexList indexed(10);  // one quad fits; the second needs six more indices
    indexed.addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    indexed.addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    EXPECT_EQ(indexed.indexCount(), 6);
    // Four vertices, not eight: a quad refused for want of indices must leave no unused vertices
    // behind.
    EXPECT_EQ(indexed.vertexCount(), 4);
}

TEST_F(VertexListTest, IndexedAddVertexReturnsIndexNumberAndStopsAtCapacity) {
    IndexedVertexList list(3);
    // The quad needs 6 indices and there are 3. It takes no numbers, so the vertices that follow
    // start at 0.
    list.addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});  // does not fit
    EXPECT_EQ(list.addVertex({1, 0, 0}, {0, 0, 1}, 0, 0), 0);
    EXPECT_EQ(list.addVertex({2, 0, 0}, {0, 0, 1}, 0, 0), 1);
    EXPECT_EQ(list.addVertex({3, 0, 0}, {0, 0, 1}, 0, 0), 2);
    // The list is full, so the result is the capacity, 3, which is not the number of a stored
    // index. Callers can tell refusal only by comparing the two.
    EXPECT_EQ(list.addVertex({4, 0, 0}, {0, 0, 1}, 0, 0), 3);
    // Each loose vertex also gets an index of its own, pointing at itself.
    EXPECT_EQ(indicesOf(list), (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(errors().back(), "IndexedVertexList::10 Vertex list memory is full");
}

TEST_F(VertexListTest, CopiesAreIndependent) {
    // Room for two quads, with one used. The clone must keep the whole capacity, not just the 6
    // indices in use, or the quad added to it would be refused.
    IndexedVertexList source(12);
    source.addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    iVertexList* copy = source.clone();
    copy->addQuad({5, 0, 0}, {5, 1, 0}, {6, 1, 0}, {6, 0, 0}, {0, 0, -1});
    EXPECT_EQ(source.vertexCount(), 4);
    EXPECT_EQ(source.indexCount(), 6);
    EXPECT_EQ(copy->vertexCount(), 8);
    EXPECT_EQ(static_cast<IndexedVertexList*>(copy)->indexCount(), 12);

    IndexedVertexList assigned(1);
    // The target has room for one index and receives six, so assignment has to replace its storage
    // as well as its contents.
    assigned = source;
    // An assignment that freed its own storage before copying would lose the data here.
    assigned = assigned;  // to itself: nothing changes
    EXPECT_EQ(indicesOf(assigned), indicesOf(source));
    // Vertex 2 is the quad's third corner, (1, 1, 0).
    EXPECT_EQ(verticesOf(assigned)[2].x, 1);
    copy->Delete();
}

TEST_F(VertexListTest, IndicesAreWrittenAsTheirLowSixteenBits) {
    // Vertex numbers above 65535 cannot reach the device intact: only their low bits are written.
    IndexedVertexList list(70000);
    // This numbers the vertices 0 to 65536, within the capacity, so none is refused. 65535 is
    // 0xFFFF and survives, while 65536 is 0x10000, whose low sixteen bits are 0, so that index
    // points at the first vertex.
    for (int i = 0; i < 65537; ++i) list.addVertex({0, 0, 0}, {0, 0, 1}, 0, 0);
    auto idx = indicesOf(list);
    EXPECT_EQ(idx[65535], 65535);
    EXPECT_EQ(idx[65536], 0);
}

}  // namespace
}  // namespace rendertest
