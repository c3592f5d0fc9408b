// A person playing the match on the headless backends: the pointer and the keys come scripted through
// the null input backend, a frame at a time, as the engine runs them (input, design, viewing).
#include "DesignPersonFixture.h"

namespace {

// A click on an empty cell places the person's stone there at once (no pacing for a person), with the
// time the person took; the computer answers after its interval; nothing else is asked meanwhile.
TEST_F(DesignPerson, AClickPlacesTheStoneAndTheComputerAnswers) {
    seats[0].kind = Seat::person;
    start();
    EXPECT_EQ(narrow(liveDesign->status()->text()), "Player 1 is now choosing....");
    for (int i = 0; i < 100; ++i) frame();  // two seconds of thought
    EXPECT_EQ(stones(), 0);

    clock.time += 480;  // the click's frame comes 0.50 s after the last one
    click(4, 9);
    ASSERT_EQ(stones(), 1);
    EXPECT_EQ(cell(4, 9), 1);
    EXPECT_EQ(narrow(liveDesign->label(1)->text()), "Player 1's last move is");
    EXPECT_EQ(narrow(liveDesign->moveText(1)->text()), "row: 4, col: 9, time: 2.52 s");
    EXPECT_EQ(narrow(liveDesign->status()->text()), "Player 2 is now choosing....");
    EXPECT_EQ(liveDesign->lastMoveMark().row(), 4);
    EXPECT_EQ(liveDesign->lastMoveMark().col(), 9);

    // The classic second player waits its interval, then answers.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(stones(), 1);
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_EQ(stones(), 2);
    EXPECT_EQ(narrow(liveDesign->label(2)->text()), "Player 2's last move is");
    EXPECT_EQ(narrow(liveDesign->status()->text()), "Player 1 is now choosing....");
    EXPECT_FALSE(liveDesign->match()->over());

    // The person's turn again: another click, another stone.
    click(10, 2);
    EXPECT_EQ(stones(), 3);
    EXPECT_EQ(cell(10, 2), 1);
    EXPECT_TRUE(testsupport::ScratchDirectory::errors().empty());
}

// A click on a stone or beside the board places nothing, costs the person nothing and says why; the
// next good click is taken and the notice goes.
TEST_F(DesignPerson, AClickOnAStoneOrOffTheBoardPlacesNothingAndSaysSo) {
    seats[0].kind = Seat::person;
    seats[1] = scripted({{7, 7}, {0, 0}});
    start();
    click(3, 3);
    awaitStones(2);
    ASSERT_EQ(stones(), 2);  // the person's, and the answer at (7, 7)

    click(7, 7);  // the computer's stone
    EXPECT_EQ(stones(), 2);
    EXPECT_EQ(narrow(liveDesign->result(1)->text()), "Row 7, col 7 is taken");
    click(3, 3);  // the person's own
    EXPECT_EQ(stones(), 2);
    EXPECT_EQ(narrow(liveDesign->result(1)->text()), "Row 3, col 3 is taken");

    std::pair<int, int> corner = pixelOf(0, 0);
    clickAt({corner.first - 30, corner.second});  // left of column 0, in the grey
    EXPECT_EQ(stones(), 2);
    EXPECT_EQ(narrow(liveDesign->result(1)->text()), "That is off the board");
    clickAt({3, 3});  // the client area's corner
    EXPECT_EQ(stones(), 2);

    EXPECT_FALSE(liveDesign->match()->over());
    EXPECT_EQ(narrow(liveDesign->status()->text()), "Player 1 is now choosing....");
    EXPECT_EQ(narrow(liveDesign->result(2)->text()), "");

    click(3, 4);
    EXPECT_EQ(stones(), 3);
    EXPECT_EQ(narrow(liveDesign->result(1)->text()), "");
}

// The pointer moves the highlighted cell; the arrows move it a cell at a time from there (held keys
// count once, the board's edge stops it); Enter and Space place the stone under it.
TEST_F(DesignPerson, TheKeysMoveTheCursorAndPlaceTheStone) {
    seats[1].kind = Seat::person;
    seats[0] = scripted({{7, 7}, {7, 8}, {7, 9}});
    start();
    awaitStones(1);
    ASSERT_EQ(stones(), 1);  // the computer opened at (7, 7)
    frame();
    EXPECT_TRUE(liveDesign->cursor().shown());

    std::pair<int, int> pixel = pixelOf(2, 13);
    input.pointerAt(pixel.first, pixel.second);
    frame();
    EXPECT_EQ(liveDesign->cursor().row(), 2);
    EXPECT_EQ(liveDesign->cursor().col(), 13);
    EXPECT_EQ(stones(), 1);  // hovering places nothing

    press(UP);
    press(UP);
    press(UP);  // stops at row 0
    press(RIGHT);
    press(RIGHT);  // stops at column 14
    EXPECT_EQ(liveDesign->cursor().row(), 0);
    EXPECT_EQ(liveDesign->cursor().col(), 14);
    input.key(LEFT, true);  // held for many frames: one step
    for (int i = 0; i < 30; ++i) frame();
    input.key(LEFT, false);
    frame();
    press(DOWN);
    EXPECT_EQ(liveDesign->cursor().row(), 1);
    EXPECT_EQ(liveDesign->cursor().col(), 13);

    press(ENTER);
    ASSERT_EQ(stones(), 2);
    EXPECT_EQ(cell(1, 13), -1);
    EXPECT_FALSE(liveDesign->cursor().shown());  // not the person's turn

    awaitStones(3);
    ASSERT_EQ(stones(), 3);
    frame();
    EXPECT_TRUE(liveDesign->cursor().shown());
    press(LEFT);
    press(SPACE);
    EXPECT_EQ(stones(), 4);
    EXPECT_EQ(cell(1, 12), -1);

    // Enter on a stone is refused like a click on it.
    awaitStones(5);
    ASSERT_EQ(stones(), 5);
    press(ENTER);
    EXPECT_EQ(stones(), 5);
    EXPECT_EQ(narrow(liveDesign->result(1)->text()), "Row 1, col 12 is taken");
}

// At the end nobody is choosing any more; the last stone and the winning five are marked, on the rims
// of their squares.
TEST_F(DesignPerson, AtTheEndTheStatusIsEmptyAndTheFiveIsMarked) {
    seats[0] = scripted({{7, 3}, {7, 5}, {7, 1}, {7, 4}, {7, 2}});
    seats[1] = scripted({{8, 0}, {8, 1}, {8, 2}, {8, 3}});
    start();
    for (int i = 0; i < 30 && !liveDesign->match()->over(); ++i) frame(600);
    ASSERT_TRUE(liveDesign->match()->over());
    frame();
    EXPECT_EQ(narrow(liveDesign->result(1)->text()), "Player 1 has won");
    EXPECT_EQ(narrow(liveDesign->status()->text()), "");
    EXPECT_EQ(liveDesign->lastMoveMark().row(), 7);
    EXPECT_EQ(liveDesign->lastMoveMark().col(), 2);
    std::vector<int> columns;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(liveDesign->winningMarks()[i].shown());
        EXPECT_EQ(liveDesign->winningMarks()[i].row(), 7);
        columns.push_back(liveDesign->winningMarks()[i].col());
    }
    EXPECT_EQ(columns, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(liveDesign->cursor().shown());

    // The stones are where they were and keep their colour in the middle: every mark is a thin side
    // on a square's rim, above the stone.
    auto* scene = dynamic_cast<Scene*>(SceneAddress());
    int stonesSeen = 0, sides = 0;
    for (int i = 0; i < scene->objectCount(); ++i) {
        auto* box = dynamic_cast<Box*>(scene->object(i));
        if (!box) continue;
        Colour c = box->reflectivity(0);
        if (c == Colour(0.9f, 0.0f, 0.1f, 1.0f) || c == Colour(0.0f, 0.9f, 0.1f, 1.0f)) {
            ++stonesSeen;
            continue;
        }
        ++sides;
        // Each side of a ring lies along a square's rim (7.25 from its centre, 1.5 wide), over the
        // stones' top, so the middle of the square stays the stone's.
        Vector p = box->position();
        float dx = std::fabs(std::remainder(p.x + 200, 20.0f)), dz = std::fabs(std::remainder(140 - p.z, 20.0f));
        EXPECT_TRUE((dx == 0 && std::fabs(dz - 7.25f) < 1e-4f) || (dz == 0 && std::fabs(dx - 7.25f) < 1e-4f))
            << p.x << ", " << p.z;
        EXPECT_GE(p.y, -52.5f);
    }
    EXPECT_EQ(stonesSeen, 9);
    EXPECT_EQ(sides, 4 * 6);  // the last move and the five
}

// Two classic players on the program's action table play the design's match: the new actions do not
// change it, and the status line empties at the end.
TEST_F(DesignPerson, TheMatchOfTwoClassicPlayersEndsWithAnEmptyStatus) {
    start();
    for (int i = 0; i < 5000 && !liveDesign->match()->over(); ++i) frame(600);
    ASSERT_TRUE(liveDesign->match()->over());
    frame();
    EXPECT_EQ(narrow(liveDesign->status()->text()), "");
    EXPECT_NE(narrow(liveDesign->result(1)->text()), "");
    EXPECT_FALSE(liveDesign->cursor().shown());
    EXPECT_EQ(context->getInt(ACTION_COUNT), 46);
}

// The match's keys come after the 38 actions every program knows, whose numbers and keys stay.
TEST(MatchActions, TheDefaultsComeFirstAsTheyAreAndTheMatchsOwnAfterThem) {
    const ActionTable& match = matchActions();
    const ActionTable& defaults = defaultActions();
    ASSERT_EQ(defaults.size(), 38u);
    ASSERT_EQ(match.size(), 46u);
    ASSERT_LE(match.size(), static_cast<std::size_t>(MAX_ACTIONS));
    for (std::size_t a = 0; a < defaults.size(); ++a) {
        EXPECT_EQ(match[a].name, defaults[a].name) << a;
        EXPECT_EQ(match[a].key, defaults[a].key) << a;
    }
    const std::pair<int, std::wstring> added[] = {{CURSOR_UP, L"Cursor Up"},     {CURSOR_DOWN, L"Cursor Down"},
                                                   {CURSOR_LEFT, L"Cursor Left"}, {CURSOR_RIGHT, L"Cursor Right"},
                                                   {PLACE_STONE, L"Place Stone"}, {PLACE_STONE_ALT, L"Place Stone Alt"},
                                                   {NEW_MATCH, L"New Match"},     {TAKE_BACK, L"Take Back"}};
    const int keys[] = {50, 51, 54, 55, 49, 48, 37, 40};  // Up, Down, Left, Right, Enter, Space, F2, F5
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(match[added[i].first].name, added[i].second);
        EXPECT_EQ(match[added[i].first].key, keys[i]);
    }
}

}  // namespace
