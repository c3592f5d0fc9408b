#include "core/UserDialog.h"

#include <string>
#include <vector>

#include "core/DialogTemplate.h"
#include "core/EngineAddress.h"
#include "core/Error.h"
#include "core/Presentation.h"
#include "core/iEngine.h"
#include "platform/Dialog.h"
#include "platform/Files.h"

namespace {

// The procedure receives no object pointer, so it reaches the component through this one. The
// constructor sets it and the destructor clears it.
UserDialog* liveDialog = nullptr;
// The adapter list has not been handled yet in this opening: its first focus fills the resolutions.
bool firstFocus = true;

// This entry and the next carry item data -1, which the code tests for instead of the text. Their
// texts are also the starting values of lastAdapter and lastController, so a first opening
// preselects them.
const wchar_t* const windowedEntry = L"Run in a window";
const wchar_t* const noController = L"No Controller";
const wchar_t* const audioDirectory = L"resources\\audio";

// Controller flags, as the joystick reads them.
constexpr int noControllerFlag = 1, useZFlag = 2, invertYFlag = 4;

// Initialisation is handled before the switch, because it concerns the whole dialog and not one
// control. Without a live component every message is answered with false.
bool dialogProcedure(platform::Dialog& dialog, platform::DialogMessage message, int id,
                     platform::Notification notification) {
    using platform::Notification;
    UserDialog* self = liveDialog;
    if (!self) return false;
    if (message == platform::DialogMessage::initialize) {
        dialog.setOpacity(242);
        // The devices list what they find; they do not use the dialog's window.
        if (iEngine* engine = EngineAddress()) engine->interrogate(nullptr);
        // Comes after the interrogation, so the lists are built from what the context holds once
        // the devices have been asked.
        self->populate(&dialog);
        return true;
    }
    switch (id) {
        case CANCEL_BUTTON:
            dialog.end(0);
            firstFocus = true;
            return true;
        case ADAPTER_LIST:
            // Later focus events are ignored: showResolutions() empties and refills its list, so
            // running it on each focus would discard a resolution the user had just picked.
            if ((firstFocus && notification == Notification::setFocus) || notification == Notification::selectionChange) {
                firstFocus = false;
                bool shown = self->showResolutions(&dialog);
                if (shown) dialog.enable(GO_BUTTON, true);
                return shown;
            }
            return true;
        case GO_BUTTON:
            // On false the dialog is not ended, so the user can correct the choice and press the
            // button again.
            if (!self->saveSelections(&dialog)) return false;
            // configure() reports success only for this 1; the cancel button ends with 0.
            dialog.end(1);
            firstFocus = true;
            return true;
        case KEY_LIST:
            if (notification == Notification::selectionChange) self->changeKey(&dialog);
            return false;
        case ACTION_LIST: self->showKey(&dialog); return false;
        case CONTROLLER_LIST:
            if (notification == Notification::selectionChange) self->showTriggers(&dialog);
            return false;
        case SOUND_SLOT_LIST: self->showSoundFile(&dialog); return false;
        case SOUND_FILE_LIST:
            if (notification == Notification::selectionChange) self->changeSoundFile(&dialog);
            return false;
        default: return false;
    }
}

// The array's extra element is for the terminator, which stringCopy() leaves out of its capacity.
void copyText(std::array<wchar_t, MAX_DESC + 1>& to, const wchar_t* from) { stringCopy(to.data(), from, MAX_DESC); }
void copyText(std::array<wchar_t, MAX_DESC + 1>& to, const std::wstring& from) { copyText(to, from.c_str()); }

// The entry showing `text`, else the first.
int entryOr0(DialogHandle dialog, int list, const wchar_t* text) {
    int at = dialog->find(list, text);
    return at < 0 ? 0 : at;
}

}  // namespace

iUserDialog* CreateUserDialog(InstanceHandle instance, iContext* context) {
    // A second request gets the existing component, and its arguments are ignored.
    if (liveDialog) return liveDialog;
    return new UserDialog(instance, context);
}

// The instance handle is part of the creation contract; nothing here needs it on this platform.
UserDialog::UserDialog(InstanceHandle, iContext* context) : context(context) {
    copyText(lastAdapter, windowedEntry);
    copyText(lastController, noController);
    liveDialog = this;
    firstFocus = true;
}

UserDialog::~UserDialog() {
    if (liveDialog == this) liveDialog = nullptr;
}

// The destructor is private, so this is how owners end the component; it must have been created
// with new, as CreateUserDialog() does.
void UserDialog::Delete() { delete this; }

void UserDialog::showMessage(const wchar_t* text) {
    // Reported as every other error is (error.log and standard error), before the box: a program
    // ended while the box waits has still said what went wrong.
    error(text);
    // dialogWindow is set only between populate() and the end of configure()'s run; outside that
    // span the text is just logged.
    if (dialogWindow) dialogWindow->messageBox(text, L"Dialog Error");
}

bool UserDialog::configure() {
    platform::Dialogs* area = platform::dialogs();
    if (!area) {
        takeDefaults();
        return true;
    }
    // One dialog at a time: a request while it is open (F1 in the application window) is refused.
    if (dialogWindow) return false;
    // The layout is the framework's; the caption may be the program's.
    platform::DialogTemplate dialog = configurationDialog();
    const std::wstring& caption = presentationInUse().dialogTitle;
    if (!caption.empty()) dialog.caption = caption.c_str();
    int code = area->run(dialog, dialogProcedure);
    dialogWindow = nullptr;
    firstFocus = true;
    if (code == -1) {
        showMessage(L"UserDialog::20 Failed to show the dialog - using the defaults");
        takeDefaults();
        return true;
    }
    return code == 1;
}

// Key bindings, sound files and the remembered choices are left as they are; only display and
// controller settings are written.
void UserDialog::takeDefaults() {
    context->setInt(SELECTED_ADAPTER, 0);
    context->setInt(SELECTED_MODE, 0);
    context->setInt(SELECTED_FORMAT, 0);
    context->setInt(WINDOWED, 1);
    context->setInt(CONTROLLER, 0);
    context->setInt(TRIGGER, 0);
    context->setInt(CONTROLLER_FLAGS, noControllerFlag);
}

// The handle is stored first so that messages raised while filling have a window. Actions must
// precede keys, because populateKeys() reads the selected action's item data.
void UserDialog::populate(DialogHandle dialog) {
    dialogWindow = dialog;
    populateAdapters(dialog);
    populateActions(dialog);
    populateKeys(dialog);
    populateSounds(dialog);
    populateControllers(dialog);
}

void UserDialog::populateAdapters(DialogHandle dialog) {
    dialog->clear(ADAPTER_LIST);
    int adapters = context->getInt(ADAPTER_COUNT);
    for (int i = 0; i < adapters; ++i) {
        const wchar_t* name = context->getText(ADAPTER_NAMES, i);
        // Blank names are skipped, so the item data keeps the real adapter index: for the names A,
        // blank, B, the entry for B is the second one added but carries 2.
        if (name[0]) dialog->add(ADAPTER_LIST, name, i);
    }
    dialog->add(ADAPTER_LIST, windowedEntry, -1);
    dialog->select(ADAPTER_LIST, entryOr0(dialog, ADAPTER_LIST, lastAdapter.data()));
}

void UserDialog::populateActions(DialogHandle dialog) {
    dialog->clear(ACTION_LIST);
    int actions = context->getInt(ACTION_COUNT);
    // No action is skipped, and the entries must stay in this order: saveSelections() reads entry
    // i back as the binding of action i.
    for (int i = 0; i < actions; ++i) dialog->add(ACTION_LIST, context->getText(ACTION_NAMES, i), context->boundKey(i));
    dialog->select(ACTION_LIST, lastAction);
}

void UserDialog::populateKeys(DialogHandle dialog) {
    dialog->clear(KEY_LIST);
    int keys = context->getInt(KEY_COUNT);
    for (int i = 0; i < keys; ++i) dialog->add(KEY_LIST, context->getText(KEY_NAMES, i), i);
    int action = dialog->selection(ACTION_LIST);
    // The bound key number doubles as a position in the key list, which holds only because every
    // key is added, in order. With no action selected the first key is shown.
    dialog->select(KEY_LIST, action < 0 ? 0 : dialog->data(ACTION_LIST, action));
    dialog->enable(KEY_LIST, true);
}

void UserDialog::populateSounds(DialogHandle dialog) {
    dialog->clear(SOUND_FILE_LIST);
    // When this check fails the file list stays empty, and saveSelections() then leaves the slots'
    // file names in the context untouched.
    if (stringLength(audioDirectory) <= 252) {
        std::vector<platform::DirectoryEntry> found;
        platform::files().list(audioDirectory, found);
        for (const platform::DirectoryEntry& entry : found)
            if (!entry.directory && entry.name.size() < 255) dialog->add(SOUND_FILE_LIST, entry.name.c_str(), 0);
        if (dialog->count(SOUND_FILE_LIST) > 0) {
            dialog->select(SOUND_FILE_LIST, 0);
            dialog->enable(SOUND_FILE_LIST, true);
        }
    } else {
        showMessage(L"UserDialog::10 Audio Directory name is too long");
    }

    dialog->clear(SOUND_SLOT_LIST);
    int slots = context->getInt(SOUND_SLOT_COUNT);
    for (int j = 0; j < slots; ++j) {
        int file = dialog->add(SOUND_SLOT_LIST, context->getText(SOUND_SLOT_NAMES, j), 0);
        // Needs the file list filled above. A slot whose file is not in the directory is paired
        // with entry 0, so confirming gives it the first file listed.
        dialog->setData(SOUND_SLOT_LIST, file, entryOr0(dialog, SOUND_FILE_LIST, context->getText(SOUND_FILES, j)));
    }
    dialog->select(SOUND_SLOT_LIST, lastSoundSlot);
    dialog->select(SOUND_FILE_LIST, dialog->data(SOUND_SLOT_LIST, lastSoundSlot));
}

void UserDialog::populateControllers(DialogHandle dialog) {
    // Starts from the state for no controller, with boxes cleared and disabled, so the early
    // returns below can leave it as it stands.
    dialog->clear(CONTROLLER_LIST);
    dialog->add(CONTROLLER_LIST, noController, -1);
    dialog->select(CONTROLLER_LIST, 0);
    dialog->check(REVERSE_Y_BOX, false);
    dialog->check(USE_Z_BOX, false);
    dialog->enable(TRIGGER_LIST, false);
    dialog->enable(REVERSE_Y_BOX, false);
    dialog->enable(USE_Z_BOX, false);

    bool added = false;
    int controllers = context->getInt(CONTROLLER_COUNT);
    for (int i = 0; i < controllers; ++i) {
        const wchar_t* name = context->getText(CONTROLLER_NAMES, i);
        if (!name[0]) continue;
        dialog->add(CONTROLLER_LIST, name, i);
        added = true;
    }
    if (!added) return;

    // A remembered controller that is no longer connected falls back to entry 0, the one for no
    // controller.
    int chosen = entryOr0(dialog, CONTROLLER_LIST, lastController.data());
    dialog->select(CONTROLLER_LIST, chosen);
    if (dialog->data(CONTROLLER_LIST, chosen) == -1) return;
    showTriggers(dialog);
    // showTriggers() enables the boxes but does not set them, so the remembered flags are applied
    // here. Flags of 6 (4 + 2) tick both.
    dialog->check(REVERSE_Y_BOX, (lastControllerFlags & invertYFlag) != 0);
    dialog->check(USE_Z_BOX, (lastControllerFlags & useZFlag) != 0);
    dialog->enable(REVERSE_Y_BOX, true);
    dialog->enable(USE_Z_BOX, true);
}

bool UserDialog::showResolutions(DialogHandle dialog) {
    dialog->clear(RESOLUTION_LIST);
    int chosen = dialog->selection(ADAPTER_LIST);
    if (chosen < 0) {
        showMessage(L"UserDialog::30 No adapter selected");
        return false;
    }
    int adapter = dialog->data(ADAPTER_LIST, chosen);
    if (adapter == -1) {
        // The list stays empty for a window; saveSelections() therefore checks for the window
        // entry before it asks for a resolution.
        dialog->enable(RESOLUTION_LIST, false);
        return true;
    }
    int formats = context->getInt(FORMAT_COUNT), modes = context->getInt(MODE_COUNT);
    for (int i = 0; i < formats; ++i)
        for (int j = 0; j < modes; ++j) {
            // Format varies fastest, then mode, then adapter. With 2 formats and 3 modes, format
            // 1, mode 2 of adapter 1 is text 1 + 2 * (2 + 3 * 1) = 11.
            const wchar_t* line = context->getText(MODE_NAMES, i + formats * (j + modes * adapter));
            // Mode goes in the low 16 bits and format above them, so both fit one item data value;
            // mode 2 with format 1 is 65538. Mode numbers must stay below 65536.
            if (line[0]) dialog->add(RESOLUTION_LIST, line, j + 65536 * i);
        }
    if (dialog->count(RESOLUTION_LIST) == 0) {
        showMessage(L"UserDialog::31 Selected display has no available modes");
        return false;
    }
    // Matched by text, so the last resolution is kept on another adapter that offers the same
    // line.
    dialog->select(RESOLUTION_LIST, entryOr0(dialog, RESOLUTION_LIST, lastResolution.data()));
    dialog->enable(RESOLUTION_LIST, true);
    return true;
}

void UserDialog::showTriggers(DialogHandle dialog) {
    dialog->clear(TRIGGER_LIST);
    dialog->enable(TRIGGER_LIST, false);
    int chosen = dialog->selection(CONTROLLER_LIST);
    if (chosen < 0) return;
    int controller = dialog->data(CONTROLLER_LIST, chosen);
    if (controller == -1) return;
    int buttons = context->getInt(BUTTON_COUNT);
    for (int j = 0; j < buttons; ++j) {
        // Each controller owns a block of 128 names: button 5 of controller 2 is at 261.
        const wchar_t* name = context->getText(BUTTON_NAMES, controller * 128 + j);
        if (name[0]) dialog->add(TRIGGER_LIST, name, j);
    }
    if (dialog->count(TRIGGER_LIST) > 0) {
        int entry = 0;
        // The remembered trigger belongs to the remembered controller; any other controller starts
        // at its first named button.
        if (dialog->text(CONTROLLER_LIST, chosen) == lastController.data())
            entry = entryOr0(dialog, TRIGGER_LIST, lastTrigger.data());
        dialog->select(TRIGGER_LIST, entry);
        dialog->enable(TRIGGER_LIST, true);
    }
    dialog->enable(REVERSE_Y_BOX, true);
    dialog->enable(USE_Z_BOX, true);
}

// The action and sound slot lists keep, as each entry's item data, the position of its entry in the
// key or file list beside them: showing follows it, changing stores the new position.
namespace {
// Returns false, leaving the paired list alone, when the owner has no selection.
bool showPaired(DialogHandle dialog, int owner, int paired) {
    int at = dialog->selection(owner);
    if (at < 0) return false;
    dialog->select(paired, dialog->data(owner, at));
    return true;
}

// Only the item data changes here. The context sees it when saveSelections() runs, so cancelling
// drops the change.
void changePaired(DialogHandle dialog, int owner, int paired) {
    int at = dialog->selection(owner), chosen = dialog->selection(paired);
    if (at >= 0 && chosen >= 0) dialog->setData(owner, at, chosen);
}
}  // namespace

void UserDialog::showKey(DialogHandle dialog) {
    if (!showPaired(dialog, ACTION_LIST, KEY_LIST)) showMessage(L"UserDialog::41 Action selection failed");
}

void UserDialog::changeKey(DialogHandle dialog) { changePaired(dialog, ACTION_LIST, KEY_LIST); }

void UserDialog::showSoundFile(DialogHandle dialog) {
    if (!showPaired(dialog, SOUND_SLOT_LIST, SOUND_FILE_LIST)) showMessage(L"UserDialog::42 Sound selection failed");
}

void UserDialog::changeSoundFile(DialogHandle dialog) { changePaired(dialog, SOUND_SLOT_LIST, SOUND_FILE_LIST); }

// Writes section by section. A missing adapter is reported and makes the result false, yet the
// later sections are still stored; a missing controller returns at once.
bool UserDialog::saveSelections(DialogHandle dialog) {
    // Display.
    bool displayDone = false;
    int adapterEntry = dialog->selection(ADAPTER_LIST);
    if (adapterEntry < 0) {
        showMessage(L"UserDialog::50 No display adapter selected");
    } else {
        int adapter = dialog->data(ADAPTER_LIST, adapterEntry), mode = 0, format = 0;
        bool windowed = adapter == -1;
        int resolution = dialog->selection(RESOLUTION_LIST);
        if (windowed) {
            adapter = 0;
        } else if (resolution < 0) {
            // An adapter without a chosen resolution is stored as a window on adapter 0, and the
            // display section still counts as done.
            showMessage(L"UserDialog::51 Resolution selection failed");
            windowed = true;
            adapter = 0;
        } else {
            int data = dialog->data(RESOLUTION_LIST, resolution);
            // Undoes the packing of showResolutions(): 65538 gives mode 2 and format 1.
            mode = data & 0xFFFF;
            format = (data >> 16) & 0xFFFF;
        }
        context->setInt(SELECTED_ADAPTER, adapter);
        context->setInt(SELECTED_MODE, mode);
        context->setInt(SELECTED_FORMAT, format);
        context->setInt(WINDOWED, windowed ? 1 : 0);
        copyText(lastAdapter, dialog->text(ADAPTER_LIST, adapterEntry));
        // Skipped when nothing is selected, as with a window, so the earlier resolution is still
        // remembered when an adapter is chosen again.
        if (resolution >= 0) copyText(lastResolution, dialog->text(RESOLUTION_LIST, resolution));
        displayDone = true;
    }

    // Actions.
    int actions = context->getInt(ACTION_COUNT);
    for (int i = 0; i < actions; ++i) context->bindKey(i, dialog->data(ACTION_LIST, i));
    lastAction = dialog->selection(ACTION_LIST);

    // Sound files.
    int slots = context->getInt(SOUND_SLOT_COUNT);
    for (int j = 0; j < slots; ++j) {
        int file = dialog->data(SOUND_SLOT_LIST, j);
        // With an empty file list even position 0 fails this test, and the slot keeps its current
        // file.
        if (file >= 0 && file < dialog->count(SOUND_FILE_LIST))
            context->setText(SOUND_FILES, j, dialog->text(SOUND_FILE_LIST, file).c_str());
    }
    lastSoundSlot = dialog->selection(SOUND_SLOT_LIST);

    // Controller.
    int controllerEntry = dialog->selection(CONTROLLER_LIST);
    if (controllerEntry < 0) {
        showMessage(L"UserDialog::54 Controller selection failed");
        return false;
    }
    bool none = dialog->data(CONTROLLER_LIST, controllerEntry) == -1;
    int controller = 0, trigger = 0;
    bool invertY = false, useZ = false;
    int triggerEntry = dialog->selection(TRIGGER_LIST);
    if (!none) {
        controller = dialog->data(CONTROLLER_LIST, controllerEntry);
        if (triggerEntry >= 0) {
            trigger = dialog->data(TRIGGER_LIST, triggerEntry);
        } else {
            // Reported only: trigger 0 is stored and the save can still succeed.
            showMessage(L"UserDialog::55 Trigger selection failed");
        }
        invertY = dialog->checked(REVERSE_Y_BOX);
        useZ = dialog->checked(USE_Z_BOX);
    }
    // Without a controller both options are still false, so the sum is exactly noControllerFlag.
    int flags = (invertY ? invertYFlag : 0) + (useZ ? useZFlag : 0) + (none ? noControllerFlag : 0);
    context->setInt(CONTROLLER, controller);
    context->setInt(TRIGGER, trigger);
    context->setInt(CONTROLLER_FLAGS, flags);
    lastControllerFlags = flags;
    copyText(lastController, dialog->text(CONTROLLER_LIST, controllerEntry));
    // The list is empty when no controller is chosen; the guard then keeps the last trigger and
    // avoids asking for an entry that is not there.
    if (dialog->count(TRIGGER_LIST) > 0) copyText(lastTrigger, dialog->text(TRIGGER_LIST, triggerEntry < 0 ? 0 : triggerEntry));
    return displayDone;
}
