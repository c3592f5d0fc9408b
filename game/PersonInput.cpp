#include "game/PersonInput.h"

#include <algorithm>

#include "core/iContext.h"
#include "game/BoardGeometry.h"
#include "game/Rules.h"
#include "scene/Pick.h"

const ActionTable& matchActions() {
    static const ActionTable table = [] {
        ActionTable all = defaultActions();
        // Up, Down, Left, Right, Enter, Space.
        all.insert(all.end(), {{L"Cursor Up", 50},
                               {L"Cursor Down", 51},
                               {L"Cursor Left", 54},
                               {L"Cursor Right", 55},
                               {L"Place Stone", 49},
                               {L"Place Stone Alt", 48},
                               {L"New Match", 37},   // F2
                               {L"Take Back", 40}});  // F5
        return all;
    }();
    return table;
}

bool PersonInput::pressedOnce(MatchAction action) {
    bool& wasDown = held[action - CURSOR_UP];
    const bool down = action < context->getInt(ACTION_COUNT) && context->actionPressed(action);
    const bool once = down && !wasDown;
    wasDown = down;
    return once;
}

bool PersonInput::squareUnder(int x, int y, int& row, int& col) const {
    Ray ray;
    Vector at;
    if (!pickRay(context, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, ray)) return false;
    if (!hitLevel(ray, BOARD_LEVEL, at)) return false;
    return squareAt(at.x, at.z, row, col);
}

PersonInput::Request PersonInput::follow() {
    const int x = context->getInt(MOUSE_X), y = context->getInt(MOUSE_Y);
    const bool over = x >= 0 && y >= 0;
    int row = -1, col = -1;
    const bool onSquare = over && squareUnder(x, y, row, col);
    // The pointer takes the cursor when it moves onto a square; the keys move it from wherever it is.
    if (onSquare && (x != pointerX || y != pointerY)) {
        cursorRow_ = row;
        cursorCol_ = col;
    }
    pointerX = x;
    pointerY = y;

    // Row 0 is at the top of the picture, column 0 at the left.
    if (pressedOnce(CURSOR_UP)) cursorRow_ = std::max(cursorRow_ - 1, 0);
    if (pressedOnce(CURSOR_DOWN)) cursorRow_ = std::min(cursorRow_ + 1, BOARD_SIZE - 1);
    if (pressedOnce(CURSOR_LEFT)) cursorCol_ = std::max(cursorCol_ - 1, 0);
    if (pressedOnce(CURSOR_RIGHT)) cursorCol_ = std::min(cursorCol_ + 1, BOARD_SIZE - 1);
    const bool place = pressedOnce(PLACE_STONE);
    const bool placeAlt = pressedOnce(PLACE_STONE_ALT);

    Request request;
    if (context->getInt(MOUSE_CLICKS) > 0 && over) {
        request.kind = onSquare ? Request::CELL : Request::OFF_BOARD;
        request.row = row;
        request.col = col;
    } else if (place || placeAlt) {
        request = {Request::CELL, cursorRow_, cursorCol_};
    }
    return request;
}
