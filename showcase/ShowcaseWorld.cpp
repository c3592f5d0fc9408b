#include "showcase/ShowcaseWorld.h"

#include <cmath>
#include <numbers>

#include "render/iTexture.h"
#include "scene/Billboard.h"
#include "scene/Box.h"
#include "scene/Grid.h"
#include "scene/MeshBox.h"
#include "scene/SkyBox.h"
#include "scene/StockObject.h"
#include "showcase/ShowcasePlaces.h"

namespace showcase {

namespace {

constexpr float QUARTER_TURN = std::numbers::pi_v<float> / 2;

iObject* box(const Block& b, Colour c) {
    const Vector& m = b.centre;
    return CreateBox(m.x - b.half, m.y - b.half, m.z - b.half, m.x + b.half, m.y + b.half, m.z + b.half, c);
}

iObject* meshBox(const Block& b, Colour c) {
    const Colour faces[6] = {c, c, c, c, c, c};
    const Vector& m = b.centre;
    return CreateMeshBox(m.x - b.half, m.y - b.half, m.z - b.half, m.x + b.half, m.y + b.half, m.z + b.half, faces);
}

iObject* stock(int kind, Vector size, int slices, int stacks, Colour c, Vector at, float radius) {
    const int counts[2] = {slices, stacks};
    iObject* o = CreateStockObject(kind, &size, counts, c);
    o->translate(at.x, at.y, at.z);
    // Stock shapes come without a bounding radius; with one they are culled by their extent, not
    // by their centre alone.
    o->setRadius(radius);
    return o;
}

}  // namespace

World buildWorld() {
    World w;

    // The sky box follows the camera. Without a radius the view frustum's near plane, which lies in
    // front of the camera, would cull it, so it gets one as large as itself.
    const Colour white(1, 1, 1);
    const Colour skyFaces[6] = {white, white, white, white, white, white};
    w.sky = CreateSkyBox(-SKY_HALF, -SKY_DEPTH, -SKY_HALF, SKY_HALF, SKY_HALF, SKY_HALF, skyFaces);
    w.sky->setRadius(SKY_HALF);
    iTexture* sky = CreateTexture(SKY_TEXTURE);
    iTexture* skyTextures[6] = {sky, sky, sky, sky, sky, sky};
    w.sky->attachTextures(skyTextures, 6, 0);

    w.floor = CreateGrid(FLOOR_MIN, 0, FLOOR_MAX, FLOOR_LINES, Colour(0.35f, 0.35f, 0.4f));
    w.floor->setRadius(static_cast<float>(FLOOR_MAX - FLOOR_MIN) * std::numbers::sqrt2_v<float> / 2);

    w.leftBox = box(LEFT_BOX, LEFT_BOX_COLOUR);
    w.rightBox = meshBox(RIGHT_BOX, RIGHT_BOX_COLOUR);
    iTexture* crate = CreateTexture(CRATE_TEXTURE);
    iTexture* crateFaces[6] = {crate, crate, crate, crate, crate, crate};
    w.rightBox->attachTextures(crateFaces, 6, 0);
    w.topBox = box(TOP_BOX, TOP_BOX_COLOUR);
    w.childBox = box(CHILD_BOX, CHILD_BOX_COLOUR);
    w.childBox->attachTo(w.topBox);

    w.stock[SPHERE] = stock(1, {SPHERE_RADIUS, 0, 0}, 32, 16, SPHERE_COLOUR, SPHERE_AT, SPHERE_RADIUS);
    // The cylinder lies along z; a quarter turn about x stands it up.
    w.stock[CYLINDER] = stock(2, {CYLINDER_RADIUS, CYLINDER_RADIUS, CYLINDER_LENGTH}, 32, 8, CYLINDER_COLOUR,
                              CYLINDER_AT, std::hypot(CYLINDER_RADIUS, CYLINDER_LENGTH / 2));
    w.stock[CYLINDER]->rotatex(QUARTER_TURN);
    w.stock[TORUS] = stock(3, {TORUS_TUBE, TORUS_RING, 0}, 16, 32, TORUS_COLOUR, TORUS_AT, TORUS_TUBE + TORUS_RING);
    w.stock[TEAPOT] = stock(4, {}, 0, 0, TEAPOT_COLOUR, TEAPOT_AT, 2);

    // The flare's black is transparent in its file; its alpha blends only in the translucent pass,
    // which a colour with alpha below 1 puts the billboards in (textured, the alpha is the texture's).
    iTexture* flare = CreateTexture(FLARE_TEXTURE);
    for (int i = 0; i < 4; ++i) {
        const float x = BILLBOARD_X[i];
        w.billboards[i] = CreateBillboard(i + 1, x - BILLBOARD_HALF, BILLBOARD_Y - BILLBOARD_HALF, x + BILLBOARD_HALF,
                                          BILLBOARD_Y + BILLBOARD_HALF, Colour(1, 1, 1, 0.5f));
        w.billboards[i]->translate(0, 0, BILLBOARD_Z);
        w.billboards[i]->attachTexture(flare, 0);
    }
    return w;
}

}  // namespace showcase
