#pragma once
// What a program is: its design, its actions and how it runs. A value: a main fills one in and hands it
// to runProgram (app/Run.h); tests hand one to ProgramInstall on the headless platform.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Actions.h"

class iContext;
class iDesign;

// Whether the configuration dialog asks first, or its defaults are taken without showing it (F1 shows
// it either way).
enum class DialogPolicy { shown, defaults };

struct Program {
    // Makes the program's design when the engine asks for it; given the context and this description.
    // Unset: the components' own (CreateDesign, the match, unless a test installs another).
    std::function<iDesign*(iContext*, const Program&)> design;
    // The actions the dialog lists and actionPressed answers (names and default keys, at most
    // MAX_ACTIONS); empty: the 38 default actions.
    ActionTable actions;
    // Stands in for the calendar time a design seeds itself from; none: the clock.
    std::optional<std::int64_t> seed;
    // Milliseconds from one step of the design to the next (the match's moves); 0: every frame.
    int moveInterval = 0;
    // Draw every frame, even one in which nothing that shows has changed.
    bool drawEveryFrame = false;
    // Draw the whole picture every drawn frame, even one after which only some objects moved.
    bool wholePictures = false;
    DialogPolicy dialog = DialogPolicy::shown;

    // When set: no window and no dialog; the program runs offscreen on the dialog's defaults, writes the
    // picture on screen to this file as PNG once it is ready, and ends.
    std::string screenshot;
    // When the picture is ready; unset: after screenshotFrames frames.
    std::function<bool(iDesign&)> pictureReady;
    int screenshotFrames = 30;
};
