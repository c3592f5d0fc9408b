#include "game/BoardLabels.h"

#include "render/iTexture.h"
#include "scene/MeshBox.h"

iObject* createBoardLabels() {
    // White faces: the image shows in its own colours.
    const Colour faces[6] = {Colour(1, 1, 1, 1), Colour(1, 1, 1, 1), Colour(1, 1, 1, 1),
                             Colour(1, 1, 1, 1), Colour(1, 1, 1, 1), Colour(1, 1, 1, 1)};
    // Just under the grid's plane (y = -53), so the lines and the stones lie over it.
    iObject* block = CreateMeshBox(BOARD_LABELS_LEFT, -54.2f, BOARD_LABELS_NEAR, BOARD_LABELS_RIGHT, -54.0f,
                                   BOARD_LABELS_FAR, faces);
    if (iTexture* texture = CreateTexture(L"boardLabels.png")) block->attachTexture(texture, 0);
    return block;
}
