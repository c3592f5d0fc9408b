// Putting frames at places and turning them to face points, with and without turned, moved parents.
#include <gtest/gtest.h>

#include "NearlyEqual.h"
#include "scene/Frame.h"
#include "scene/Placing.h"

namespace {

// A parent off the origin, turned about two axes, and a child on it that is turned itself.
struct Family {
    Frame parent, child;
    Family() {
        parent.rotatey(0.7f);
        parent.rotatex(-0.4f);
        parent.translate(5, 1, -3);
        child.rotatez(1.2f);
        child.translate(2, 0, 0);
        child.attachTo(&parent);
    }
};

TEST(Placing, PlaceAtPutsTheOriginThereWhateverTheParentAndKeepsTheTurn) {
    Frame alone;
    alone.rotatey(1.0f);
    const Matrix turned = alone.rotation();
    PlaceAt(&alone, {4, -2, 9});
    EXPECT_TRUE(nearlyEqual(alone.position(), {4, -2, 9}));
    EXPECT_TRUE(nearlyEqual(alone.rotation(), turned));

    Family family;
    const Matrix childTurn = family.child.rotation();
    PlaceAt(&family.child, {-1, 6, 2});
    EXPECT_TRUE(nearlyEqual(family.child.position(), {-1, 6, 2}, 1e-4f));
    EXPECT_TRUE(nearlyEqual(family.child.rotation(), childTurn, 1e-5f));
    // Still attached: it follows its parent's next move.
    family.parent.translate(0, 1, 0);
    EXPECT_TRUE(nearlyEqual(family.child.position(), {-1, 7, 2}, 1e-4f));
    PlaceAt(nullptr, {1, 2, 3});
}

// Looking along each axis, up and down, from a turned parent: the z axis points at the target, y lies
// in the plane of the direction and up (never below), x completes a left-handed set.
TEST(Placing, TurnToFacePointsTheZAxisAtTheTargetWithYUp) {
    const Vector targets[] = {{0, 0, 10}, {10, 0, 0}, {0, 0, -10}, {-3, 4, 5}, {0, 10, 0}, {0, -10, 0}, {1, 1e-3f, 1}};
    for (const Vector& target : targets) {
        SCOPED_TRACE(testing::Message() << "target " << target);
        Family family;
        Frame* frames[] = {&family.child, &family.parent};
        for (Frame* f : frames) {
            const Vector at = f->position();
            ASSERT_TRUE(TurnToFace(f, at + target));
            EXPECT_TRUE(nearlyEqual(f->orientation('z'), normal(target), 1e-4f));
            EXPECT_TRUE(nearlyEqual(f->position(), at, 1e-4f)) << "turns keep the place";
            const Vector y = f->orientation('y'), x = f->orientation('x');
            EXPECT_NEAR(dot(y, normal(target)), 0, 1e-4f);
            EXPECT_NEAR(length(y), 1, 1e-4f);
            EXPECT_TRUE(nearlyEqual(cross(x, y), f->orientation('z'), 1e-4f));
            if (target.x != 0 || target.z != 0) {
                EXPECT_GT(y.y, 0) << "upright";
            }
        }
    }
}

TEST(Placing, TurnToFaceRefusesItsOwnPlaceAndKeepsAUniformScale) {
    Frame f;
    f.translate(1, 2, 3);
    f.rotatex(0.3f);
    const Matrix before = f.world();
    EXPECT_FALSE(TurnToFace(&f, {1, 2, 3}));
    EXPECT_TRUE(nearlyEqual(f.world(), before));
    EXPECT_FALSE(TurnToFace(nullptr, {0, 0, 0}));

    Frame big;
    big.scale(2, 2, 2);
    ASSERT_TRUE(TurnToFace(&big, {5, 0, 0}));
    EXPECT_TRUE(nearlyEqual(big.orientation('z'), {2, 0, 0}, 1e-4f));
    EXPECT_TRUE(nearlyEqual(big.orientation('y'), {0, 2, 0}, 1e-4f));
}

}  // namespace
