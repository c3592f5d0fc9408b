#pragma once
// The application's own part of the engine: a grid seen from above, one distant light, one camera and
// seven heads-up texts, and one match between the two computer players: one move per frame, or paced so
// a person can follow it (each move stays on screen a set time before the next is asked for).
#include <memory>

#include "game/Match.h"
#include "game/iDesign.h"

class iCamera;
class iLight;
class iText;

class Design final : public iDesign {
public:
    // moveInterval: milliseconds from one move to the next; 0 asks for a move every frame.
    explicit Design(iContext* context, SeedSource seed = calendarSeconds, int moveInterval = 0);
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

private:
    ~Design() = default;
    void showResult();
    void showMove(const Turn& turn, double seconds);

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
};

// CreateDesign makes the design seeded from calendar time, one move per frame; a program that wants
// another seed or pace makes its Design with them (programs/velmora).
