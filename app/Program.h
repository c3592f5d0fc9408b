#pragma once
/// @file
/// What a program is, how one run of it goes and the engine switches it sets. A value: a main fills one
/// in and hands it to runProgram (app/Run.h); tests hand one to ProgramInstall on the headless platform.
/// A design's own settings (a seed, a pace) belong to the design's factory, not here.
#include <functional>
#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/Presentation.h"
#pragma GCC visibility push(default)

class iContext;
class iDesign;

/// Whether the configuration dialog asks first, or its defaults are taken without showing it.
enum class DialogPolicy { shown, defaults };

/// Who the program is on the screen. Empty texts and zero sizes: the framework's own.
struct ProgramIdentity {
    /// The window's title; empty: "velmora (Controller - Z Axis Near to Far)".
    std::wstring windowTitle;
    /// The configuration dialog's caption; empty: "Configure velmora - Controller".
    std::wstring dialogTitle;
    /// The width of the window's client area in pixels; 0: 800.
    int clientWidth = 0;
    /// Its height; 0: 600.
    int clientHeight = 0;
};

/// What the framework itself puts on the screen.
struct ProgramScreen {
    /// Whether the current camera's position and heading show in the heads-up display.
    bool cameraTexts = true;
    /// Where the heads-up panel stands, how big it is, and whether its background is drawn.
    HudPanel panel;
};

/// How one run goes.
struct RunOptions {
    /// Whether the configuration dialog asks first.
    DialogPolicy dialog = DialogPolicy::shown;
    /// When set: no window and no dialog; the program runs offscreen on the dialog's defaults, writes
    /// the picture on screen to this file as PNG once it is ready, and ends.
    std::string screenshot;
    /// When the picture is ready; unset: after screenshotFrames frames.
    std::function<bool(iDesign&)> pictureReady;
    /// The frames run before the picture is taken when pictureReady is unset.
    int screenshotFrames = 30;
};

/// How the engine draws.
struct EngineSwitches {
    /// Draw every frame, even one in which nothing that shows has changed.
    bool drawEveryFrame = false;
    /// Draw the whole picture every drawn frame, even one after which only some objects moved.
    bool wholePictures = false;
};

/// A program: what it is (identity, design, actions), how it runs and how the engine draws it.
struct Program {
    /// Its titles and client size.
    ProgramIdentity identity;
    /// Makes the program's design when the engine asks for it. Unset: the components' own
    /// (CreateDesign, the match, unless a test installs another).
    std::function<iDesign*(iContext*)> design;
    /// The actions the dialog lists and actionPressed answers (names and default keys, at most
    /// MAX_ACTIONS); empty: the 38 default actions.
    ActionTable actions;
    /// What the framework itself shows of it.
    ProgramScreen screen;
    /// Folders holding a resources/ of the program's own, searched after the working directory's and
    /// the executable's and before the framework's installed ones (a folder others can write to is
    /// passed over).
    std::vector<std::string> resourceFolders;

    /// How one run goes.
    RunOptions run;
    /// How the engine draws.
    EngineSwitches engine;
};

#pragma GCC visibility pop
