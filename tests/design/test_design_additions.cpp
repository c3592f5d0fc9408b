// What a program adds to the design's match, on the headless backends: whose move in a person's
// words, who plays, New Match (F2) and Take Back (F5), a loaded position, the coordinates, a player
// that loses by a fault, and the record kept after every change.
#include "DesignPersonFixture.h"

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "game/ThreadedPlayer.h"

namespace {

constexpr std::uint32_t F2 = 0x3C, F5 = 0x3F;

int cellOf(int row, int col) { return row * BOARD_SIZE + col; }

// Answers nothing, then loses with its reason.
class FaultyPlayer : public Player {
public:
    FaultyPlayer() : Player(nullptr) {}
    bool move(int&, int&, int[], int, int) override { return false; }
    std::wstring fault() const override { return L"no move in 1500 ms"; }
};

class DesignAdditions : public DesignPerson {
protected:
    void SetUp() override {
        additions.ownTexts = true;
        additions.changed = [this](const Match& match) { recorded.push_back(match.moves()); };
        DesignPerson::SetUp();
    }
    std::string text(const iText* t) const { return narrow(t ? t->text() : nullptr); }
    // The stones drawn on the board, by their boxes' colour.
    int boxes() const {
        auto* scene = dynamic_cast<Scene*>(SceneAddress());
        int n = 0;
        for (int i = 0; i < scene->objectCount(); ++i)
            if (auto* box = dynamic_cast<Box*>(scene->object(i))) {
                const Colour c = box->reflectivity(0);
                n += c == Colour(0.9f, 0.0f, 0.1f, 1.0f) || c == Colour(0.0f, 0.9f, 0.1f, 1.0f);
            }
        return n;
    }
    std::vector<std::vector<int>> recorded;
};

TEST_F(DesignAdditions, APersonIsToldWhoseMoveItIsTakesBackAndStartsAgain) {
    seats[0].kind = Seat::person;
    seats[1] = scripted({{7, 7}, {8, 8}, {9, 9}});
    start();
    EXPECT_EQ(text(liveDesign->status()), "Your move (red)");
    EXPECT_EQ(text(liveDesign->label(1)), "Player 1 (red)");
    EXPECT_EQ(text(liveDesign->moveText(1)), "you");
    EXPECT_EQ(text(liveDesign->label(2)), "Player 2 (green)");
    EXPECT_EQ(text(liveDesign->moveText(2)), "computer");
    EXPECT_TRUE(liveDesign->coordinatesShown());

    press(F5);  // nothing played yet
    EXPECT_EQ(text(liveDesign->result(1)), "Nothing to take back");
    EXPECT_EQ(stones(), 0);

    click(3, 3);
    awaitStones(2);
    ASSERT_EQ(stones(), 2);
    EXPECT_EQ(text(liveDesign->result(1)), "");
    EXPECT_TRUE(std::regex_match(text(liveDesign->moveText(1)), std::regex(R"(row: 3, col: 3 \(d12\), time: \d+\.\d{3} s)")))
        << text(liveDesign->moveText(1));
    EXPECT_TRUE(std::regex_match(text(liveDesign->moveText(2)), std::regex(R"(row: 7, col: 7 \(h8\), time: \d+\.\d{3} s)")))
        << text(liveDesign->moveText(2));
    EXPECT_EQ(text(liveDesign->status()), "Your move (red)");
    click(4, 4);
    awaitStones(4);
    ASSERT_EQ(stones(), 4);
    EXPECT_EQ(boxes(), 4);

    // The person's last move and the answer go; the texts are those of the moves before.
    const std::string firstMove = text(liveDesign->moveText(1));
    press(F5);
    EXPECT_EQ(stones(), 2);
    EXPECT_EQ(boxes(), 2);
    EXPECT_EQ(cell(4, 4), 0);
    EXPECT_EQ(cell(8, 8), 0);
    EXPECT_EQ(cell(3, 3), 1);
    EXPECT_EQ(text(liveDesign->status()), "Your move (red)");
    EXPECT_EQ(text(liveDesign->moveText(2)).rfind("row: 7, col: 7 (h8)", 0), 0u);
    EXPECT_EQ(liveDesign->lastMoveMark().row(), 7);
    EXPECT_EQ(liveDesign->lastMoveMark().col(), 7);
    press(F5);
    EXPECT_EQ(stones(), 0);
    EXPECT_EQ(boxes(), 0);
    EXPECT_FALSE(liveDesign->lastMoveMark().shown());
    EXPECT_EQ(text(liveDesign->label(1)), "Player 1 (red)");
    EXPECT_EQ(text(liveDesign->moveText(1)), "you");
    EXPECT_EQ(text(liveDesign->moveText(2)), "computer");

    click(5, 5);
    awaitStones(2);
    ASSERT_EQ(stones(), 2);
    EXPECT_EQ(cell(9, 9), -1) << "the computer played on from the board it was shown";

    // A new match: the board is empty and the person is to move again.
    press(F2);
    EXPECT_EQ(liveDesign->matchNumber(), 2);
    EXPECT_EQ(stones(), 0);
    EXPECT_EQ(boxes(), 0);
    EXPECT_FALSE(liveDesign->lastMoveMark().shown());
    EXPECT_EQ(text(liveDesign->status()), "Your move (red)");
    EXPECT_EQ(text(liveDesign->label(1)), "Player 1 (red)");
    EXPECT_EQ(text(liveDesign->moveText(1)), "you");
    EXPECT_EQ(text(liveDesign->moveText(2)), "computer");

    // The record followed every change.
    const std::vector<std::vector<int>> expected = {
        {cellOf(3, 3)}, {cellOf(3, 3), cellOf(7, 7)}, {cellOf(3, 3), cellOf(7, 7), cellOf(4, 4)},
        {cellOf(3, 3), cellOf(7, 7), cellOf(4, 4), cellOf(8, 8)}, {cellOf(3, 3), cellOf(7, 7)}, {},
        {cellOf(5, 5)}, {cellOf(5, 5), cellOf(9, 9)}, {}};
    EXPECT_EQ(recorded, expected);
    EXPECT_TRUE(testsupport::ScratchDirectory::errors().empty());
}

TEST_F(DesignAdditions, TakingBackWaitsForTheComputersMoveAndEndsNothingBetweenComputers) {
    seats[0].kind = Seat::person;
    seats[1] = scripted({{7, 7}});
    start();
    click(3, 3);
    ASSERT_EQ(stones(), 1);
    press(F5);  // the computer is still to answer (its interval runs)
    EXPECT_EQ(stones(), 1);
    EXPECT_EQ(text(liveDesign->result(1)), "Take back after the computer's move");
}

TEST_F(DesignAdditions, TwoPersonsAreToldWhichOfThemIsToMove) {
    seats[0].kind = Seat::person;
    seats[1].kind = Seat::person;
    start();
    EXPECT_EQ(text(liveDesign->status()), "Player 1 to move (red)");
    EXPECT_EQ(text(liveDesign->label(2)), "Player 2 (green)");
    EXPECT_EQ(text(liveDesign->moveText(2)), "a person");
    click(3, 3);
    EXPECT_EQ(text(liveDesign->status()), "Player 2 to move (green)");
    click(4, 4);
    press(F5);  // one move: the last person's
    EXPECT_EQ(stones(), 1);
    EXPECT_EQ(text(liveDesign->status()), "Player 2 to move (green)");
}

TEST_F(DesignAdditions, ALoadedPositionShowsItsStonesWithTheSideToMove) {
    additions.position = {cellOf(7, 7), cellOf(6, 6), cellOf(8, 8)};
    seats[1].kind = Seat::person;
    seats[0] = scripted({{0, 0}});
    start();
    EXPECT_EQ(stones(), 3);
    EXPECT_EQ(boxes(), 3);
    EXPECT_EQ(cell(6, 6), -1);
    EXPECT_EQ(text(liveDesign->status()), "Your move (green)");
    EXPECT_EQ(text(liveDesign->moveText(1)), "row: 8, col: 8 (i7)");  // no time of its own
    EXPECT_EQ(text(liveDesign->moveText(2)), "row: 6, col: 6 (g9)");
    EXPECT_EQ(liveDesign->lastMoveMark().row(), 8);
    EXPECT_TRUE(liveDesign->coordinatesShown());

    click(1, 1);
    awaitStones(5);
    EXPECT_EQ(stones(), 5);
    EXPECT_EQ(cell(0, 0), 1);

    // A new match starts from the empty board, not from the record.
    press(F2);
    EXPECT_EQ(stones(), 0);
    EXPECT_EQ(text(liveDesign->status()), "Player 1 is now choosing....");
}

// The classic seat plays a loaded position with its own player for positions (the design's would
// open on its fixed cell).
TEST_F(DesignAdditions, AClassicSeatPlaysALoadedPositionWithItsPlayerForPositions) {
    additions.position = {cellOf(7, 8)};
    seats[0].kind = Seat::person;
    seats[1].fromPosition = [](iContext*) -> std::unique_ptr<Player> {
        return std::make_unique<ScriptedPlayer>(std::deque<std::pair<int, int>>{{2, 2}});
    };
    start();
    awaitStones(2);
    ASSERT_EQ(stones(), 2);
    EXPECT_EQ(cell(2, 2), -1);
    EXPECT_EQ(text(liveDesign->label(2)), "Player 2's last move is");
}

TEST_F(DesignAdditions, APlayerThatLosesByAFaultIsNamedWithTheReason) {
    seats[0].kind = Seat::person;
    seats[1].kind = Seat::computer;
    seats[1].make = [](iContext*) -> std::unique_ptr<Player> { return std::make_unique<FaultyPlayer>(); };
    seats[1].title = L"brain sleeper, 500 ms a move";
    start();
    EXPECT_EQ(text(liveDesign->label(2)), "Player 2 (green)");
    EXPECT_EQ(text(liveDesign->moveText(2)), "brain sleeper, 500 ms a move");
    click(3, 3);
    awaitStones(2);
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_TRUE(liveDesign->match()->over());
    EXPECT_EQ(stones(), 1);
    EXPECT_EQ(text(liveDesign->result(1)), "Player 2: no move in 1500 ms");
    EXPECT_EQ(text(liveDesign->result(2)), "Player 1 has won the game");
    EXPECT_EQ(text(liveDesign->status()), "");
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back(), std::vector<int>{cellOf(3, 3)});
}

// Thinks until the gate opens, then answers the centre.
std::atomic<bool> gateOpen{false};
class GatedPlayer : public Player {
public:
    GatedPlayer() : Player(nullptr) {}
    bool move(int& row, int& col, int[], int, int) override {
        while (!gateOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        row = col = 7;
        return true;
    }
};

// A new match asked for while the computer thinks on its thread comes once it is done; the frames go on
// meanwhile.
TEST_F(DesignAdditions, ANewMatchWaitsForTheComputersThoughtWithoutHoldingTheFrame) {
    gateOpen = false;
    seats[0].kind = Seat::person;
    seats[1].kind = Seat::computer;
    seats[1].make = [](iContext*) -> std::unique_ptr<Player> {
        return std::make_unique<ThreadedPlayer>(std::make_unique<GatedPlayer>());
    };
    start();
    click(3, 3);
    for (int i = 0; i < 30; ++i) frame();  // its interval, then it thinks
    press(F2);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(liveDesign->matchNumber(), 1);
    EXPECT_EQ(stones(), 1);
    gateOpen = true;
    for (int i = 0; i < 500 && liveDesign->matchNumber() == 1; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(liveDesign->matchNumber(), 2);
    EXPECT_EQ(stones(), 0);
    EXPECT_EQ(text(liveDesign->status()), "Your move (red)");
}

// Without the additions the design's texts stay, even through the new actions.
class DesignActions : public DesignPerson {};

TEST_F(DesignActions, WithoutTheAdditionsTheDesignsTextsFollowATakeBackAndANewMatch) {
    seats[0].kind = Seat::person;
    start();
    EXPECT_FALSE(liveDesign->coordinatesShown());
    click(3, 3);
    awaitStones(2);
    ASSERT_EQ(stones(), 2);
    press(F5);
    EXPECT_EQ(stones(), 0);
    EXPECT_EQ(narrow(liveDesign->status()->text()), "Player 1 is now choosing....");
    EXPECT_EQ(narrow(liveDesign->label(1)->text()), "");
    EXPECT_EQ(narrow(liveDesign->moveText(2)->text()), "");

    // The design's second player answers again from the board as it now is.
    click(4, 4);
    awaitStones(2);
    ASSERT_EQ(stones(), 2);
    EXPECT_FALSE(liveDesign->match()->over()) << "its answer is legal";
    EXPECT_EQ(narrow(liveDesign->label(2)->text()), "Player 2's last move is");
}

TEST_F(DesignActions, ANewMatchOfTheDesignsPlayersOpensAsTheFirstAndPlaysOn) {
    start();
    for (int i = 0; i < 5000 && !liveDesign->match()->over(); ++i) frame(600);
    ASSERT_TRUE(liveDesign->match()->over());
    press(F5);  // between two computers: nothing
    EXPECT_TRUE(liveDesign->match()->over());
    press(F2);
    EXPECT_EQ(liveDesign->matchNumber(), 2);
    EXPECT_EQ(stones(), 0);
    EXPECT_EQ(narrow(liveDesign->result(1)->text()), "");
    EXPECT_EQ(narrow(liveDesign->status()->text()), "Player 1 is now choosing....");
    for (int i = 0; i < 5000 && !liveDesign->match()->over(); ++i) frame(600);
    EXPECT_TRUE(liveDesign->match()->over());
    frame();  // the result shows from the frame after the last move
    EXPECT_EQ(cell(7, 8), 1) << "the first player opens where it always does";
    EXPECT_NE(narrow(liveDesign->result(1)->text()), "");
}

}  // namespace
