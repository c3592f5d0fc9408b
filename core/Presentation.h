#pragma once
/// @file
/// How the program presents itself: its window's and dialog's titles, its client size, its heads-up
/// panel and whether the framework's camera texts show. The window, the dialog, the HUD and viewing
/// read the presentation in use when they are made; a program sets it through its description.
#include <string>
#pragma GCC visibility push(default)

/// Where the heads-up panel stands and how big it is, in fractions of the client area, and whether its
/// translucent background picture is drawn. The HUD keeps the panel inside the client area.
struct HudPanel {
    float left = 0.72f;    ///< the left edge
    float top = 0.01f;     ///< the top edge
    float width = 0.27f;   ///< at least 0.2
    float height = 0.43f;  ///< at least 0.2
    /// Whether the panel's background picture (hudBackground.bmp) is drawn behind the texts.
    bool background = true;
};

/// The presentation; every default is the framework's own.
struct Presentation {
    /// Empty: "velmora (Controller - Z Axis Near to Far)".
    std::wstring windowTitle;
    /// Empty: "Configure velmora - Controller".
    std::wstring dialogTitle;
    /// The windowed client area's width in pixels; 0: 800.
    int clientWidth = 0;
    /// Its height; 0: 600.
    int clientHeight = 0;
    /// Whether viewing shows the current camera's position and heading in the heads-up display.
    bool cameraTexts = true;
    /// The heads-up panel.
    HudPanel panel;
};

/// The presentation the next window, dialog, HUD and viewing take (not owned; null: the defaults).
void usePresentation(const Presentation* presentation);
/// The presentation in use.
const Presentation& presentationInUse();
/// The width of a window's client area (and of its picture): the program's, or 800.
int windowedWidth();
/// The height of a window's client area: the program's, or 600.
int windowedHeight();

#pragma GCC visibility pop
