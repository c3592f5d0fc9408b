#pragma once
// Modal dialogs built from a template: labels, drop-down lists whose entries carry a text and an integer,
// check boxes and push buttons, each placed in dialog units. The system's dialog procedure receives the
// opening and what the user does with a control; it reads and changes the controls through the open
// dialog and ends it with a code.
//
// The control state (entries, selection, enabled, ticked, focus) and the keyboard rules every backend
// shares live here; a backend shows the dialog and turns its user's doings into the calls below.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class ControlKind { label, dropDownList, checkBox, pushButton, defaultButton };

struct ControlTemplate {
    int id = -1;  // -1: a label nobody addresses
    ControlKind kind = ControlKind::label;
    const wchar_t* text = L"";
    int x = 0, y = 0, width = 0, height = 0;  // dialog units; a list's height includes its dropped part
    bool disabled = false;
};

struct DialogTemplate {
    const wchar_t* caption = L"";
    const wchar_t* font = L"";
    int fontPoints = 8;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    std::span<const ControlTemplate> controls;
};

// The id a dialog's cancel command carries, whether or not it has a button of that id: Esc and
// closing the dialog send it.
constexpr int cancelId = 2;

enum class Notification {
    setFocus,         // a list received the keyboard focus
    selectionChange,  // the user changed a list's selection
    clicked,          // a button was pressed or a check box ticked or cleared
};

class Dialog;

enum class DialogMessage { initialize, command };
// Receives the opening (initialize) and every command (a control's id and notification). Returns
// whether it handled the message; the dialogs themselves do not depend on the answer.
using DialogProcedure = bool (*)(Dialog& dialog, DialogMessage message, int id, Notification notification);

// An open dialog. Controls are addressed by id; list entries by position from 0. Unknown ids and
// positions are refused (-1, false or an empty text), as a dialog refuses a message to a control it
// does not have.
class Dialog {
public:
    Dialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog() = default;

    // Lists.
    void clear(int id);
    // Appends; the new entry's position, -1 when refused.
    int add(int id, const wchar_t* text, int data);
    // The first entry whose text equals `text` exactly; -1 when none does.
    int find(int id, const wchar_t* text) const;
    // -1 selects nothing.
    bool select(int id, int position);
    // -1 when nothing is selected.
    int selection(int id) const;
    int count(int id) const;
    std::wstring text(int id, int position) const;
    // -1 for a position that does not exist (as a dialog answers "no such entry").
    int data(int id, int position) const;
    bool setData(int id, int position, int data);

    void enable(int id, bool on);
    bool enabled(int id) const;
    // Check boxes.
    void check(int id, bool on);
    bool checked(int id) const;

    // 255 opaque.
    virtual void setOpacity(std::uint8_t alpha) { shownOpacity = alpha; }
    std::uint8_t opacity() const { return shownOpacity; }
    // The dialog closes once the procedure returns; run() gives the code.
    void end(int code);
    bool ended() const { return hasEnded; }
    int code() const { return endCode; }
    // A box with an OK button over the dialog; returns once it is closed.
    virtual void messageBox(const wchar_t* text, const wchar_t* caption) = 0;

    const DialogTemplate& dialogTemplate() const { return layout; }
    // The control the keyboard acts on; -1 when none can have it.
    int focus() const { return focused; }

    // What the user does; each tells the procedure as a dialog would. Refused on disabled controls.
    // Moves the focus to a list, check box or button (a list then notifies setFocus).
    bool focusOn(int id);
    // Tab: the next (or previous) enabled control in template order, wrapping.
    void tab(bool backwards);
    // Chooses a list entry: it gets the focus, and a different entry than before notifies.
    bool choose(int id, int position);
    // Presses a button or flips a check box: it gets the focus and notifies clicked.
    bool press(int id);
    // Esc or closing the dialog.
    void cancel();
    // Enter: the focused button, else the default button when it is enabled.
    void enter();
    // Arrow keys and the like on the focused list: moves its selection by `step`, held at its ends
    // (from no selection, to the first entry).
    void moveSelection(int step);
    // A printable key on the focused list: the next entry whose text starts with that character
    // (either case), from the one after the selection, wrapping.
    void typeAhead(wchar_t character);

protected:
    // Sends initialize, then gives the focus to the first control that can have it.
    void open();
    void notify(int id, Notification notification);

private:
    struct Entry {
        std::wstring text;
        int data = 0;
    };
    struct Control {
        const ControlTemplate* from = nullptr;
        bool enabled = true;
        bool checked = false;
        std::vector<Entry> entries;
        int selected = -1;
    };
    Control* control(int id);
    const Control* control(int id) const;
    bool takesFocus(const Control& c) const;
    bool isList(const Control* c) const { return c && c->from->kind == ControlKind::dropDownList; }

    DialogTemplate layout;
    DialogProcedure procedure;
    std::vector<Control> controls;
    int focused = -1;
    std::uint8_t shownOpacity = 255;
    bool hasEnded = false;
    int endCode = 0;
};

// The dialog area: shows dialogs modally.
class Dialogs {
public:
    Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;
    virtual ~Dialogs() = default;

    // Shows the dialog until its procedure ends it; the code it ended with, -1 when it could not be
    // shown.
    virtual int run(const DialogTemplate& dialogTemplate, DialogProcedure procedure) = 0;
};

// The dialog backend in use; null when the program installed none (it then runs unattended).
Dialogs* dialogs();
// Installs a backend (not owned); null uninstalls.
void useDialogs(Dialogs* backend);

}  // namespace platform
