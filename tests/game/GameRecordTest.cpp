// Game records: SGF of five in a row written and read back, positions that cannot arise refused with
// what is wrong, and files written whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameRecord.h"
#include "game/Match.h"
#include "support/ScratchDirectory.h"

namespace {

int cell(int row, int col) { return row * BOARD_SIZE + col; }

TEST(GameRecord, WritesSgfThatReadsBackTheSameGame) {
    const GameRecord game{{cell(7, 7), cell(6, 7), cell(0, 14), cell(14, 0)}, "human", "brain:a]b\\c", "B+"};
    const std::string text = sgfText(game);
    EXPECT_EQ(text, "(;GM[4]FF[4]SZ[15]PB[human]PW[brain:a\\]b\\\\c]RE[B+];B[hh];W[hg];B[oa];W[ao])\n");
    GameRecord read;
    std::string error;
    ASSERT_TRUE(readSgf(text, read, error)) << error;
    EXPECT_EQ(read.moves, game.moves);
    EXPECT_EQ(read.first, game.first);
    EXPECT_EQ(read.second, game.second);
    EXPECT_EQ(read.result, "B+");
}

// What other tools write: blanks and line ends anywhere, other properties, comments with brackets,
// side variations (the main line is the first), an empty game.
TEST(GameRecord, ReadsTheMainLineOfOtherToolsGames) {
    struct Case {
        const char* text;
        std::vector<int> moves;
    };
    const Case cases[] = {
        {"(;GM[4]SZ[15]\n ;B[hh]\n;W[ig] C[a comment [with\\] \\] brackets])", {cell(7, 7), cell(6, 8)}},
        {"  (;FF[4]GM[4]SZ[15:15]AP[other:1.0];B[hh](;W[ii];B[jj])(;W[aa]))", {cell(7, 7), cell(8, 8), cell(9, 9)}},
        {"(;GM[4])", {}},
        {"(;B[aa];W[ab];B[ba])", {0, 15, 1}},
    };
    for (const Case& c : cases) {
        GameRecord read;
        std::string error;
        EXPECT_TRUE(readSgf(c.text, read, error)) << c.text << ": " << error;
        EXPECT_EQ(read.moves, c.moves) << c.text;
    }
}

TEST(GameRecord, RefusesWhatIsNoGameOfOursAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"", "no SGF game: it starts with '(' and ';'"},
        {"garbage", "no SGF game: it starts with '(' and ';'"},
        {"(;GM[1]SZ[19];B[dd])", "GM[1] is not a five-in-a-row game (GM[4])"},
        {"(;GM[4]SZ[19];B[dd])", "the board is 19 wide; only 15 x 15 is played here"},
        {"(;GM[4];B[hh];W[hh])", "move 2: h8 is taken"},
        {"(;GM[4];W[hh])", "move 1: W plays, but it is B's turn"},
        {"(;GM[4];B[hh];B[ii])", "move 2: B plays, but it is W's turn"},
        {"(;GM[4];B[pp])", "move 1: 'pp' is no cell of the board"},
        {"(;GM[4];B[])", "move 1: '' is no cell of the board"},
        {"(;GM[4];B[aa];W[ba];B[ab];W[bb];B[ac];W[bc];B[ad];W[bd];B[ae];W[be])",
         "move 10: b11 comes after the game was won"},
        {"(;GM[4]AB[aa][bb])", "stones set up with AB are not read, only moves"},
        {"(;GM[4];B[hh]", "the game ends early (no closing ')')"},
        {"(;GM[4];B[hh", "a value of B is not closed with ']'"},
        {"(;GM[4];B)", "property B has no value"},
        {"()", "the game has no node"},
        {"(;GM[4];B[hh]x)", "unexpected 'x' at byte 14"},
    };
    for (const Case& c : cases) {
        GameRecord read{{1, 2}, "kept", "", ""};
        std::string error;
        EXPECT_FALSE(readSgf(c.text, read, error)) << c.text;
        EXPECT_EQ(error, c.why) << c.text;
        EXPECT_EQ(read.first, "kept") << "a refused text leaves the record as it was: " << c.text;
    }
}

TEST(GameRecord, CellsAreNamedAsTheFieldWritesThem) {
    EXPECT_EQ(cellName(7, 7), "h8");
    EXPECT_EQ(cellName(0, 0), "a15");
    EXPECT_EQ(cellName(14, 14), "o1");
    EXPECT_EQ(cellName(15, 0), "?");
}

class GameRecordFiles : public ::testing::Test {
protected:
    testsupport::ScratchDirectory scratch;
};

TEST_F(GameRecordFiles, ASavedGameLoadsAndNothingElseIsLeftBeside) {
    const GameRecord game{{cell(7, 7), cell(7, 8)}, "a", "b", ""};
    std::string error;
    ASSERT_TRUE(saveRecord("game.sgf", game, error)) << error;
    ASSERT_TRUE(saveRecord("game.sgf", GameRecord{{cell(1, 1)}, "", "", ""}, error)) << error;  // replaced whole
    GameRecord read;
    ASSERT_TRUE(loadRecord("game.sgf", read, error)) << error;
    EXPECT_EQ(read.moves, std::vector<int>{cell(1, 1)});
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
    EXPECT_EQ(files, 1) << "no temporary file stays";
    EXPECT_EQ(std::filesystem::status("game.sgf").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);
}

TEST_F(GameRecordFiles, FilesThatCannotBeReadOrWrittenSaySo) {
    GameRecord read;
    std::string error;
    EXPECT_FALSE(loadRecord("missing.sgf", read, error));
    EXPECT_EQ(error, "missing.sgf: No such file or directory");

    std::ofstream("bad.sgf") << "(;GM[4];B[hh];W[hh])";
    EXPECT_FALSE(loadRecord("bad.sgf", read, error));
    EXPECT_EQ(error, "bad.sgf: move 2: h8 is taken");

    // A huge file is no record, however it starts.
    {
        std::ofstream big("big.sgf");
        big << "(;GM[4]C[" << std::string(2 << 20, 'x') << "])";
    }
    EXPECT_FALSE(loadRecord("big.sgf", read, error));
    EXPECT_EQ(error, "big.sgf: more than a megabyte, no game record");

    EXPECT_FALSE(saveRecord("no-such-folder/game.sgf", GameRecord{}, error));
    EXPECT_EQ(error, "no-such-folder/game.sgf: No such file or directory");
}

// Answers from a list; nothing once it is used up.
class ListPlayer : public Player {
public:
    explicit ListPlayer(std::vector<int> cells) : Player(nullptr), cells_(std::move(cells)) {}
    bool move(int& row, int& col, int[], int, int) override {
        if (next_ >= cells_.size()) return false;
        row = cells_[next_] / BOARD_SIZE;
        col = cells_[next_++] % BOARD_SIZE;
        return true;
    }

private:
    std::vector<int> cells_;
    std::size_t next_ = 0;
};

TEST(GameRecord, AMatchIsRecordedWithItsResult) {
    Match match(std::make_unique<ListPlayer>(std::vector<int>{0, 1, 2, 3, 4}),
                std::make_unique<ListPlayer>(std::vector<int>{15, 16, 17, 18}));
    EXPECT_EQ(matchRecord(match, "x", "y").result, "");
    while (!match.over()) match.play();
    const GameRecord record = matchRecord(match, "x", "y");
    EXPECT_EQ(record.moves.size(), 9u);
    EXPECT_EQ(record.result, "B+");
    EXPECT_EQ(record.first, "x");
}

}  // namespace
