// The three built-in movers: the design's search, the strong engine and a random one.
#include <algorithm>
#include <random>

#include "game/NearestCell.h"
#include "game/Random.h"
#include "game/Search.h"
#include "game/Zobrist.h"
#include "game/brain/Mover.h"
#include "game/strong/Searcher.h"

namespace brain {
namespace {

static_assert(MAX_BOARD_SIZE <= strong::MAX_SIZE);

// The sizes the brain's own movers play, or why not.
std::string sizeProblem(int size) {
    if (size < MIN_BOARD_SIZE || size > MAX_BOARD_SIZE)
        return "boards from " + std::to_string(MIN_BOARD_SIZE) + " to " + std::to_string(MAX_BOARD_SIZE) + " are played";
    return "";
}

// The design's player from any position: its fixed opening on an empty board, else its four-ply
// search on the position as given (own stones -1). Its search has no clock: the budget is not used.
class ClassicMover final : public Mover {
public:
    ClassicMover() {
        seedRandom(KEY_SEED);
        fillKeys(keys_);
    }
    std::string setGame(int size, bool exactFive) override {
        return size == BOARD_SIZE && !exactFive ? "" : "the classic level plays only freestyle on 15 x 15";
    }
    int choose(const int cells[], int lastOpponent, int) override {
        int stones = 0, view[BOARD_CELLS];
        for (int cell = 0; cell < BOARD_CELLS; ++cell) {
            // The design's signed board, this mover as its second side.
            view[cell] = cells[cell] == OWN        ? signedStone(Side::SECOND)
                         : cells[cell] == OPPONENT ? signedStone(Side::FIRST)
                                                   : 0;
            stones += cells[cell] != 0;
        }
        if (stones == 0) return OPENING;
        if (stones == BOARD_CELLS) return -1;
        const int lastRow = lastOpponent >= 0 ? rowOf(lastOpponent) : -1;
        const int lastCol = lastOpponent >= 0 ? colOf(lastOpponent) : -1;
        int ownRow = -1, ownCol = -1, hash = hashCells(view, keys_), count = stones;
        int row = -1, col = -1;
        const Search search(view, -1, DEPTH_LIMIT, lastRow, lastCol, ownRow, ownCol, hash, keys_, count);
        if (search.rootChildren().empty()) return nearestTouchingCell(cells);  // nothing of its own to build on yet
        search.bestMove(row, col, ownRow, ownCol, hash, count);
        if (!onBoard(row, col) || cells[cellOf(row, col)] != 0) return nearestTouchingCell(cells);
        return cellOf(row, col);
    }

private:
    static constexpr std::uint32_t KEY_SEED = 1;
    static constexpr Cell OPENING = cellOf(7, 8);  // where the first player of the design opens
    static constexpr int DEPTH_LIMIT = 5;
    KeyTable keys_ = {};
};

class StrongMover final : public Mover {
public:
    // The table is made here, not while a move's clock runs.
    StrongMover() : searcher_(std::make_unique<strong::Searcher>(TABLE_MEGABYTES)) {}
    void newGame() override { searcher_->clear(); }
    std::string setGame(int size, bool exactFive) override {
        const std::string problem = sizeProblem(size);
        if (!problem.empty()) return problem;
        if (size != position_.size() || exactFive != position_.exactFive()) {
            position_.reset(size, exactFive);
            searcher_->clear();  // what it learnt holds for another game
        }
        return "";
    }
    void limitMemory(std::int64_t bytes) override {
        // A quarter of what we may use for the table, the rest for everything else.
        const int megabytes = bytes > 0 ? static_cast<int>(std::min<std::int64_t>(bytes / 4 >> 20, TABLE_MEGABYTES))
                                        : TABLE_MEGABYTES;
        if (std::max(1, megabytes) != megabytes_) {
            megabytes_ = std::max(1, megabytes);
            searcher_ = std::make_unique<strong::Searcher>(megabytes_);
        }
    }
    int choose(const int cells[], int, int budgetMs) override {
        position_.clear();
        for (int cell = 0; cell < position_.cells(); ++cell)
            if (cells[cell] != 0) position_.put(cell, cells[cell]);
        position_.setToMove(OWN);
        return searcher_->choose(position_, strong::Limits{budgetMs}).cell;
    }

private:
    static constexpr int TABLE_MEGABYTES = 32;
    int megabytes_ = TABLE_MEGABYTES;
    std::unique_ptr<strong::Searcher> searcher_;
    strong::Position position_;
};

// Any empty cell next to a stone (the centre on an empty board), uniformly.
class RandomMover final : public Mover {
public:
    explicit RandomMover(std::uint32_t seed) : generator_(seed) {}
    std::string setGame(int size, bool) override {
        const std::string problem = sizeProblem(size);
        if (problem.empty()) size_ = size;
        return problem;
    }
    int choose(const int cells[], int, int) override {
        int choices[MAX_BOARD_SIZE * MAX_BOARD_SIZE], n = 0;
        for (int cell = 0; cell < size_ * size_; ++cell)
            if (cells[cell] == 0 && touchesStone(cells, size_, cell / size_, cell % size_)) choices[n++] = cell;
        if (n == 0) return nearestTouchingCell(cells, size_);
        return choices[std::uniform_int_distribution<int>(0, n - 1)(generator_)];
    }

private:
    std::mt19937 generator_;
    int size_ = BOARD_SIZE;
};

}  // namespace

std::unique_ptr<Mover> makeMover(const std::string& kind, std::uint32_t seed) {
    if (kind == "classic") return std::make_unique<ClassicMover>();
    if (kind == "strong") return std::make_unique<StrongMover>();
    if (kind == "random") return std::make_unique<RandomMover>(seed);
    return nullptr;
}

}  // namespace brain
