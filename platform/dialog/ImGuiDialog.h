#pragma once
// The dialog backend (platform/Dialog.h): the configuration dialog drawn with Dear ImGui.
//
// In the browser (cmake/Web.cmake) the dialog draws on the application's canvas and context
// (web/WebCanvas), in its own size in the middle, with GLSL ES shaders, and leaves both to the
// application when it closes; while it is open it alone hears the page's keys and the mouse; its waits
// are naps that hand the page its turn; its font is the face the page bundles (web/WebDialogFont.cpp
// stands in for DialogFont.cpp, which asks fontconfig).
//
// One open dialog, on the desktop in an SDL window of its own with its own GL context. Controls
// sit where the template puts them: a horizontal dialog unit is a quarter, a vertical one an eighth, of
// the dialog font's average character cell.
#include <SDL.h>

#include <deque>
#include <string>

#include "platform/Dialog.h"

struct ImGuiContext;

namespace platform {

class ImGuiDialog : public Dialog {
public:
    ImGuiDialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure);
    ~ImGuiDialog() override;

    // The window, its GL context and the font are there.
    bool ready() const { return context != nullptr; }
    // Sends the opening to the procedure, then shows the dialog and takes the keyboard.
    void start();

    void setOpacity(std::uint8_t alpha) override;
    void messageBox(const wchar_t* text, const wchar_t* caption) override;

    // Every SDL event the program takes while the dialog is open; those of its window are its own.
    void take(const SDL_Event& event);
    // Acts on what the user did since the last call; false when nothing happened.
    bool handleInput();
    // Draws the dialog; what the user does with the mouse is acted on by the next handleInput.
    void draw();

private:
    // What a click or a choice in a dropped list asks for, applied after the frame that saw it.
    struct Action {
        enum Kind { focus, choose, press, cancel } kind;
        int id;
        int position = -1;
    };
    // `dropped` becomes the control's id when its list is dropped.
    void drawControl(const ControlTemplate& control, int& dropped);
    // True while the list is dropped.
    bool drawList(const ControlTemplate& control, float width, float droppedHeight);
    void key(const SDL_KeyboardEvent& event);
    // Lets go of the window and its GL context (ImGui's backends have already).
    void releaseWindow();
    float unitX(float units) const { return units * cellWidth / 4; }
    float unitY(float units) const { return units * cellHeight / 8; }

    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ImGuiContext* context = nullptr;
    float cellWidth = 6, cellHeight = 13;
    std::deque<SDL_KeyboardEvent> keys;
    std::deque<Action> actions;
    // The list dropped in the last frame, -1 when none is: Enter and Esc then close it rather than act
    // on the dialog.
    int droppedList = -1;
    bool closeDroppedList = false;
    // Mouse or window events reached ImGui since the last frame.
    bool changed = false;
};

}  // namespace platform
