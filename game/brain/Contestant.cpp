#include "game/brain/Contestant.h"

#include <algorithm>
#include <chrono>

#include "game/brain/BrainProcess.h"
#include "game/brain/Mover.h"
#include "game/brain/Session.h"

namespace brain {
namespace {

constexpr int START_TIMEOUT_MS = 5000;  // a brain loading its tables at start-up
constexpr int END_WAIT_MS = 300;
constexpr int SAFETY_MS = 50;

int msUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

class MoverContestant final : public Contestant {
public:
    MoverContestant(std::string name, std::unique_ptr<Mover> mover) : name_(std::move(name)), mover_(std::move(mover)) {}
    const std::string& name() const override { return name_; }
    bool newGame(int msPerMove, unsigned seed, std::string&) override {
        // Only the random player depends on its seed, and it is cheap to make: seeded by game, its
        // games are the same whichever games came before.
        if (name_ == "random") mover_ = makeMover(name_, seed);
        mover_->newGame();
        budget_ = std::max(1, msPerMove - std::max(SAFETY_MS / 2, msPerMove / 10));
        return true;
    }
    Reply move(const int cells[BOARD_CELLS], Side side, Cell lastMove, int timeoutMs) override {
        // The mover's own view of the colour board.
        int view[BOARD_CELLS];
        for (Cell cell = 0; cell < BOARD_CELLS; ++cell)
            view[cell] = cells[cell] == 0 ? 0 : cells[cell] == colourStone(side) ? OWN : OPPONENT;
        const auto start = std::chrono::steady_clock::now();
        Reply reply;
        reply.cell = mover_->choose(view, lastMove, budget_);
        reply.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (reply.ms > timeoutMs) reply.kind = Reply::TIMEOUT;
        return reply;
    }

private:
    std::string name_;
    std::unique_ptr<Mover> mover_;
    int budget_ = 1000;
};

// Lines a brain writes for the manager's log, never answers.
bool informational(const std::string& line) {
    for (const char* word : {"MESSAGE", "DEBUG", "UNKNOWN", "ERROR"})
        if (line.rfind(word, 0) == 0) return true;
    return line.empty();
}

class ProcessContestant final : public Contestant {
public:
    explicit ProcessContestant(std::string command) : command_(std::move(command)) {}
    const std::string& name() const override { return command_; }
    bool newGame(int msPerMove, unsigned, std::string& error) override {
        firstMove_ = true;
        if (!process_.start(command_)) {
            error = "cannot start";
            return false;
        }
        std::string line;
        process_.send("START " + std::to_string(BOARD_SIZE));
        // Its log lines are allowed before the OK, but an ERROR is its refusal.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
        BrainProcess::Read read;
        do read = process_.readLine(line, msUntil(deadline));
        while (read == BrainProcess::Read::LINE && (line.empty() || line.rfind("MESSAGE", 0) == 0 || line.rfind("DEBUG", 0) == 0));
        if (read != BrainProcess::Read::LINE || line.rfind("OK", 0) != 0) {
            error = read == BrainProcess::Read::LINE ? "no OK to START: '" + line.substr(0, QUOTE) + "'"
                    : read == BrainProcess::Read::TIMEOUT ? "no OK to START"
                    : read == BrainProcess::Read::TOO_LONG ? "no OK to START: " + tooLong()
                    : "no OK to START: the brain has gone, " + process_.howItWent();
            process_.kill();
            return false;
        }
        for (const std::string& info : {"INFO timeout_turn " + std::to_string(msPerMove), std::string("INFO timeout_match 0"),
                                        std::string("INFO max_memory 268435456"), std::string("INFO rule 0")})
            process_.send(info);
        return true;
    }
    Reply move(const int cells[BOARD_CELLS], Side side, Cell lastMove, int timeoutMs) override {
        Reply reply;
        // What it wrote since its last answer: log lines pass, anything else was never asked for.
        if (!drain(reply)) {
            process_.kill();
            return reply;
        }
        const auto start = std::chrono::steady_clock::now();
        bool sent = true;
        if (!firstMove_) {
            sent = process_.send("TURN " + cellText(lastMove));
        } else {
            bool empty = true;
            for (int cell = 0; cell < BOARD_CELLS; ++cell) empty = empty && cells[cell] == 0;
            if (empty) {
                sent = process_.send("BEGIN");
            } else {
                sent = process_.send("BOARD");
                for (int cell = 0; cell < BOARD_CELLS && sent; ++cell)
                    if (cells[cell] != 0)
                        sent = process_.send(cellText(cell) + "," + (cells[cell] == colourStone(side) ? "1" : "2"));
                sent = sent && process_.send("DONE");
            }
            firstMove_ = false;
        }
        std::string line;
        const BrainProcess::Read read = sent ? answer(line, timeoutMs) : BrainProcess::Read::CLOSED;
        reply.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (read != BrainProcess::Read::LINE) {
            if (read == BrainProcess::Read::CLOSED) {
                reply.kind = Reply::CRASH;
                if (!sent) process_.readLine(line, 0);  // learns how it went
                reply.detail = "the brain has gone" + (process_.howItWent().empty() ? "" : ", " + process_.howItWent());
            } else if (read == BrainProcess::Read::TOO_LONG) {
                reply.kind = Reply::PROTOCOL;
                reply.detail = tooLong();
            } else if (chatter_ > MAX_CHATTER) {
                reply.kind = Reply::PROTOCOL;
                reply.detail = "more than " + std::to_string(MAX_CHATTER) + " bytes of log lines for one move";
            } else {
                reply.kind = Reply::TIMEOUT;
                reply.detail = "no answer";
            }
            process_.kill();
            return reply;
        }
        std::vector<int> n;
        if (!parseNumbers(line, n) || n.size() != 2) {
            reply.kind = Reply::GARBAGE;
            reply.detail = line.substr(0, QUOTE);
            return reply;
        }
        reply.cell = onBoard(n[1], n[0]) ? cellOf(n[1], n[0]) : NO_CELL;
        reply.detail = line;
        return reply;
    }
    void endGame() override { process_.end(END_WAIT_MS); }

private:
    static constexpr std::size_t QUOTE = 80;             // of a line that is no answer
    static constexpr std::size_t MAX_CHATTER = 1 << 20;  // bytes of log lines a move may bring

    static std::string tooLong() { return "a line longer than " + std::to_string(BrainProcess::MAX_LINE) + " bytes"; }

    // The next line that is not for the log; TIMEOUT also when the log lines grow past MAX_CHATTER.
    BrainProcess::Read answer(std::string& line, int timeoutMs) {
        chatter_ = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            const BrainProcess::Read read = process_.readLine(line, msUntil(deadline));
            if (read != BrainProcess::Read::LINE || !informational(line)) return read;
            chatter_ += line.size() + 1;
            if (chatter_ > MAX_CHATTER) return BrainProcess::Read::TIMEOUT;
        }
    }

    // False, with the fault in reply, when the brain wrote an answer nobody asked for.
    bool drain(Reply& reply) {
        std::string line;
        std::size_t chatter = 0;
        while (true) {
            const BrainProcess::Read read = process_.readLine(line, 0);
            if (read == BrainProcess::Read::TIMEOUT || read == BrainProcess::Read::CLOSED) return true;
            if (read == BrainProcess::Read::TOO_LONG) reply.detail = tooLong();
            else if (!informational(line)) reply.detail = "unrequested '" + line.substr(0, QUOTE) + "'";
            else if ((chatter += line.size() + 1) > MAX_CHATTER)
                reply.detail = "more than " + std::to_string(MAX_CHATTER) + " bytes of log lines between moves";
            else continue;
            reply.kind = Reply::PROTOCOL;
            return false;
        }
    }

    std::string command_;
    BrainProcess process_;
    bool firstMove_ = true;
    std::size_t chatter_ = 0;
};

}  // namespace

std::string cellText(int cell) {
    return std::to_string(colOf(cell)) + "," + std::to_string(rowOf(cell));
}

std::unique_ptr<Contestant> makeContestant(const std::string& kindOrCommand, unsigned seed) {
    if (std::unique_ptr<Mover> mover = makeMover(kindOrCommand, seed))
        return std::make_unique<MoverContestant>(kindOrCommand, std::move(mover));
    return std::make_unique<ProcessContestant>(kindOrCommand);
}

}  // namespace brain
