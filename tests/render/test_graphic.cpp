// Graphics and meshes on the headless device: capacities, buffers, materials, draws, device loss.
#include <cmath>
#include <cstring>

#include "RenderTesting.h"
#include "render/iGraphic.h"

namespace rendertest {
namespace {

// Fills graphics and meshes, draws them with a shared StubObject on the headless device and checks
// what gfx recorded: draws, buffers made and alive, materials, stock meshes. SetUp clears the
// records after the display is up, so counts start from the test's own calls. The object supplies
// the world frame, the colours and the number of the subset to draw. Failures are planted by
// gfx.fail(name, n), which makes the next n calls of that name fail, and what was reported is read
// through errors(). Graphics are owned by the test, which ends their life with Delete().
class GraphicTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        setUpDisplay();
        gfx.clearRecords();
    }
    // Fills a graphic with n distinct vertices.
    static void fill(iGraphic* g, int n) {
        // The x coordinate is the vertex's number, so no two are alike. The result of addVertex is
        // ignored, which lets a caller overfill on purpose.
        for (int i = 0; i < n; ++i) g->addVertex({float(i), 0, 0}, {0, 0, -1}, 0, 0);
    }
    StubObject object;
};

TEST_F(GraphicTest, ListCapacityAndDrawCountFollowThePrimitiveType) {
    struct Case {
        // Capacity is the number of vertices that count primitives need: 10 lines of type 2 take
        // 20, a strip of 10 in type 3 takes 11, 10 separate triangles take 30. Types outside 1 to
        // 6 (the last two cases) fall back to type 1, one vertex for each primitive.
        int type, count, capacity, drawnType;
    };
    // A fan of n triangles needs n + 2 vertices, like a strip.
    const Case cases[] = {{1, 10, 10, 1}, {2, 10, 20, 2}, {3, 10, 11, 3}, {4, 10, 30, 4},
                          {5, 10, 12, 5}, {6, 10, 12, 6}, {7, 10, 10, 1}, {0, 4, 4, 1}};
    for (const Case& c : cases) {
        for (iGraphic* g : {CreateGraphic(c.type, c.count), CreateIndexedGraphic(c.type, c.count)}) {
            gfx.clearRecords();
            fill(g, c.capacity + 1);  // one too many: the last is refused
            g->draw(&object);
            ASSERT_EQ(gfx.draws.size(), 1u) << c.type;
            const NullDraw& d = gfx.draws[0];
            // Each vertex takes 32 bytes. The fan of 10 is offered 13 vertices and must draw from
            // 12 * 32 = 384 bytes; 416 would mean the extra one got in.
            EXPECT_EQ(d.vertexBytes.size(), 32u * c.capacity) << c.type;
            EXPECT_EQ(d.type, c.drawnType);
            EXPECT_EQ(d.count, c.count);
            g->Delete();
        }
    }
}

TEST_F(GraphicTest, MaterialFollowsTheObjectColour) {
    iGraphic* g = CreateGraphic(4, 1);
    fill(g, 3);
    object.colours = {Colour(1, 0.5f, 0, 1)};
    g->draw(&object);
    // at(0) throws if nothing was drawn, so the test fails there instead of reading past the end.
    const platform::MaterialRecord& m = gfx.draws.at(0).material;
    EXPECT_FLOAT_EQ(m.diffuse.g, 0.5f);
    // Ambient is 0.7 of the object's colour in r, g and b, so green gives 0.7 * 0.5 = 0.35. Alpha
    // is carried over unscaled.
    EXPECT_FLOAT_EQ(m.ambient.r, 0.7f);
    EXPECT_FLOAT_EQ(m.ambient.g, 0.35f);
    EXPECT_FLOAT_EQ(m.ambient.b, 0);
    EXPECT_FLOAT_EQ(m.ambient.a, 1);
    EXPECT_FLOAT_EQ(m.specular.r, 1);
    EXPECT_FLOAT_EQ(m.specular.a, 1);
    EXPECT_FLOAT_EQ(m.emissive.a, 0);
    EXPECT_FLOAT_EQ(m.power, 100);
    g->Delete();
}

TEST_F(GraphicTest, IndexedBoxDrawsTwelveTrianglesFromItsBuffers) {
    iGraphic* box = CreateIndexedGraphic(4, 12);
    // Each quad adds four vertices and six indices, so the six faces share corners within a face
    // only: 24 vertices and 36 indices, not 36 vertices.
    for (int f = 0; f < 6; ++f) box->addQuad({0, 0, float(f)}, {0, 1, float(f)}, {1, 1, float(f)}, {1, 0, float(f)}, {0, 0, -1});
    object.translate(3, 0, 2);
    box->draw(&object);
    EXPECT_TRUE(errors().empty());
    ASSERT_EQ(gfx.draws.size(), 1u);
    const NullDraw& d = gfx.draws[0];
    EXPECT_TRUE(d.indexed);
    EXPECT_EQ(d.count, 12);
    EXPECT_EQ(d.vertices, 24);
    EXPECT_EQ(d.indices.size() * 2, 72u);  // the index buffer's bytes
    EXPECT_EQ(d.vertexBytes.size(), 24u * 32);
    EXPECT_EQ(d.format, 274u);
    EXPECT_EQ(d.stride, 32);
    // The translation sits in the fourth row of the world matrix.
    EXPECT_EQ(d.world.m[3][0], 3);
    EXPECT_EQ(d.world.m[3][2], 2);
    // The last quad starts at index 5 * 6 = 30 and at vertex 5 * 4 = 20. Its two triangles share
    // the diagonal from 20 to 22.
    EXPECT_EQ(std::vector<std::uint16_t>(d.indices.begin() + 30, d.indices.end()),
              (std::vector<std::uint16_t>{20, 21, 22, 20, 22, 23}));
    box->Delete();
}

TEST_F(GraphicTest, NeverDrawsPastWhatWasFilled) {
    iGraphic* g = CreateGraphic(4, 4);
    fill(g, 7);  // two whole triangles
    g->draw(&object);
    EXPECT_EQ(gfx.draws.at(0).count, 2);

    iGraphic* empty = CreateIndexedGraphic(4, 4);
    empty->addVertex({0, 0, 0}, {0, 0, 1}, 0, 0);
    empty->addVertex({1, 0, 0}, {0, 0, 1}, 0, 0);
    gfx.clearRecords();
    empty->draw(&object);
    EXPECT_EQ(gfx.count(Op::drawIndexedPrimitive), 0);
    g->Delete();
    empty->Delete();
}

TEST_F(GraphicTest, BuffersAreMadeAgainAfterSuspendWithTheSameContents) {
    for (iGraphic* g : {CreateGraphic(4, 2), CreateIndexedGraphic(4, 2)}) {
        g->addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
        gfx.clearRecords();
        g->draw(&object);
        g->draw(&object);
        EXPECT_EQ(gfx.count(Op::createVertexBuffer), 1);  // kept between draws

        // The device is lost and reset: buffers made before are dead and must not be drawn from.
        g->suspend();
        gfx.loseDevice();
        EXPECT_TRUE(display->restore());
        g->draw(&object);
        EXPECT_EQ(gfx.count(Op::createVertexBuffer), 2);
        EXPECT_EQ(gfx.staleDraws, 0);
        ASSERT_EQ(gfx.draws.size(), 3u);
        EXPECT_EQ(gfx.draws[2].vertexBytes, gfx.draws[0].vertexBytes);
        EXPECT_EQ(gfx.draws[2].indices, gfx.draws[0].indices);
        g->release();
        EXPECT_EQ(gfx.buffersAlive, 0);
        g->Delete();
    }
}

TEST_F(GraphicTest, FailedBuffersAreReportedAndTriedAgainAtEveryDraw) {
    struct Case {
        Op failing;
        bool indexed;
        const char* message;
    };
    const Case cases[] = {
        {Op::createVertexBuffer, false, "Graphic::10 Couldn't create the vertex buffer"},
        {Op::createVertexBuffer, true, "IndexedGraphic::10 Couldn't create the vertex buffer"},
        {Op::createIndexBuffer, true, "IndexedGraphic::11 Couldn't create the index buffer"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("error.log");
        gfx.clearRecords();
        iGraphic* g = c.indexed ? CreateIndexedGraphic(4, 2) : CreateGraphic(4, 2);
        g->addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
        gfx.fail(c.failing, 2);
        g->draw(&object);
        g->draw(&object);
        g->draw(&object);  // the device agrees again
        EXPECT_EQ(errors(), (std::vector<std::string>{c.message, c.message})) << c.message;
        EXPECT_EQ(gfx.draws.size(), 1u) << c.message;
        EXPECT_EQ(gfx.buffersAlive, c.indexed ? 2 : 1) << c.message;  // nothing half-made kept
        g->Delete();
    }
}

TEST_F(GraphicTest, FailedLockLeavesBuffersInPlaceUnfilled) {
    iGraphic* g = CreateIndexedGraphic(4, 2);
    g->addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    gfx.fail(Op::lockIndexBuffer, 1);
    g->draw(&object);
    ASSERT_EQ(gfx.draws.size(), 1u);
    EXPECT_EQ(gfx.draws[0].indices, std::vector<std::uint16_t>(6, 0));
    EXPECT_EQ(gfx.count(Op::createIndexBuffer), 1);
    g->Delete();
}

TEST_F(GraphicTest, CopiesKeepGeometryButMakeTheirOwnBuffers) {
    iGraphic* g = CreateIndexedGraphic(4, 2);
    g->addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    g->draw(&object);
    iGraphic* copy = g->clone();
    g->Delete();  // the copy owns nothing of the source
    copy->draw(&object);
    ASSERT_EQ(gfx.draws.size(), 2u);
    EXPECT_EQ(gfx.draws[1].vertexBytes, gfx.draws[0].vertexBytes);
    EXPECT_EQ(gfx.count(Op::createVertexBuffer), 2);
    copy->Delete();
}

TEST_F(GraphicTest, StockMeshSizesAndCountsAreRaisedToTheirMinimum) {
    // Values under 0.1 are raised to it and larger ones stay: the sphere's 0.05 and the cylinder's
    // 0 become 0.1, while 0.2 is kept. Counts of 2 become 3.
    Vector tiny{0.05f, 0, 0.2f};
    int few[2] = {2, 2};
    for (int kind : {1, 2, 3, 4}) {
        iGraphic* m = CreateMesh(kind, &tiny, few);
        m->draw(&object);
        m->Delete();
    }
    ASSERT_EQ(gfx.meshesMade.size(), 4u);
    const auto& sphere = gfx.meshesMade[0];
    EXPECT_EQ(sphere.kind, "sphere");
    EXPECT_FLOAT_EQ(sphere.sizes[0], 0.1f);
    EXPECT_EQ(sphere.counts[0], 3);
    EXPECT_EQ(sphere.counts[1], 3);
    const auto& cylinder = gfx.meshesMade[1];
    EXPECT_FLOAT_EQ(cylinder.sizes[0], 0.1f);
    EXPECT_FLOAT_EQ(cylinder.sizes[1], 0.1f);
    EXPECT_FLOAT_EQ(cylinder.sizes[2], 0.2f);
    EXPECT_EQ(gfx.meshesMade[2].kind, "torus");
    EXPECT_EQ(gfx.meshesMade[3].kind, "teapot");
    EXPECT_EQ(gfx.draws.size(), 4u);
}

TEST_F(GraphicTest, MeshDrawsTheObjectsSubsetWithItsMaterialAndKeepsTheVertexFormat) {
    // One subset number for each face, in the order the faces are added. A quad is two faces, so
    // the first quad is subset 0 and the second subset 1.
    const int attributes[4] = {0, 0, 1, 1};
    iGraphic* m = CreateMesh(attributes, 4, 12, 2);
    m->addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
    m->addQuad({0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1});
    object.colours = {Colour(1, 0, 0, 1), Colour(0, 1, 0, 0.5f)};
    gfx.vertexFormat = 0x12;  // whatever the last graphic left
    // This number picks both the subset and the colour: the material below comes from colours[1].
    object.drawing = 1;
    m->draw(&object);
    ASSERT_EQ(gfx.draws.size(), 1u);
    const NullDraw& d = gfx.draws[0];
    EXPECT_EQ(d.meshSubset, 1);
    EXPECT_EQ(d.count, 2);  // the two faces of subset 1
    EXPECT_EQ(d.format, 274u);
    EXPECT_FLOAT_EQ(d.material.diffuse.g, 1);
    EXPECT_FLOAT_EQ(d.material.diffuse.a, 0.5f);
    EXPECT_EQ(gfx.vertexFormat, 0x12u);  // restored after the draw
    // The second quad's indices follow the six of the first and refer to vertices 4 to 7.
    EXPECT_EQ(std::vector<std::uint16_t>(d.indices.begin() + 6, d.indices.end()),
              (std::vector<std::uint16_t>{4, 5, 6, 4, 6, 7}));

    object.drawing = 2;  // no such subset: nothing drawn
    m->draw(&object);
    EXPECT_EQ(gfx.draws.size(), 1u);
    m->Delete();
}

TEST_F(GraphicTest, MeshFailuresAreReportedInOrder) {
    struct Case {
        int kind;
        Op failing;
        const char* message;
    };
    const Case cases[] = {
        {4, Op::createTeapot, "Mesh::10 Failed to create the mesh for a teapot"},
        {1, Op::createSphere, "Mesh::11 Failed to create the mesh for a sphere"},
        {2, Op::createCylinder, "Mesh::12 Failed to create the mesh for a cylinder"},
        {3, Op::createTorus, "Mesh::13 Failed to create the mesh for a torus"},
        {5, Op::createMesh, "Mesh::14 Couldn't create the empty mesh"},
        {5, Op::lockMeshVertices, "Mesh::15 Couldn't lock vertex buffer"},
        {5, Op::lockMeshIndices, "Mesh::16 Couldn't lock index buffer"},
        {5, Op::lockMeshAttributes, "Mesh::17 Couldn't lock attribute buffer"},
    };
    const int attributes[2] = {0, 0};
    Vector size{1, 1, 1};
    int counts[2] = {8, 8};
    for (const Case& c : cases) {
        std::filesystem::remove("error.log");
        iGraphic* m = c.kind == 5 ? CreateMesh(attributes, 2, 6, 1) : CreateMesh(c.kind, &size, counts);
        if (c.kind == 5) m->addQuad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1});
        gfx.fail(c.failing, 1);
        m->draw(&object);
        EXPECT_EQ(errors(), std::vector<std::string>{c.message});
        m->Delete();
    }
}

TEST_F(GraphicTest, StockMeshRefusesVerticesAndCopiesItsMaterials) {
    Vector size{1, 0, 0};
    int counts[2] = {8, 8};
    iGraphic* sphere = CreateMesh(1, &size, counts);
    EXPECT_EQ(sphere->addVertex({0, 0, 0}, {0, 0, 1}, 0, 0), 0);
    EXPECT_EQ(errors(), std::vector<std::string>{"Mesh::20 A stock mesh takes no vertices"});
    sphere->draw(&object);
    iGraphic* copy = sphere->clone();
    sphere->Delete();
    copy->draw(&object);
    // The copy made a second device mesh of its own instead of using the deleted source's.
    EXPECT_EQ(gfx.meshesMade.size(), 2u);
    EXPECT_EQ(gfx.draws.size(), 2u);
    copy->Delete();
}

TEST_F(GraphicTest, WithoutADeviceNothingIsDrawnAndTheFailureIsSaid) {
    // Released before the graphic is drawn, so the draw finds no device to make its buffer on.
    display->release();
    iGraphic* g = CreateGraphic(4, 1);
    fill(g, 3);
    g->draw(&object);
    EXPECT_EQ(errors(), std::vector<std::string>{"Graphic::10 Couldn't create the vertex buffer"});
    EXPECT_TRUE(gfx.draws.empty());
    g->Delete();
}

}  // namespace
}  // namespace rendertest
