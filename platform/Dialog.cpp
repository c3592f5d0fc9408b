#include "platform/Dialog.h"

#include <algorithm>
#include <cwctype>

namespace platform {

namespace {
Dialogs* installed = nullptr;
}

Dialogs* dialogs() { return installed; }
void useDialogs(Dialogs* backend) { installed = backend; }

Dialog::Dialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure)
    : layout(dialogTemplate), procedure(procedure) {
    // Each control points into the caller's template array, since the copied layout holds only a
    // span of it. That array must outlive the dialog.
    for (const ControlTemplate& c : layout.controls) controls.push_back({&c, !c.disabled, false, {}, -1});
}

// Negative ids match nothing, which keeps labels with id -1 out of reach. If an id occurs twice,
// the first control in template order wins.
Dialog::Control* Dialog::control(int id) {
    if (id < 0) return nullptr;
    for (Control& c : controls)
        if (c.from->id == id) return &c;
    return nullptr;
}

const Dialog::Control* Dialog::control(int id) const { return const_cast<Dialog*>(this)->control(id); }

void Dialog::clear(int id) {
    if (Control* c = control(id); isList(c)) {
        c->entries.clear();
        c->selected = -1;
    }
}

int Dialog::add(int id, const wchar_t* text, int data) {
    Control* c = control(id);
    if (!isList(c) || !text) return -1;
    c->entries.push_back({text, data});
    return static_cast<int>(c->entries.size()) - 1;
}

int Dialog::find(int id, const wchar_t* text) const {
    const Control* c = control(id);
    if (!isList(c) || !text) return -1;
    for (std::size_t i = 0; i < c->entries.size(); ++i)
        if (c->entries[i].text == text) return static_cast<int>(i);
    return -1;
}

// Unlike choose, this works on a disabled list, leaves the focus alone and sends no notification.
bool Dialog::select(int id, int position) {
    Control* c = control(id);
    if (!isList(c) || position < -1 || position >= static_cast<int>(c->entries.size())) return false;
    c->selected = position;
    return true;
}

int Dialog::selection(int id) const {
    const Control* c = control(id);
    return isList(c) ? c->selected : -1;
}

int Dialog::count(int id) const {
    const Control* c = control(id);
    return isList(c) ? static_cast<int>(c->entries.size()) : 0;
}

std::wstring Dialog::text(int id, int position) const {
    const Control* c = control(id);
    if (!isList(c) || position < 0 || position >= static_cast<int>(c->entries.size())) return {};
    return c->entries[position].text;
}

int Dialog::data(int id, int position) const {
    const Control* c = control(id);
    if (!isList(c) || position < 0 || position >= static_cast<int>(c->entries.size())) return -1;
    return c->entries[position].data;
}

bool Dialog::setData(int id, int position, int data) {
    Control* c = control(id);
    if (!isList(c) || position < 0 || position >= static_cast<int>(c->entries.size())) return false;
    c->entries[position].data = data;
    return true;
}

void Dialog::enable(int id, bool on) {
    Control* c = control(id);
    // A focused control that is disabled keeps the focus until the user moves it, as a dialog does;
    // it just no longer acts on keys.
    if (c) c->enabled = on;
}

bool Dialog::enabled(int id) const {
    const Control* c = control(id);
    return c && c->enabled;
}

void Dialog::check(int id, bool on) {
    if (Control* c = control(id); c && c->from->kind == ControlKind::checkBox) c->checked = on;
}

bool Dialog::checked(int id) const {
    const Control* c = control(id);
    return c && c->checked;
}

void Dialog::end(int code) {
    hasEnded = true;
    endCode = code;
}

bool Dialog::takesFocus(const Control& c) const { return c.from->kind != ControlKind::label && c.enabled; }

// Calls the procedure directly, so it may have changed entries, enabled states or the ended flag
// by the time this returns.
void Dialog::notify(int id, Notification notification) {
    if (procedure) procedure(*this, DialogMessage::command, id, notification);
}

void Dialog::open() {
    // Must come before the focus is given, because the procedure may enable or disable controls
    // here and so decide which one is first.
    if (procedure) procedure(*this, DialogMessage::initialize, 0, Notification::setFocus);
    for (const Control& c : controls)
        if (takesFocus(c)) {
            focusOn(c.from->id);
            break;
        }
}

bool Dialog::focusOn(int id) {
    Control* c = control(id);
    if (!c || !takesFocus(*c)) return false;
    // Repeated focus on the same control succeeds without a second setFocus.
    if (focused == id) return true;
    focused = id;
    if (isList(c)) notify(id, Notification::setFocus);
    return true;
}

void Dialog::tab(bool backwards) {
    int n = static_cast<int>(controls.size());
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (controls[i].from->id == focused && focused >= 0) at = i;
    for (int step = 1; step <= n; ++step) {
        // The double remainder keeps the index in range when going backwards: from 0 of 4
        // controls, -1 % 4 is -1, and adding 4 gives 3.
        const Control& c = controls[((at + (backwards ? -step : step)) % n + n) % n];
        if (takesFocus(c) && c.from->id != focused) {
            focusOn(c.from->id);
            return;
        }
    }
    // Nothing else can have it: the focus stays, or goes when its holder cannot keep it.
    if (const Control* c = control(focused); !c || !takesFocus(*c)) focused = -1;
}

bool Dialog::choose(int id, int position) {
    Control* c = control(id);
    if (!isList(c) || !c->enabled || position < 0 || position >= static_cast<int>(c->entries.size())) return false;
    focusOn(id);
    if (c->selected == position) return true;
    // Stored before notifying so that the procedure reads the new entry from selection(). Choosing
    // the current entry again has already returned true without a notification.
    c->selected = position;
    notify(id, Notification::selectionChange);
    return true;
}

bool Dialog::press(int id) {
    Control* c = control(id);
    if (!c || !c->enabled || c->from->kind == ControlKind::label || isList(c)) return false;
    focusOn(id);
    // Flipped before the notification, so checked() already gives the new state inside the
    // procedure.
    if (c->from->kind == ControlKind::checkBox) c->checked = !c->checked;
    notify(id, Notification::clicked);
    return true;
}

// Goes straight to notify instead of press, so it also works when the button with this id is
// disabled or absent. The dialog stays open unless the procedure calls end.
void Dialog::cancel() { notify(cancelId, Notification::clicked); }

// A focused list or check box does not take Enter itself; the key goes on to the default button.
void Dialog::enter() {
    const Control* c = control(focused);
    if (c && (c->from->kind == ControlKind::pushButton || c->from->kind == ControlKind::defaultButton)) {
        press(focused);
        return;
    }
    for (const Control& d : controls)
        if (d.from->kind == ControlKind::defaultButton) {
            if (d.enabled) press(d.from->id);
            // Only the first default button counts; if it is disabled, Enter does nothing.
            return;
        }
}

void Dialog::moveSelection(int step) {
    Control* c = control(focused);
    if (!isList(c) || c->entries.empty()) return;
    // Without a selection either way starts at the first entry.
    int last = static_cast<int>(c->entries.size()) - 1;
    // With 5 entries and entry 3 selected, a step of 4 is held at entry 4. At an end the clamped
    // position equals the selection, so choose sends nothing; it also refuses a disabled list.
    choose(focused, std::clamp(c->selected + step, 0, last));
}

void Dialog::typeAhead(wchar_t character) {
    Control* c = control(focused);
    if (!isList(c) || c->entries.empty()) return;
    int n = static_cast<int>(c->entries.size());
    wchar_t wanted = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
    // Starting one past the selection makes repeated keys cycle: with Ant, Bee, Ape and Ant
    // selected, "a" picks Ape, then Ant again. The last step comes back to the selection itself,
    // so a sole match stays selected without a notification.
    for (int step = 1; step <= n; ++step) {
        int i = (c->selected + step + n) % n;
        const std::wstring& t = c->entries[i].text;
        if (!t.empty() && static_cast<wchar_t>(std::towlower(static_cast<wint_t>(t[0]))) == wanted) {
            choose(focused, i);
            return;
        }
    }
}

}  // namespace platform
