/*
 * Plays a dialog without a screen: run() opens it, lets the scripted user act, and records its
 * controls before and after. The snapshots from shown() are copies, so they remain readable once
 * the dialog is gone.
 */
#include "platform/null/NullDialog.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

const ShownControl& ShownDialog::operator[](int id) const {
    for (const ShownControl& c : controls)
        if (c.id == id) return c;
    std::fprintf(stderr, "NullDialog: no control %d was shown\n", id);
    std::abort();
}

ShownDialog NullDialog::shown() const {
    ShownDialog s;
    s.focus = focus();
    for (const ControlTemplate& t : dialogTemplate().controls) {
        // Controls with a negative id are left out, so looking one up aborts.
        if (t.id < 0) continue;
        ShownControl c;
        c.id = t.id;
        c.enabled = enabled(t.id);
        c.checked = checked(t.id);
        c.selection = selection(t.id);
        for (int i = 0; i < count(t.id); ++i) {
            c.entries.push_back(text(t.id, i));
            c.data.push_back(data(t.id, i));
        }
        s.controls.push_back(std::move(c));
    }
    return s;
}

int NullDialogs::run(const DialogTemplate& dialogTemplate, DialogProcedure procedure) {
    // A refused run leaves no record in `runs`.
    if (failRun) return -1;
    NullDialog dialog(dialogTemplate, procedure);
    dialog.whileBoxShows = whileBoxShows;
    Run record;
    record.caption = dialogTemplate.caption;
    dialog.open();
    record.opened = dialog.shown();
    if (user)
        user(dialog);
    else
        dialog.enter();
    if (!dialog.ended()) {
        record.leftOpen = true;
        dialog.cancel();
        // cancel() may leave the dialog open, so end(0) follows to close it with code 0.
        if (!dialog.ended()) dialog.end(0);
    }
    record.closed = dialog.shown();
    record.boxes = dialog.boxes;
    record.opacity = dialog.opacity();
    record.code = dialog.code();
    runs.push_back(std::move(record));
    return dialog.code();
}

}  // namespace platform
