#include "game/BoardLabels.h"

#include "render/iTexture.h"
#include "scene/MeshBox.h"

iObject* createBoardLabels() {
    // White faces, so the image shows in its own colours; not quite opaque, so the block is drawn
    // blended, after the grid and the stones, and the image's clear parts let the board show.
    const Colour white(1, 1, 1, 0.99f);
    const Colour faces[6] = {white, white, white, white, white, white};
    // Just under the grid's plane (y = -53), so the lines and the stones lie over it.
    iObject* block = CreateMeshBox(BOARD_LABELS_LEFT, -54.2f, BOARD_LABELS_NEAR, BOARD_LABELS_RIGHT, -54.0f,
                                   BOARD_LABELS_FAR, faces);
    // One texture per face: attaching a single one would leave the block one subset to draw.
    if (iTexture* texture = CreateTexture(L"boardLabels.png")) {
        iTexture* faces[6] = {texture, texture, texture, texture, texture, texture};
        block->attachTextures(faces, 6, 0);
    }
    return block;
}
