// The ray from the camera through a client point: where a square's centre is drawn, the ray finds
// that square again, for the game's camera over its board and for a tilted one, at several sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "NearlyEqual.h"
#include "core/Context.h"
#include "scene/Pick.h"

namespace {

// The client pixel at which a world point is drawn (pixel centres at .5), as the display maps it.
bool drawnAt(const Matrix& view, const Matrix& projection, int width, int height, const Vector& p, float& x, float& y) {
    const Matrix m = view * projection;
    float r[4];
    for (int j = 0; j < 4; ++j) r[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
    if (r[3] <= 0) return false;
    x = (r[0] / r[3] + 1) * 0.5f * static_cast<float>(width);
    y = (1 - r[1] / r[3]) * 0.5f * static_cast<float>(height);
    return true;
}

// The board's squares: (row, col) is centred at x = col * 20 - 200, z = 140 - row * 20, on y = -53.
Vector squareCentre(int row, int col) { return {col * 20.0f - 200, -53, 140 - row * 20.0f}; }
void squareAt(const Vector& at, int& row, int& col) {
    col = static_cast<int>(std::floor((at.x + 210) / 20));
    row = static_cast<int>(std::floor((150 - at.z) / 20));
}

struct Camera {
    Vector eye, heading, up;
};

// The game's camera: 300 above the origin, turned a quarter about x to look straight down.
Camera gameCamera() {
    Matrix m(1);
    m.translate(0, 300, 0);
    m.rotatex(1.570795f);
    return {m.position(), Vector(m.m[2][0], m.m[2][1], m.m[2][2]), Vector(m.m[1][0], m.m[1][1], m.m[1][2])};
}

struct Size {
    int width, height;
};

class PickRay : public ::testing::TestWithParam<Size> {};

TEST_P(PickRay, TheRayThroughWhereASquareIsDrawnHitsThatSquare) {
    const auto [width, height] = GetParam();
    const Camera game = gameCamera();
    // The same board seen from the side and above, off the middle.
    const Camera tilted{Vector(-150, 200, -250), normal(Vector(60, -230, 260)), Vector(0, 1, 0)};
    for (const Camera& camera : {game, tilted}) {
        const Matrix v = view(camera.eye, camera.eye + camera.heading, camera.up);
        const Matrix p = projection(0.9f, static_cast<float>(width) / height, 1.0f, 2000.0f);
        for (auto [row, col] : {std::pair{0, 0}, {7, 7}, {14, 14}, {0, 14}, {14, 0}, {3, 11}, {7, 8}}) {
            float x = 0, y = 0;
            ASSERT_TRUE(drawnAt(v, p, width, height, squareCentre(row, col), x, y));
            Ray ray;
            ASSERT_TRUE(pickRay(v, p, width, height, x, y, ray));
            EXPECT_NEAR(length(ray.direction), 1.0f, 1e-5f);
            Vector at;
            ASSERT_TRUE(hitLevel(ray, -53, at));
            EXPECT_TRUE(nearlyEqual(at, squareCentre(row, col), 0.05f)) << row << ", " << col;
            int r = -1, c = -1;
            squareAt(at, r, c);
            EXPECT_EQ(r, row);
            EXPECT_EQ(c, col);
            // A few pixels off the centre is still the same square; the neighbour's centre is not.
            ASSERT_TRUE(pickRay(v, p, width, height, x + 3, y - 3, ray));
            ASSERT_TRUE(hitLevel(ray, -53, at));
            squareAt(at, r, c);
            EXPECT_EQ(r, row);
            EXPECT_EQ(c, col);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, PickRay, ::testing::Values(Size{800, 600}, Size{1024, 768}, Size{640, 480}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Looking straight down, the middle of the client area is under the camera and the top of the
// picture is the far end of the board (row 0), its left column 0.
TEST(PickRayGame, TheMiddleIsBelowTheCameraAndRowZeroIsAtTheTop) {
    const Camera game = gameCamera();
    const Matrix v = view(game.eye, game.eye + game.heading, game.up);
    const Matrix p = projection(0.9f, 800.0f / 600, 1.0f, 2000.0f);
    Ray ray;
    ASSERT_TRUE(pickRay(v, p, 800, 600, 400, 300, ray));
    EXPECT_TRUE(nearlyEqual(ray.direction, Vector(0, -1, 0), 1e-4f));
    EXPECT_NEAR(ray.origin.y, 299, 1e-3f);  // on the near plane, 1 below the eye
    float x = 0, topY = 0, bottomY = 0, leftX = 0, rightX = 0, y = 0;
    ASSERT_TRUE(drawnAt(v, p, 800, 600, squareCentre(0, 7), x, topY));
    ASSERT_TRUE(drawnAt(v, p, 800, 600, squareCentre(14, 7), x, bottomY));
    ASSERT_TRUE(drawnAt(v, p, 800, 600, squareCentre(7, 0), leftX, y));
    ASSERT_TRUE(drawnAt(v, p, 800, 600, squareCentre(7, 14), rightX, y));
    EXPECT_LT(topY, bottomY);
    EXPECT_LT(leftX, rightX);
}

// The context's camera and client area give the same ray as the matrices.
TEST(PickRayGame, TheContextsCameraAndClientAreaGiveTheSameRay) {
    iContext* context = CreateContext();
    const Camera game = gameCamera();
    context->setVector(CAMERA_POSITION, game.eye);
    context->setVector(CAMERA_HEADING, game.heading);
    context->setVector(CAMERA_UP, game.up);
    context->setFloat(FIELD_OF_VIEW, 0.9f);
    context->setFloat(NEAR_CLIP, 1);
    context->setFloat(FAR_CLIP, 2000);
    context->setFloat(ASPECT, 1024.0f / 768);
    context->setInt(CLIENT_WIDTH, 1024);
    context->setInt(CLIENT_HEIGHT, 768);
    Ray fromContext, fromMatrices;
    ASSERT_TRUE(pickRay(context, 100.5f, 700.5f, fromContext));
    ASSERT_TRUE(pickRay(view(game.eye, game.eye + game.heading, game.up), projection(0.9f, 1024.0f / 768, 1, 2000),
                        1024, 768, 100.5f, 700.5f, fromMatrices));
    EXPECT_TRUE(nearlyEqual(fromContext.origin, fromMatrices.origin));
    EXPECT_TRUE(nearlyEqual(fromContext.direction, fromMatrices.direction));

    // No client area yet (no window): no ray.
    context->setInt(CLIENT_WIDTH, 0);
    EXPECT_FALSE(pickRay(context, 10, 10, fromContext));
    context->Delete();
}

TEST(PickRayGame, NoRayFromNothingAndNoHitAlongOrAwayFromThePlane) {
    Ray ray;
    EXPECT_FALSE(pickRay(Matrix(), projection(0.9f, 1, 1, 2000), 800, 600, 1, 1, ray));  // a zero view
    EXPECT_FALSE(pickRay(Matrix(1), projection(0.9f, 1, 1, 2000), 800, 0, 1, 1, ray));
    Vector at(7, 7, 7);
    EXPECT_FALSE(hitLevel({Vector(0, 10, 0), Vector(1, 0, 0)}, -53, at));   // parallel
    EXPECT_FALSE(hitLevel({Vector(0, 10, 0), Vector(0, 1, 0)}, -53, at));   // pointing up, away
    EXPECT_TRUE(nearlyEqual(at, Vector(7, 7, 7)));
    EXPECT_TRUE(hitLevel({Vector(0, 10, 0), Vector(0, -1, 0)}, -53, at));
    EXPECT_TRUE(nearlyEqual(at, Vector(0, -53, 0)));
}

}  // namespace
