#pragma once
// A person at the window, as the match reads them from the context each frame: the cursor cell that
// the arrow keys move and the pointer takes when it moves onto a square, a click or a placing key
// that asks for a cell, and each of the match's own keys seen once as it goes down.
#include "core/Actions.h"

class iContext;

// The match's own actions, after the 38 default ones: a person moves a cursor cell and places a stone,
// anyone starts a new match or takes a move back.
enum MatchAction {
    CURSOR_UP = 38, CURSOR_DOWN, CURSOR_LEFT, CURSOR_RIGHT, PLACE_STONE, PLACE_STONE_ALT, NEW_MATCH, TAKE_BACK
};
inline constexpr int MATCH_ACTIONS = TAKE_BACK - CURSOR_UP + 1;
// The 38 default actions and the match's own, in that order.
const ActionTable& matchActions();

class PersonInput {
public:
    explicit PersonInput(iContext* context) : context(context) {}

    // Whether the action went down since it was last asked (each action keeps its own edge). Actions
    // the context does not hold (a program with the default table) never fire.
    bool pressedOnce(MatchAction action);

    // What the person asks for in one frame.
    struct Request {
        enum Kind { NOTHING, CELL, OFF_BOARD } kind = NOTHING;
        int row = -1, col = -1;  // CELL: the cell asked for
    };
    // The pointer and the keys this frame: the cursor follows them; a click on a square or a placing
    // key asks for a cell, a click beside the board for none.
    Request follow();

    int cursorRow() const { return cursorRow_; }
    int cursorCol() const { return cursorCol_; }

private:
    // The square under client pixel (x, y), through the current camera.
    bool squareUnder(int x, int y, int& row, int& col) const;

    iContext* context;
    int cursorRow_ = 7, cursorCol_ = 7;
    int pointerX = -1, pointerY = -1;  // where the pointer was last frame
    bool held[MATCH_ACTIONS] = {};     // the match's own actions as they were when last asked
};
