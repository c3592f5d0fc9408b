#include <gtest/gtest.h>

#include <numbers>

#include "NearlyEqual.h"
#include "scene/BoundedVolume.h"
#include "scene/Frame.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// A frame somewhere off the origin, turned about two axes.
void placeAwkwardly(Frame& f) {
    f.rotatey(0.4f);
    f.rotatex(-1.1f);
    f.translate(3, -2, 7);
}

// World transform rebuilt from the parts, to check world() against position() and rotation().
Matrix composed(const Frame& f) {
    Matrix m = f.rotation();
    Vector p = f.position();
    m.m[3][0] = p.x;
    m.m[3][1] = p.y;
    m.m[3][2] = p.z;
    return m;
}

}  // namespace

TEST(Frame, NewFrameSitsAtTheOriginUnturned) {
    Frame f;
    EXPECT_EQ(f.position(), Vector(0, 0, 0));
    EXPECT_EQ(f.world(), Matrix(1));
    EXPECT_EQ(f.rotation(), Matrix(1));
}

TEST(Frame, TurningKeepsThePositionAndLooksDown) {
    Frame f;
    f.translate(0, 300, 0);
    f.rotatex(pi / 2);
    EXPECT_TRUE(nearlyEqual(f.position(), Vector(0, 300, 0)));
    EXPECT_TRUE(nearlyEqual(f.orientation('z'), Vector(0, -1, 0)));
    EXPECT_TRUE(nearlyEqual(f.orientation('y'), Vector(0, 0, 1)));
    EXPECT_TRUE(nearlyEqual(f.orientation('x'), Vector(1, 0, 0)));
}

TEST(Frame, TranslateIgnoresTheFramesOwnTurn) {
    Frame f;
    f.rotatez(pi / 2);
    f.translate(1, 0, 0);
    EXPECT_TRUE(nearlyEqual(f.position(), Vector(1, 0, 0)));
}

TEST(Frame, OrientationOfEachAxis) {
    Frame f;
    f.rotatey(pi / 2);  // +x turns toward +z, +z toward -x
    EXPECT_TRUE(nearlyEqual(f.orientation('x'), Vector(0, 0, 1)));
    EXPECT_TRUE(nearlyEqual(f.orientation('y'), Vector(0, 1, 0)));
    EXPECT_TRUE(nearlyEqual(f.orientation('z'), Vector(-1, 0, 0)));
    for (char other : {'q', 'X', '\0'}) EXPECT_EQ(f.orientation(other), Vector(0, 0, 0)) << other;

    // Scale is part of the orientation and is not normalised away.
    Frame scaled;
    scaled.scale(2, 2, 2);
    EXPECT_FLOAT_EQ(length(scaled.orientation('x')), 2);
}

TEST(Frame, ChildFollowsItsParent) {
    Frame parent, child;
    parent.translate(10, 0, 0);
    parent.rotatez(pi / 2);
    child.translate(1, 0, 0);
    child.attachTo(nullptr);  // no parent yet: nothing changes
    EXPECT_EQ(child.position(), Vector(1, 0, 0));

    // Attach by copying: a copy keeps the parent pointer, and the local transform as it was.
    struct Attached : Frame {
        Attached(const Frame& local, iFrame* p) : Frame(local) { parent = p; }
    } attached(child, &parent);
    EXPECT_TRUE(nearlyEqual(attached.position(), Vector(10, 1, 0)));
    EXPECT_TRUE(nearlyEqual(attached.orientation('x'), Vector(0, 1, 0)));
    EXPECT_TRUE(nearlyEqual(attached.world(), composed(attached)));

    // Moving the parent moves the child.
    parent.translate(0, 0, 5);
    EXPECT_TRUE(nearlyEqual(attached.position(), Vector(10, 1, 5)));

    Frame copy = attached;
    EXPECT_TRUE(nearlyEqual(copy.position(), Vector(10, 1, 5)));
}

TEST(Frame, AttachAndDetachKeepTheWorldPlace) {
    Frame grandparent, parent, f;
    grandparent.rotatez(0.8f);
    grandparent.translate(-4, 1, 2);
    placeAwkwardly(parent);
    parent.attachTo(&grandparent);
    f.rotatex(0.3f);
    f.translate(1, 2, 3);
    const Matrix before = f.world();

    f.attachTo(&parent);
    EXPECT_TRUE(nearlyEqual(f.world(), before, 1e-4f));
    EXPECT_TRUE(nearlyEqual(f.world(), composed(f), 1e-4f));

    // From one parent straight to another.
    f.attachTo(&grandparent);
    EXPECT_TRUE(nearlyEqual(f.world(), before, 1e-4f));

    f.attachTo(nullptr);
    EXPECT_TRUE(nearlyEqual(f.world(), before, 1e-4f));
    // Detached for real: the former parent no longer drags it along.
    grandparent.translate(100, 0, 0);
    EXPECT_TRUE(nearlyEqual(f.world(), before, 1e-4f));
}

TEST(Frame, AttachingIntoItsOwnSubtreeIsRefused) {
    Frame top, middle, bottom;
    top.translate(1, 0, 0);
    middle.translate(0, 1, 0);
    middle.attachTo(&top);
    bottom.translate(0, 0, 1);
    bottom.attachTo(&middle);
    const Vector topAt = top.position(), middleAt = middle.position(), bottomAt = bottom.position();

    top.attachTo(&top);
    top.attachTo(&bottom);
    middle.attachTo(&bottom);
    // Still a chain that ends: every query returns instead of recursing forever, nothing moved,
    // and the refused frames still follow their old parents.
    top.translate(0, 0, 4);
    EXPECT_TRUE(nearlyEqual(top.position(), topAt + Vector(0, 0, 4)));
    EXPECT_TRUE(nearlyEqual(middle.position(), middleAt + Vector(0, 0, 4)));
    EXPECT_TRUE(nearlyEqual(bottom.position(), bottomAt + Vector(0, 0, 4)));

    // Once the chain is broken the other way round is fine.
    bottom.attachTo(nullptr);
    top.attachTo(&bottom);
    bottom.translate(2, 0, 0);
    EXPECT_TRUE(nearlyEqual(top.position(), topAt + Vector(2, 0, 4)));
}

TEST(BoundedVolume, SphereContact) {
    struct Case {
        float distance, ra, rb;
        bool touch;
    };
    const Case cases[] = {
        {2.0f, 1, 1, true},     // touching counts
        {2.001f, 1, 1, false},
        {0.0f, 0, 0, true},     // same point, no size
        {1.5f, 0.5f, 1, true},
    };
    for (const Case& c : cases) {
        BoundedVolume a, b;
        a.setRadius(c.ra);
        b.setRadius(c.rb);
        b.translate(0, c.distance, 0);
        EXPECT_EQ(collision(a, b), c.touch) << c.distance;
        EXPECT_EQ(collision(b, a), c.touch) << c.distance;
    }
}

TEST(BoundedVolume, SphereAgainstPlaneEitherWay) {
    BoundedVolume ground;
    ground.setPlane(Vector(0, 1, 0), 0);
    struct Case {
        float height;
        bool touch;
    };
    // Contact while the sphere's centre is less than its radius above the plane (strictly).
    for (const Case& c : {Case{0.5f, true}, Case{1.0f, false}, Case{3, false}, Case{-10, true}}) {
        BoundedVolume ball;
        ball.setRadius(1);
        ball.translate(5, c.height, -2);
        EXPECT_EQ(collision(ball, ground), c.touch) << c.height;
        EXPECT_EQ(collision(ground, ball), c.touch) << c.height;
    }
    // The plane's offset widens the band.
    ground.setPlane(Vector(0, 1, 0), 2);
    BoundedVolume ball;
    ball.setRadius(1);
    ball.translate(0, 2.5f, 0);
    EXPECT_TRUE(collision(ball, ground));
}

TEST(BoundedVolume, OtherPairingsNeverTouch) {
    BoundedVolume empty, box, plane, sphere;
    box.setAxisAligned(Vector(-1, -1, -1), Vector(1, 1, 1));
    plane.setPlane(Vector(0, 1, 0), 5);
    sphere.setRadius(10);
    EXPECT_FALSE(collision(empty, empty));
    EXPECT_FALSE(collision(empty, sphere));
    EXPECT_FALSE(collision(box, box));
    EXPECT_FALSE(collision(box, sphere));
    EXPECT_FALSE(collision(plane, plane));
}

TEST(BoundedVolume, SettersShareTheRadiusAndKeepOtherFlags) {
    BoundedVolume v;
    EXPECT_EQ(v.radius(), 0);
    v.setPlane(Vector(0, 1, 0), 3);
    EXPECT_EQ(v.radius(), 3);
    v.setRadius(0.5f);
    EXPECT_EQ(v.radius(), 0.5f);  // the plane's offset is overwritten

    // setPlane keeps the sphere flag, so against another sphere the sphere test still decides,
    // now with the plane's offset as the radius.
    BoundedVolume w, ball;
    w.setRadius(1);
    w.setPlane(Vector(0, 1, 0), 0.25f);
    ball.setRadius(1);
    ball.translate(5, 0, 0);  // on the plane, far from the sphere
    EXPECT_FALSE(collision(w, ball));
    ball.translate(-3.8f, 0, 0);  // 1.2 away: within 0.25 + 1
    EXPECT_TRUE(collision(w, ball));

    // A copy carries the shape and the place.
    BoundedVolume copy = w;
    EXPECT_EQ(copy.radius(), 0.25f);
    EXPECT_TRUE(collision(copy, ball));
}

TEST(BoundedVolume, ContactUsesWorldPositions) {
    Frame carrier;
    carrier.translate(50, 0, 0);
    BoundedVolume a, b;
    a.setRadius(1);
    b.setRadius(1);
    b.translate(50, 0, 0);
    a.attachTo(&carrier);  // keeps its world place at the origin: still apart
    EXPECT_FALSE(collision(a, b));
    carrier.translate(48.5f, 0, 0);  // drags a to (48.5, 0, 0), within reach of b
    EXPECT_TRUE(nearlyEqual(a.position(), Vector(48.5f, 0, 0)));
    EXPECT_TRUE(collision(a, b));
}
