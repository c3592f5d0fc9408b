#pragma once
// Headless dialogs for tests: a scripted user acts on the open dialog, and every run keeps a record of
// what the dialog showed when it opened and when it closed, and of its message boxes.
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace platform {

// What one control showed.
struct ShownControl {
    int id = -1;
    bool enabled = true;
    bool checked = false;
    std::vector<std::wstring> entries;
    std::vector<int> data;
    int selection = -1;
    // The selected entry's text; empty when nothing is selected.
    std::wstring selected() const { return selection >= 0 ? entries[selection] : std::wstring(); }
};

struct ShownDialog {
    std::vector<ShownControl> controls;
    int focus = -1;
    // The control of that id; a test asking for one the dialog does not have fails loudly.
    const ShownControl& operator[](int id) const;
};

class NullDialog : public Dialog {
public:
    struct Box {
        std::wstring text, caption;
    };

    NullDialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure) : Dialog(dialogTemplate, procedure) {}
    void messageBox(const wchar_t* text, const wchar_t* caption) override {
        if (whileBoxShows) whileBoxShows(text);
        boxes.push_back({text, caption});
    }

    // The user picks the entry showing `text` in a list; false when there is none (or it is disabled).
    bool chooseText(int id, const wchar_t* text) { return choose(id, find(id, text)); }
    ShownDialog shown() const;

    std::vector<Box> boxes;
    // Runs while a box is shown, before the user closes it.
    std::function<void(const wchar_t* text)> whileBoxShows;

private:
    using Dialog::open;
    friend class NullDialogs;
};

class NullDialogs : public Dialogs {
public:
    struct Run {
        std::wstring caption;
        ShownDialog opened, closed;
        std::vector<NullDialog::Box> boxes;
        std::uint8_t opacity = 255;
        int code = -1;
        // The script left the dialog open, and the test closed it as a user closes its window.
        bool leftOpen = false;
    };

    // Acts once the dialog is open; without one the user presses Enter.
    std::function<void(NullDialog&)> user;
    // Runs while a box of the dialog is shown, before the user closes it.
    std::function<void(const wchar_t* text)> whileBoxShows;
    // Injected fault: no dialog can be shown.
    bool failRun = false;
    std::vector<Run> runs;

    int run(const DialogTemplate& dialogTemplate, DialogProcedure procedure) override;
};

}  // namespace platform
