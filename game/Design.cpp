#include "game/Design.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "core/Error.h"
#include "core/iContext.h"
#include "game/BoardGeometry.h"
#include "game/BoardLabels.h"
#include "game/DesignText.h"
#include "game/GameRecord.h"
#include "game/P1.h"
#include "game/P2.h"
#include "game/PersonPlayer.h"
#include "game/ThreadedPlayer.h"
#include "hud/iText.h"
#include "platform/Clock.h"
#include "render/iLight.h"
#include "scene/Box.h"
#include "scene/Grid.h"
#include "scene/iCamera.h"

using designtext::setText;

namespace {

const Colour moverColour[2] = {Colour(0.9f, 0.0f, 0.1f, 1.0f), Colour(0.0f, 0.9f, 0.1f, 1.0f)};
// No pure white: white on the board would read as heads-up text there.
const Colour lastMoveColour(1.0f, 1.0f, 0.45f, 1.0f);
const Colour fiveColour(1.0f, 0.55f, 0.0f, 1.0f);
const Colour cursorColour(0.3f, 0.6f, 1.0f, 1.0f);
// Heights above the board of the rings: over a stone's top (0.5), or just over an empty square.
constexpr float onStone = 0.6f, onSquare = 0.1f;

// A stone of the mover's colour on (row, col), registered with the scene (which owns it).
iObject* placeStone(int row, int col, int mover) {
    iObject* box = CreateBox(-8, 0, -8, 8, 0.5f, 8, moverColour[mover]);
    const Vector at = squareCentre(row, col);
    box->translate(at.x, at.y, at.z);
    return box;
}

constexpr const wchar_t* TAKEN = L"Row %d, col %d is taken";
constexpr const wchar_t* OFF_BOARD = L"That is off the board";

}  // namespace

// The design's own two players.
static Seats defaultSeats() {
    Seats seats;
    return seats;
}

iDesign* CreateDesign(iContext* context) { return new Design(context); }

void Ring::show(int row, int col, Colour colour, float height) {
    Vector at = squareCentre(row, col);
    if (!shown()) {
        // The rim of the square, 1.5 wide, inside the stone's -8..8.
        const float rim[4][4] = {{-8, 6.5f, 8, 8}, {-8, -8, 8, -6.5f}, {-8, -6.5f, -6.5f, 6.5f}, {6.5f, -6.5f, 8, 6.5f}};
        for (int i = 0; i < 4; ++i) {
            sides[i] = CreateBox(rim[i][0], 0, rim[i][1], rim[i][2], 0.3f, rim[i][3], colour);
            sides[i]->translate(at.x, at.y + height, at.z);
        }
    } else if (row != row_ || col != col_) {
        Vector was = squareCentre(row_, col_);
        for (iObject* side : sides) side->translate(at.x - was.x, 0, at.z - was.z);
    }
    row_ = row;
    col_ = col;
}

void Ring::hide() {
    for (iObject*& side : sides) {
        if (side) side->Delete();
        side = nullptr;
    }
    row_ = col_ = -1;
}

// No default argument of the seats: clang 14 then leaves std::function's constructor uninstantiated.
Design::Design(iContext* context, SeedSource seed, int moveInterval)
    : Design(context, std::move(seed), moveInterval, defaultSeats()) {}

Design::Design(iContext* context, SeedSource seed, int moveInterval, Seats seats)
    : Design(context, std::move(seed), moveInterval, std::move(seats), MatchAdditions{}) {}

Design::Design(iContext* context, SeedSource seed, int moveInterval, Seats seats, MatchAdditions additions)
    : context(context), seed(std::move(seed)), moveInterval(moveInterval > 0 ? moveInterval : 0),
      seats(std::move(seats)), personInput(context), additions(std::move(additions)) {}

std::unique_ptr<Player> Design::makePlayer(int i, bool fromPosition, SeedSource matchSeed) {
    const Seat& seat = seats[i];
    if (seat.kind == Seat::person) {
        auto person = std::make_unique<PersonPlayer>(context);
        persons[i] = person.get();
        return person;
    }
    persons[i] = nullptr;
    if (seat.kind == Seat::computer && seat.make) return seat.make(context);
    if (fromPosition && seat.fromPosition) return seat.fromPosition(context);
    if (i == 0) return std::make_unique<P1>(context, std::move(matchSeed));
    return std::make_unique<P2>(context, std::move(matchSeed));
}

// The players of the next match; the classic ones seeded from the seed plus the matches before, so a
// seeded run stays the same run.
void Design::startMatch() {
    ++matchNumber_;
    SeedSource matchSeed = seed;
    if (matchNumber_ > 1) matchSeed = [source = seed, extra = matchNumber_ - 1] { return source() + extra; };
    const bool fromPosition = matchNumber_ == 1 && !additions.position.empty();
    match_.reset();  // a player still thinking finishes before the next ones are made
    std::unique_ptr<Player> first = makePlayer(0, fromPosition, matchSeed);
    std::unique_ptr<Player> second = makePlayer(1, fromPosition, matchSeed);
    match_ = std::make_unique<Match>(std::move(first), std::move(second));
    if (fromPosition) match_->startFrom(additions.position);
    seconds.assign(match_->moves().size(), -1.0);  // loaded moves: no time of their own
    announce = true;
}

void Design::initialize(int now) {
    context->setFloat(NEAR_CLIP, 1.0f);
    context->setFloat(FAR_CLIP, 2000.0f);
    context->setFloat(FIELD_OF_VIEW, 0.9f);

    const Colour white(1, 1, 1, 1);
    light = CreateDistantLight(white, white, white, true);
    light->rotatex(2.243993f);
    context->setVector(AMBIENT_LIGHT, Vector(0.2f, 0.2f, 0.2f));

    startMatch();

    statusText = CreateText(0, 0, 1, 0.1f, 0, nullptr);
    p1Label = CreateText(0, 0.2f, 1, 0.3f, 0, nullptr);
    p1Move = CreateText(0, 0.3f, 1, 0.4f, 0, nullptr);
    p2Label = CreateText(0, 0.5f, 1, 0.6f, 0, nullptr);
    p2Move = CreateText(0, 0.6f, 1, 0.7f, 0, nullptr);
    result1 = CreateText(0, 0.8f, 1, 0.9f, 0, nullptr);
    result2 = CreateText(0, 0.9f, 1, 1.0f, 0, nullptr);

    camera = CreateCamera(context);
    camera->translate(0, 300, 0);
    camera->setRadius(17.8f);
    camera->rotatex(1.570795f);

    iObject* grid = CreateGrid(-150, BOARD_LEVEL, 150, 16, Colour(0.1f, 0.1f, 0.1f, 1.0f));
    grid->translate(-60, 0, 0);
    showPosition();

    lastUpdate = now;
    lastMove = now;
}

void Design::update(int now) {
    lastUpdate = now;
    if (!match_) return;  // not initialized
    // A computer still thinking would hold the frame until it is done: the new match waits for it.
    if (personInput.pressedOnce(NEW_MATCH)) newMatchAsked = true;
    if (newMatchAsked && !stillThinking()) newMatch();
    if (personInput.pressedOnce(TAKE_BACK)) takeBack();
    if (announce) {
        showWhoseMove();
        announce = false;
    }
    if (match_->over()) {
        showResult();
        lastUpdate = now;
        return;
    }

    PersonPlayer* person = personToMove();
    if (person) {
        followPerson(*person);
    } else {
        // The last move stays on screen for the interval; the wait is not part of the next move's time.
        std::uint32_t shown = platform::millisecondsBetween(lastMove, now);
        if (shown < static_cast<std::uint32_t>(moveInterval)) return;
    }

    Turn turn = match_->play();
    if (turn.asked && !turn.answered && match_->over()) {
        showEnding();  // the player lost without a move (a brain's fault): the result lines say why
    }
    if (turn.answered) {
        // The search held this frame; the move took from the frame's start until now. A person's took
        // from the moment the last move was shown.
        std::uint32_t answered = ::now();
        std::uint32_t since = static_cast<std::uint32_t>(person ? lastMove : lastUpdate);
        double took = static_cast<double>(answered - since) / 1000.0;
        // A player thinking on a thread of its own timed itself; the frames meanwhile do not count.
        if (const auto* threaded = dynamic_cast<const ThreadedPlayer*>(match_->player(turn.player)))
            took = threaded->thinkingSeconds();
        if (turn.placed) {
            lastMove = static_cast<int>(answered);
            if (person && result1) result1->set(L"");  // a refusal shown before is answered now
            seconds.push_back(took);
            showMove(turn, took);
            notify();
        } else {
            showEnding();
        }
    }
    if (!personToMove() || match_->over()) cursorRing.hide();
    lastUpdate = now;
}

PersonPlayer* Design::personToMove() const {
    if (!match_ || match_->over()) return nullptr;
    return persons[match_->playerToMove() - 1];
}

void Design::offer(PersonPlayer& person, int row, int col) {
    if (match_->board().cells[cellOf(row, col)] != 0) {
        setText(result1, TAKEN, row, col);
        return;
    }
    person.choose(row, col);
}

void Design::followPerson(PersonPlayer& person) {
    const PersonInput::Request request = personInput.follow();
    if (request.kind == PersonInput::Request::CELL)
        offer(person, request.row, request.col);
    else if (request.kind == PersonInput::Request::OFF_BOARD)
        setText(result1, OFF_BOARD);

    const int cursorRow = personInput.cursorRow(), cursorCol = personInput.cursorCol();
    const bool stone = match_->board().cells[cellOf(cursorRow, cursorCol)] != 0;
    // Over a stone the ring sits higher: made again when that changes, else only moved.
    if (cursorRing.shown() && stone != cursorOnStone) cursorRing.hide();
    cursorOnStone = stone;
    cursorRing.show(cursorRow, cursorCol, cursorColour, stone ? onStone : onSquare);
}

// The five (or more) in a line through the last stone, when it made one.
void Design::markFive(const Turn& last) {
    const LineRun five = fiveThrough(match_->board().cells, last.row, last.col);
    if (five.length == 0) return;
    // Five of the line around the last stone, so the rings are those of a five.
    const Step along = LINE_STEPS[five.line][1];
    const int offset = std::clamp(five.before - 2, 0, five.length - 5);
    for (int i = 0; i < 5; ++i)
        fiveRings[i].show(five.firstRow + (offset + i) * along.row, five.firstCol + (offset + i) * along.col,
                          fiveColour, onStone);
}

void Design::showMove(const Turn& turn, double seconds) {
    int mover = turn.player - 1;
    stones.push_back(placeStone(turn.row, turn.col, mover));

    if (additions.ownTexts) {
        showMoveText(turn.player);
    } else {
        setText(mover == 0 ? p1Label : p2Label, L"Player %d's last move is", turn.player);
        setText(mover == 0 ? p1Move : p2Move, L"row: %d, col: %d, time: %.2lf s", turn.row, turn.col, seconds);
    }
    lastRing.show(turn.row, turn.col, lastMoveColour, onStone);
    if (match_->over()) {
        // Nobody chooses any more: the result lines say how it ended.
        if (statusText) statusText->set(L"");
        if (match_->outcome().kind == Outcome::WON) markFive(turn);
    } else {
        showWhoseMove();
    }
}

// The stones of the match as it starts (a loaded position), the marks and the texts; the coordinates
// when a person plays or a position was loaded.
void Design::showPosition() {
    const std::vector<int>& moves = match_->moves();
    for (std::size_t i = 0; i < moves.size(); ++i)
        stones.push_back(placeStone(rowOf(moves[i]), colOf(moves[i]), static_cast<int>(i % 2)));
    if (!moves.empty()) lastRing.show(rowOf(moves.back()), colOf(moves.back()), lastMoveColour, onStone);
    if (additions.ownTexts) {
        showMoveText(1);
        showMoveText(2);
    }
    const bool coordinates = additions.ownTexts && (persons[0] || persons[1] || !additions.position.empty());
    if (coordinates && !labels) labels = createBoardLabels();
}

void Design::notify() {
    if (additions.changed) additions.changed(*match_);
}

bool Design::stillThinking() const {
    for (int player = 1; player <= 2; ++player)
        if (const auto* threaded = dynamic_cast<const ThreadedPlayer*>(match_->player(player)))
            if (threaded->thinking() && !threaded->ready()) return true;
    return false;
}

// The board cleared and a new match begun with the same seats.
void Design::newMatch() {
    newMatchAsked = false;
    for (iObject* box : stones) box->Delete();
    stones.clear();
    lastRing.hide();
    cursorRing.hide();
    for (Ring& ring : fiveRings) ring.hide();
    for (iText* text : {p1Label, p1Move, p2Label, p2Move, result1, result2})
        if (text) text->set(L"");
    startMatch();
    showPosition();
    lastMove = lastUpdate;
    notify();
}

// In a game with a person: the person's last move and what the computer answered go; the board, the
// marks and the texts are those of the position before.
void Design::takeBack() {
    if (!persons[0] && !persons[1]) return;  // between two computers there is nothing to take back
    const std::vector<int>& moves = match_->moves();
    const bool computerThinking = !match_->over() && !personToMove();
    int count = 0;
    for (int i = static_cast<int>(moves.size()) - 1; i >= 0; --i) {
        ++count;
        if (persons[i % 2]) break;  // the person's move: the last to go
        if (i == 0) count = 0;      // no move of the person's to take back
    }
    if (computerThinking || count == 0) {
        setText(result1, computerThinking ? L"Take back after the computer's move" : L"Nothing to take back");
        return;
    }
    match_->takeBack(count);
    for (int i = 0; i < count; ++i) {
        stones.back()->Delete();
        stones.pop_back();
        seconds.pop_back();
    }
    for (Ring& ring : fiveRings) ring.hide();
    if (moves.empty())
        lastRing.hide();
    else
        lastRing.show(rowOf(moves.back()), colOf(moves.back()), lastMoveColour, onStone);
    for (iText* text : {result1, result2})
        if (text) text->set(L"");
    showMoveText(1);
    showMoveText(2);
    showWhoseMove();
    lastMove = lastUpdate;
    notify();
}
