#pragma once
// The application's own part of the engine: a grid seen from above, one distant light, one camera and
// seven heads-up texts, and one match between the two computer players: one move per frame, or paced so
// a person can follow it (each move stays on screen a set time before the next is asked for). A program
// may seat other players (a person, the strong engine, a brain) and add to the match (MatchAdditions);
// anyone may start a new match (F2), and a person may take a move back (F5).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Match.h"
#include "game/PersonInput.h"
#include "game/iDesign.h"
#include "math/Colour.h"

class iCamera;
class iLight;
class iObject;
class iText;
class PersonPlayer;

// Who plays one side of the match.
struct Seat {
    // classic: the design's own player; person: someone at the window; computer: `make`'s player.
    enum Kind { classic, person, computer } kind = classic;
    std::function<std::unique_ptr<Player>(iContext*)> make;
    // For a classic seat, the player when the match starts from stones already on the board (the
    // design's own players open on a fixed cell); unset: the design's own.
    std::function<std::unique_ptr<Player>(iContext*)> fromPosition;
    // Who sits there, in the panel at the start of a match when the program's own texts are on.
    std::wstring title;
};
using Seats = std::array<Seat, 2>;

// What a program adds to the design's match. Left as it is, the match is the design's.
struct MatchAdditions {
    // The program's own texts: whose move in a person's words, who plays in the panel at the start,
    // times to the millisecond and the field's name of each cell.
    bool ownTexts = false;
    // The first match starts from these cells, in the order played (a game record).
    std::vector<int> position;
    // Called after every move, take back and new match (the game record is saved there).
    std::function<void(const Match&)> changed;
};

// A ring on the rim of a square, under which the centre keeps its colour: the mark of the last move,
// of the winning five and of the cell a person is about to play.
class Ring {
public:
    Ring() = default;
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;
    ~Ring() = default;  // the scene owns the boxes
    // Shows the ring on (row, col), made the first time; moved there afterwards.
    void show(int row, int col, Colour colour, float height);
    void hide();
    bool shown() const { return sides[0] != nullptr; }
    int row() const { return row_; }
    int col() const { return col_; }

private:
    iObject* sides[4] = {};
    int row_ = -1, col_ = -1;
};

class Design final : public iDesign {
public:
    // moveInterval: milliseconds from one move to the next; 0 asks for a move every frame.
    // seats: who plays first and second; by default the design's own two players.
    explicit Design(iContext* context, SeedSource seed = calendarSeconds, int moveInterval = 0);
    Design(iContext* context, SeedSource seed, int moveInterval, Seats seats);
    Design(iContext* context, SeedSource seed, int moveInterval, Seats seats, MatchAdditions additions);
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

    void initialize(int now) override;
    void reset(int now) override { lastUpdate = now; }
    void restore(int now) override { lastUpdate = now; }
    void update(int now) override;
    void Delete() override { delete this; }

    // What the match shows, for tests and tools.
    const Match* match() const { return match_.get(); }
    const iText* status() const { return statusText; }
    const iText* label(int player) const { return player == 1 ? p1Label : p2Label; }
    const iText* moveText(int player) const { return player == 1 ? p1Move : p2Move; }
    const iText* result(int line) const { return line == 1 ? result1 : result2; }
    // The cell a person would play now (highlighted while it is their turn), and the marks.
    const Ring& cursor() const { return cursorRing; }
    const Ring& lastMoveMark() const { return lastRing; }
    const Ring* winningMarks() const { return fiveRings; }
    // Matches begun since initialize (1 for the first); whether the board's coordinates show.
    int matchNumber() const { return matchNumber_; }
    bool coordinatesShown() const { return labels != nullptr; }

private:
    ~Design() = default;
    void showResult();
    void showEnding();
    void showMove(const Turn& turn, double seconds);
    PersonPlayer* personToMove() const;
    // The person's pointer and keys this frame: the cursor follows them, a cell asked for goes to the
    // player, or the person is told why not.
    void followPerson(PersonPlayer& person);
    void offer(PersonPlayer& person, int row, int col);
    void markFive(const Turn& last);
    // A new match with the same seats; the first one from the settings' position.
    void startMatch();
    void newMatch();
    bool stillThinking() const;
    void takeBack();
    void showWhoseMove();
    void showMoveText(int player);
    void showPosition();
    void notify();
    std::unique_ptr<Player> makePlayer(int seat, bool fromPosition, SeedSource seed);

    iContext* context;
    SeedSource seed;
    iLight* light = nullptr;    // owned by the lighting coordinator
    iCamera* camera = nullptr;  // owned by the viewing coordinator
    int lastUpdate = 0;
    int moveInterval;
    int lastMove = 0;  // when the last move was shown (or the scene built)
    std::unique_ptr<Match> match_;  // board, players, whose turn, illegal move
    bool announce = false;
    iText* statusText = nullptr;  // texts are owned by the heads-up display
    iText* p1Label = nullptr;
    iText* p2Label = nullptr;
    iText* p1Move = nullptr;
    iText* p2Move = nullptr;
    iText* result1 = nullptr;
    iText* result2 = nullptr;

    Seats seats;
    PersonPlayer* persons[2] = {};  // owned by the match
    PersonInput personInput;
    Ring cursorRing, lastRing, fiveRings[5];
    bool cursorOnStone = false;

    MatchAdditions additions;
    int matchNumber_ = 0;
    bool newMatchAsked = false;  // F2 while a computer thinks: as soon as it is done
    std::vector<iObject*> stones;  // the boxes, in the order of the moves (owned by the scene)
    std::vector<double> seconds;   // the time each move took
    iObject* labels = nullptr;     // the coordinates around the board, when shown
};

// CreateDesign makes the design seeded from calendar time, one move per frame; a program that wants
// another seed or pace makes its Design with them (programs/velmora).
