#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DrawReaders.h"
#include "NearlyEqual.h"
#include "SceneTesting.h"
#include "scene/Billboard.h"
#include "scene/Box.h"
#include "scene/Grid.h"
#include "scene/MeshBox.h"
#include "scene/SkyBox.h"
#include "scene/StockObject.h"

using namespace scenetest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const Colour red(0.9f, 0, 0.1f, 1), green(0, 0.9f, 0.1f, 1);

Colour colourOf(const platform::Float4& f) { return {f.r, f.g, f.b, f.a}; }

// One expected side of a block; the corner order matters, because corner k is also held against
// texture corner k and the first three give the winding.
struct Face {
    Vector corner[4];
    Vector normal;
};

// The six faces of a block with the given limits, in face order, as an outward block lays them.
std::vector<Face> outwardFaces(Vector l, Vector h) {
    // p1 to p4 go round the side at the low z limit, p5 to p8 round the high one in the same
    // order, so p5 lies behind p1.
    Vector p1(l.x, l.y, l.z), p2(l.x, h.y, l.z), p3(h.x, h.y, l.z), p4(h.x, l.y, l.z);
    Vector p5(l.x, l.y, h.z), p6(l.x, h.y, h.z), p7(h.x, h.y, h.z), p8(h.x, l.y, h.z);
    return {{{p1, p2, p3, p4}, {0, 0, -1}}, {{p4, p3, p7, p8}, {1, 0, 0}}, {{p8, p7, p6, p5}, {0, 0, 1}},
            {{p6, p2, p1, p5}, {-1, 0, 0}}, {{p1, p4, p8, p5}, {0, -1, 0}}, {{p2, p6, p7, p3}, {0, 1, 0}}};
}

// The sky box's faces: the same faces wound the other way round, normals turned inward.
std::vector<Face> inwardFaces(Vector l, Vector h) {
    // Same corner names and same order of sides as in outwardFaces. Each corner list runs
    // backwards, and some also start at another corner, which moves the texture corners with it.
    Vector p1(l.x, l.y, l.z), p2(l.x, h.y, l.z), p3(h.x, h.y, l.z), p4(h.x, l.y, l.z);
    Vector p5(l.x, l.y, h.z), p6(l.x, h.y, h.z), p7(h.x, h.y, h.z), p8(h.x, l.y, h.z);
    return {{{p4, p3, p2, p1}, {0, 0, 1}}, {{p8, p7, p3, p4}, {-1, 0, 0}}, {{p5, p6, p7, p8}, {0, 0, -1}},
            {{p1, p2, p6, p5}, {1, 0, 0}}, {{p1, p5, p8, p4}, {0, 1, 0}}, {{p6, p2, p3, p7}, {0, -1, 0}}};
}

// Checks each quad against its face: corners in order, normals, texture corners, and that the
// winding (clockwise seen from the normal's side) agrees with the normal.
void expectFaces(const std::vector<Quad>& quads, const std::vector<Face>& faces) {
    // A failed ASSERT leaves only this helper, which keeps the loop from indexing past the quads;
    // the calling test still runs on.
    ASSERT_EQ(quads.size(), faces.size());
    // Corners 0 to 3 carry (0,0), (0,1), (1,1) and (1,0).
    const float tu[4] = {0, 0, 1, 1}, tv[4] = {0, 1, 1, 0};
    for (size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE("face " + std::to_string(i));
        const Quad& q = quads[i];
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(nearlyEqual(positionOf(q.corner[k]), faces[i].corner[k])) << "corner " << k;
            EXPECT_EQ(normalOf(q.corner[k]), faces[i].normal);
            EXPECT_EQ(q.corner[k].tu, tu[k]);
            EXPECT_EQ(q.corner[k].tv, tv[k]);
        }
        // For the first outward face the edges are a to b = (0, h, 0) and a to c = (w, h, 0);
        // their cross product is (0, 0, -wh), which normalises to the expected (0, 0, -1).
        // Reversed corners would flip the sign even if the stored normals were right.
        Vector a = positionOf(q.corner[0]), b = positionOf(q.corner[1]), c = positionOf(q.corner[2]);
        EXPECT_TRUE(nearlyEqual(normal(cross(b - a, c - a)), faces[i].normal));
    }
}

// Where each face's centre lies along its normal: positive for outward faces.
float outwardness(const Quad& q) {
    // The mean of the four corners. The sign tells outward from inward only while the origin lies
    // inside the block, which holds for vertices laid out around their frame.
    Vector centre = 0.25f * (positionOf(q.corner[0]) + positionOf(q.corner[1]) + positionOf(q.corner[2]) +
                             positionOf(q.corner[3]));
    return dot(normalOf(q.corner[0]), centre);
}

// Marks in the event list how many draws the device had seen when it was bound.
class CountingTexture : public FakeTexture {
public:
    using FakeTexture::FakeTexture;
    void attach(int stage, unsigned) override {
        events().push_back("attach " + name + " " + std::to_string(stage) + " before draw " +
                           std::to_string(HeadlessDevice::draws().size()));
    }
};

class KindTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_NE(graphics.device, nullptr);
        HeadlessDevice::state().clearRecords();
    }
    const std::vector<platform::NullDraw>& draws() const { return HeadlessDevice::draws(); }

    HeadlessDevice graphics;
};

}  // namespace

// The limits 0..2, 0..4 and 0..6 put the centre at (1, 2, 3). The radius is the whole diagonal,
// sqrt(4 + 16 + 36), not half of it. Creating the box is enough to enter it in the scene.
TEST_F(KindTest, ABoxIsCentredOnItsFrameWithTheDiagonalAsRadius) {
    iObject* box = CreateBox(0, 0, 0, 2, 4, 6, red);
    EXPECT_EQ(box->position(), Vector(1, 2, 3));
    EXPECT_FLOAT_EQ(box->radius(), std::sqrt(56.0f));
    EXPECT_EQ(scene->object(0), box);

    frame();
    ASSERT_EQ(draws().size(), 1u);
    const platform::NullDraw& d = draws()[0];
    EXPECT_TRUE(d.indexed);
    EXPECT_EQ(d.type, platform::triangleList);
    EXPECT_EQ(d.count, 12);
    // Four vertices for each of six faces, not eight shared ones, since a corner needs a different
    // normal on each face it belongs to.
    EXPECT_EQ(d.vertices, 24);
    EXPECT_EQ(d.indices.size(), 36u);
    EXPECT_EQ(matrixOf(d.world).position(), Vector(1, 2, 3));
    EXPECT_EQ(colourOf(d.material.diffuse), red);
    expectFaces(quadsOf(d), outwardFaces({-1, -2, -3}, {1, 2, 3}));
    for (const Quad& q : quadsOf(d)) EXPECT_GT(outwardness(q), 0);
}

// Both boxes fill the same space and differ only in colour: alpha 1 is drawn by render(true),
// alpha 0.5 by render(false). The records are not cleared in between, so the second pass brings
// the total to 2.
TEST_F(KindTest, ABoxDrawsInThePassItsAlphaChooses) {
    iObject* solid = CreateBox(-1, -1, 9, 1, 1, 11, red);
    iObject* glass = CreateBox(-1, -1, 9, 1, 1, 11, Colour(0, 0, 1, 0.5f));
    scene->render(true);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(colourOf(draws()[0].material.diffuse), red);
    scene->render(false);
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(colourOf(draws()[1].material.diffuse), Colour(0, 0, 1, 0.5f));
    solid->Delete();
    glass->Delete();
    EXPECT_EQ(scene->objectCount(), 0);
}

TEST_F(KindTest, BoxClonesAndAssignmentDrawTheSourcesGeometryFromTheirOwnBuffers) {
    auto* first = static_cast<Box*>(CreateBox(-8, 0, -8, 8, 0.5f, 8, red));
    // The box's own centre is (0, 0.25, 0), so after this move the frame stands at (-40, -52.75,
    // 20), the place both copies must draw at.
    first->translate(-40, -53, 20);
    auto* second = static_cast<Box*>(CreateBox(0, 0, 0, 1, 1, 1, green));
    iObject* copy = first->clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->graphic(), first->graphic());
    EXPECT_FLOAT_EQ(copy->radius(), first->radius());

    *second = *first;
    EXPECT_EQ(second->position(), first->position());
    // Deleted before anything is drawn, so a copy that still leaned on the source's buffers could
    // not pass by luck.
    first->Delete();  // the copies keep their own geometry

    for (iObject* o : {copy, static_cast<iObject*>(second)}) o->render(true);
    ASSERT_EQ(draws().size(), 2u);
    for (const platform::NullDraw& d : draws()) {
        EXPECT_EQ(matrixOf(d.world).position(), Vector(-40, -52.75f, 20));
        EXPECT_EQ(colourOf(d.material.diffuse), red);
        expectFaces(quadsOf(d), outwardFaces({-8, -0.25f, -8}, {8, 0.25f, 8}));
    }
}

// Each face must be a round of its own: bind texture, draw subset, unbind. Face 3, for instance,
// owns events 6 and 7, "attach T3 0 before draw 3" and "detach T3 0".
TEST_F(KindTest, AMeshBoxHasAColourAndATextureOnEachFace) {
    const Colour colours[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    iObject* box = CreateMeshBox(-1, -2, 9, 1, 2, 11, colours);
    EXPECT_EQ(box->position(), Vector(0, 0, 10));
    EXPECT_FLOAT_EQ(box->radius(), std::sqrt(4.0f + 16.0f + 4.0f));

    CountingTexture t[6] = {CountingTexture("T0"), CountingTexture("T1"), CountingTexture("T2"),
                            CountingTexture("T3"), CountingTexture("T4"), CountingTexture("T5")};
    iTexture* list[6] = {&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]};
    box->attachTextures(list, 6, 0);
    // The pairs are found by index from 0, so whatever was logged during set-up has to go first.
    events().clear();
    frame();

    ASSERT_EQ(draws().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws()[i].meshSubset, i);
        EXPECT_EQ(draws()[i].count, 2);  // both triangles of face i
        EXPECT_EQ(colourOf(draws()[i].material.diffuse), colours[i]);
        EXPECT_EQ(events()[2 * i], "attach T" + std::to_string(i) + " 0 before draw " + std::to_string(i));
        EXPECT_EQ(events()[2 * i + 1], "detach T" + std::to_string(i) + " 0");
    }
    // One record is enough for all six faces: the quads read back from a subset draw cover the
    // whole mesh, although the draw itself counts two triangles.
    expectFaces(quadsOf(draws()[0]), outwardFaces({-1, -2, -1}, {1, 2, 1}));
}

// One texture for the whole mesh box covers all six faces, each keeping its own colour.
TEST_F(KindTest, OneTextureOnAMeshBoxCoversEveryFace) {
    const Colour colours[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    iObject* box = CreateMeshBox(-1, -1, -1, 1, 1, 1, colours);
    CountingTexture t("T");
    box->attachTexture(&t, 0);
    events().clear();
    frame();

    ASSERT_EQ(draws().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws()[i].meshSubset, i);
        EXPECT_EQ(colourOf(draws()[i].material.diffuse), colours[i]);
        EXPECT_EQ(events()[2 * i], "attach T 0 before draw " + std::to_string(i));
    }
}

TEST_F(KindTest, ASkyBoxFacesInwardAndMovesOntoTheCameraWhenDrawn) {
    const Colour colours[6] = {red, red, red, green, green, green};
    iObject* sky = CreateSkyBox(-50, -50, -40, 50, 50, 60, colours);
    EXPECT_EQ(sky->position(), Vector(0, 0, 10));
    EXPECT_EQ(sky->radius(), 0);

    sky->render(true);
    ASSERT_EQ(draws().size(), 6u);
    EXPECT_EQ(sky->position(), Vector(0, 0, 0));  // the camera's position in the context
    EXPECT_EQ(matrixOf(draws()[0].world).position(), Vector(0, 0, 0));
    EXPECT_EQ(colourOf(draws()[3].material.diffuse), green);
    std::vector<Quad> quads = quadsOf(draws()[0]);
    expectFaces(quads, inwardFaces({-50, -50, -50}, {50, 50, 50}));
    for (const Quad& q : quads) EXPECT_LT(outwardness(q), 0);

    // The scene tests its position (radius 0) before it moves: a sky box centred in view is drawn
    // and brought to the camera; the camera's own position lies before the near plane.
    context->setVector(CAMERA_POSITION, Vector(5, 6, -7));
    sky->translate(0, 0, 10);
    HeadlessDevice::state().clearRecords();
    frame();
    EXPECT_EQ(draws().size(), 6u);
    EXPECT_EQ(sky->position(), Vector(5, 6, -7));
    frame();
    EXPECT_EQ(draws().size(), 6u);
}

// The step is (max - min) / (n - 1) in whole numbers, here 10 / 3 = 3. Four positions with two
// lines each give 8 lines and 16 vertices; the next position, 12, would pass max.
TEST_F(KindTest, AGridLaysTwoLinesPerStepFromMinUpToMax) {
    lookFrom(Vector(5, 5, -20), Vector(0, 0, 1), Vector(0, 1, 0));
    iObject* grid = CreateGrid(0, 0, 10, 4, red);  // step 3: x = 0, 3, 6, 9
    EXPECT_EQ(grid->position(), Vector(0, 0, 0));
    EXPECT_EQ(grid->radius(), 0);
    frame();
    ASSERT_EQ(draws().size(), 1u);
    const platform::NullDraw& d = draws()[0];
    EXPECT_FALSE(d.indexed);
    EXPECT_EQ(d.type, platform::lineList);
    EXPECT_EQ(d.count, 8);
    std::vector<Vertex> v = verticesOf(d);
    ASSERT_EQ(v.size(), 16u);
    // Each position owns four vertices: a line along x at that z, then a line along z at that x.
    // Both run the full width to 10, though the last position is 9.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        float x = 3.0f * i;
        EXPECT_EQ(positionOf(v[4 * i]), Vector(0, 0, x));
        EXPECT_EQ(positionOf(v[4 * i + 1]), Vector(10, 0, x));
        EXPECT_EQ(positionOf(v[4 * i + 2]), Vector(x, 0, 0));
        EXPECT_EQ(positionOf(v[4 * i + 3]), Vector(x, 0, 10));
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(normalOf(v[4 * i + k]), Vector(0, 1, 0));
            EXPECT_EQ(v[4 * i + k].tu, 0);
            EXPECT_EQ(v[4 * i + k].tv, 0);
        }
    }
}

// Here the step divides evenly, 300 / 15 = 20, so the sixteenth position lands exactly on max and
// the last vertex is the far corner. The move by -60 shows in the world matrix, not in the
// vertices.
TEST_F(KindTest, TheGameBoardIsSixteenLinesEachWayTwentyApart) {
    lookFrom(Vector(0, 300, 0), Vector(0, -1, 0), Vector(0, 0, 1));
    iObject* board = CreateGrid(-150, -53, 150, 16, Colour(0.1f, 0.1f, 0.1f, 1));
    board->translate(-60, 0, 0);
    frame();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].count, 32);
    EXPECT_EQ(matrixOf(draws()[0].world).position(), Vector(-60, 0, 0));
    std::vector<Vertex> v = verticesOf(draws()[0]);
    ASSERT_EQ(v.size(), 64u);
    EXPECT_EQ(positionOf(v[0]), Vector(-150, -53, -150));
    EXPECT_EQ(positionOf(v[4]), Vector(-150, -53, -130));
    EXPECT_EQ(positionOf(v[63]), Vector(150, -53, 150));
    EXPECT_THAT(errors(), IsEmpty());
}

// The step is worked out in whole numbers: 0..5 with n = 10 gives 5 / 9 = 0, and 10..0 with n = 4
// gives -10 / 3 = -3. A refused grid is still a scene object with a null graphic, so drawing,
// cloning and deleting it must all cope with that.
TEST_F(KindTest, AGridThatCannotStepIsRefusedAndDrawsNothing) {
    lookFrom(Vector(0, 5, -20), Vector(0, 0, 1), Vector(0, 1, 0));
    struct Case {
        int min, max, n;
    };
    // n = 1 would divide by zero; the others would step by 0 (or backwards) and never end.
    for (Case c : {Case{0, 10, 1}, Case{0, 10, 0}, Case{0, 10, -3}, Case{0, 5, 10}, Case{10, 0, 4}, Case{3, 3, 2},
                   Case{0, 10, 1 << 30}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " n=" + std::to_string(c.n));
        iObject* grid = CreateGrid(c.min, 0, c.max, c.n, red);
        EXPECT_EQ(grid->graphic(), nullptr);
        frame();
        iObject* copy = grid->clone();
        EXPECT_EQ(copy->graphic(), nullptr);
        copy->Delete();
        grid->Delete();
    }
    // Checked once after the loop; no case clears the records, so this covers all of them.
    EXPECT_THAT(draws(), IsEmpty());
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(KindTest, AGridWhoseStepTruncatesKeepsTheLinesThatFit) {
    lookFrom(Vector(0, 5, -20), Vector(0, 0, 1), Vector(0, 1, 0));
    // Step 10 / 6 = 1 gives eleven positions; the graphic holds 2 x 7 + 2 = 16 lines, eight positions.
    CreateGrid(0, 0, 10, 7, red);
    // One message, although three positions (8, 9 and 10) find no room.
    EXPECT_THAT(errors(), ElementsAre("VertexList::10 Vertex list memory is full"));
    frame();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].count, 16);
    std::vector<Vertex> v = verticesOf(draws()[0]);
    ASSERT_EQ(v.size(), 32u);
    EXPECT_EQ(positionOf(v[31]), Vector(7, 0, 10));
}

// The limits (2, 4) and (6, 10) give a 4 by 6 rectangle centred at (4, 7), with the full diagonal
// sqrt(16 + 36) as radius.
TEST_F(KindTest, ABillboardIsARectangleCentredOnItsFrame) {
    iObject* b = CreateBillboard(SCREEN_ALIGNED, 2, 4, 6, 10, red);
    EXPECT_EQ(b->position(), Vector(4, 7, 0));
    EXPECT_FLOAT_EQ(b->radius(), std::sqrt(52.0f));
    b->render(true);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].count, 2);
    std::vector<Quad> quads = quadsOf(draws()[0]);
    ASSERT_EQ(quads.size(), 1u);
    const Vector corners[4] = {{-2, -3, 0}, {-2, 3, 0}, {2, 3, 0}, {2, -3, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(positionOf(quads[0].corner[k]), corners[k]);
        EXPECT_EQ(normalOf(quads[0].corner[k]), Vector(0, 0, -1));
    }
}

TEST_F(KindTest, ABillboardTurnsByItsRuleEveryTimeItIsDrawn) {
    // s is a component of a unit vector at 45 degrees. a belongs to the camera at (10, 5, 0): the
    // unit direction to the board is (-0.894, -0.447, 0), and rule 4 drops its y part without
    // rescaling, which leaves (-a, 0, 0).
    const float s = std::sqrt(0.5f), a = 2 / std::sqrt(5.0f);
    struct Case {
        const char* what;
        int type;
        Vector cameraPosition, heading, up;
        // Expected right, up and heading, the first three rows of the world matrix. Under rule 2
        // right is (0, 1, 0) x (0, -s, s) = (s, 0, 0), and up is heading x right = (0, 0.5, 0.5),
        // so neither has length 1. A heading along the vertical makes both zero.
        Vector r, u, h;
    };
    // The billboard stands at the origin.
    const Case cases[] = {
        {"1: parallel to the screen", 1, {0, 0, -10}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"1: rolls with the camera", 1, {0, 0, -10}, {0, 0, 3}, {2, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"2: along a tilted view, upright", 2, {0, 10, -10}, {0, -1, 1}, {0, 1, 1}, {s, 0, 0}, {0, 0.5f, 0.5f},
         {0, -s, s}},
        {"3: toward the camera's position", 3, {0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"3: camera straight below collapses", 3, {0, -10, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0},
         {0, 1, 0}},
        {"4: about the vertical only", 4, {10, 5, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, a}, {0, 1, 0}, {-a, 0, 0}},
        {"4: facing the camera like rule 3", 4, {0, 0, -10}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0},
         {0, 0, 1}},
        {"unknown type: all axes zero", 9, {0, 0, -10}, {0, 0, 1}, {0, 1, 0}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lookFrom(c.cameraPosition, c.heading, c.up);
        iObject* board = CreateBillboard(c.type, -1, -1, 1, 1, red);
        board->rotatez(0.3f);  // dropped by the first draw
        board->render(true);
        Matrix w = board->world();
        EXPECT_TRUE(nearlyEqual(Vector(w.m[0][0], w.m[0][1], w.m[0][2]), c.r)) << "right";
        EXPECT_TRUE(nearlyEqual(Vector(w.m[1][0], w.m[1][1], w.m[1][2]), c.u)) << "up";
        EXPECT_TRUE(nearlyEqual(Vector(w.m[2][0], w.m[2][1], w.m[2][2]), c.h)) << "heading";
        EXPECT_EQ(w.position(), Vector(0, 0, 0));
        // Rules 1 to 4 give a rotation, never a mirror: right x up points along the heading.
        if (c.type <= 4 && length(c.r) > 0) {
            EXPECT_GT(dot(cross(c.r, c.u), c.h), 0);
        }
        // The device must have received the turned matrix, so the turning has to come before the
        // draw within render.
        EXPECT_TRUE(nearlyEqual(matrixOf(draws().back().world), w));
        board->Delete();
    }
}

// A clone takes over place and rule but turns only when it is drawn. With the camera moved to (13,
// 4, 5), level with the board at (3, 4, 5), the heading from camera to board becomes (-1, 0, 0)
// for both.
TEST_F(KindTest, ABillboardKeepsItsPlaceAndItsCloneItsRule) {
    lookFrom(Vector(3, 4, -5), Vector(0, 0, 1), Vector(0, 1, 0));
    auto* board = static_cast<Billboard*>(CreateBillboard(VIEWPOINT, -1, -1, 1, 1, red));
    board->translate(3, 4, 5);
    auto* copy = static_cast<Billboard*>(board->clone());
    EXPECT_EQ(copy->billboardType(), VIEWPOINT);
    lookFrom(Vector(13, 4, 5), Vector(0, 0, 1), Vector(0, 1, 0));  // the camera moves to one side
    board->render(true);
    copy->render(true);
    EXPECT_EQ(board->position(), Vector(3, 4, 5));
    EXPECT_TRUE(nearlyEqual(copy->world(), board->world()));
    EXPECT_TRUE(nearlyEqual(board->orientation('z'), Vector(-1, 0, 0)));
}

TEST_F(KindTest, AStockObjectHandsItsShapeToTheMeshFactory) {
    const Vector size(2, 0, 0);
    const int counts[2] = {8, 6};
    iObject* ball = CreateStockObject(1, &size, counts, green);
    EXPECT_EQ(ball->position(), Vector(0, 0, 0));
    EXPECT_EQ(ball->radius(), 0);
    iObject* copy = ball->clone();
    ball->render(true);
    copy->render(true);
    ASSERT_EQ(HeadlessDevice::state().meshesMade.size(), 2u);  // one each
    for (const platform::NullMeshMade& m : HeadlessDevice::state().meshesMade) {
        EXPECT_EQ(m.kind, "sphere");
        EXPECT_EQ(m.sizes[0], 2);
        EXPECT_EQ(m.counts[0], 8);
        EXPECT_EQ(m.counts[1], 6);
    }
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(colourOf(draws()[1].material.diffuse), green);
}
