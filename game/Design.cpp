#include "game/Design.h"

#include <cwchar>
#include <iterator>

#include "core/Error.h"
#include "core/iContext.h"
#include "hud/iText.h"
#include "platform/Clock.h"
#include "render/iLight.h"
#include "scene/Box.h"
#include "scene/Grid.h"
#include "scene/iCamera.h"

namespace {

const Colour moverColour[2] = {Colour(0.9f, 0.0f, 0.1f, 1.0f), Colour(0.0f, 0.9f, 0.1f, 1.0f)};

// Message texts hold 80 characters; longer results are cut.
template <typename... Args>
void setText(iText* text, const wchar_t* pattern, Args... args) {
    wchar_t buffer[81] = {};
    std::swprintf(buffer, std::size(buffer), pattern, args...);
    buffer[80] = L'\0';
    if (text) text->set(buffer);
}

}  // namespace

iDesign* CreateDesign(iContext* context) { return new Design(context); }

Design::Design(iContext* context, SeedSource seed, int moveInterval)
    : context(context), seed(std::move(seed)), moveInterval(moveInterval > 0 ? moveInterval : 0) {}

void Design::initialize(int now) {
    context->setFloat(NEAR_CLIP, 1.0f);
    context->setFloat(FAR_CLIP, 2000.0f);
    context->setFloat(FIELD_OF_VIEW, 0.9f);

    const Colour white(1, 1, 1, 1);
    light = CreateDistantLight(white, white, white, true);
    light->rotatex(2.243993f);
    context->setVector(AMBIENT_LIGHT, Vector(0.2f, 0.2f, 0.2f));

    match_ = std::make_unique<Match>(context, seed);
    announce = true;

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

    iObject* grid = CreateGrid(-150, -53, 150, 16, Colour(0.1f, 0.1f, 0.1f, 1.0f));
    grid->translate(-60, 0, 0);

    lastUpdate = now;
    lastMove = now;
}

void Design::update(int now) {
    lastUpdate = now;
    if (!match_) return;  // not initialized
    if (announce) {
        setText(statusText, L"Player %d is now choosing....", match_->playerToMove());
        announce = false;
    }
    if (match_->over()) {
        showResult();
        lastUpdate = now;
        return;
    }

    // The last move stays on screen for the interval; the wait is not part of the next move's time.
    std::uint32_t shown = platform::millisecondsBetween(lastMove, now);
    if (shown < static_cast<std::uint32_t>(moveInterval)) return;

    Turn turn = match_->play();
    if (turn.answered) {
        // The search held this frame; the move took from the frame's start until now.
        std::uint32_t answered = ::now();
        double seconds = static_cast<double>(answered - static_cast<std::uint32_t>(lastUpdate)) / 1000.0;
        if (turn.placed) {
            lastMove = static_cast<int>(answered);
            showMove(turn, seconds);
        } else {
            ResultTexts texts = resultTexts(match_->outcome());
            if (result1) result1->set(texts.first.c_str());
            if (result2) result2->set(texts.second.c_str());
        }
    }
    lastUpdate = now;
}

void Design::showMove(const Turn& turn, double seconds) {
    int mover = turn.player - 1;
    iObject* box = CreateBox(-8, 0, -8, 8, 0.5f, 8, moverColour[mover]);
    box->translate(static_cast<float>(turn.col * 20 - 200), -53, static_cast<float>(140 - turn.row * 20));

    setText(mover == 0 ? p1Label : p2Label, L"Player %d's last move is", turn.player);
    setText(mover == 0 ? p1Move : p2Move, L"row: %d, col: %d, time: %.2lf s", turn.row, turn.col, seconds);
    setText(statusText, L"Player %d is now choosing....", match_->playerToMove());
}

// Repeated every frame once the match is over; an illegal move keeps the texts written when it was made.
void Design::showResult() {
    Outcome outcome = match_->outcome();
    if (outcome.kind == Outcome::WON) {
        setText(result1, L"Player %d has won", outcome.winner);
    } else if (outcome.kind == Outcome::FULL) {
        if (result1) result1->set(L"Board is full.");
        if (result2) result2->set(L"Tied Game!");
    }
}
