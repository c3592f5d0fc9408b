#pragma once
// The real dialog area: each dialog is drawn with Dear ImGui in an SDL window of its own. While it is
// open the application's windows keep getting their messages.
#include "platform/Dialog.h"
#include "platform/sdl/SdlWindowing.h"

namespace platform {

class ImGuiDialogs : public Dialogs {
public:
    explicit ImGuiDialogs(SdlWindowing& windowing) : windowing(windowing) {}

    // -1 without video, when the dialog's window or GL context cannot be made, or while another
    // dialog is open.
    int run(const DialogTemplate& dialogTemplate, DialogProcedure procedure) override;

private:
    SdlWindowing& windowing;
    bool running = false;
};

}  // namespace platform
