#pragma once
/// @file
/// The configuration dialog: display, actions and keys, sound files and controller. The engine
/// creates the one dialog component first and runs it at start-up and on every F1.
#include "platform/Handles.h"
#pragma GCC visibility push(default)

class iContext;
namespace platform {
class Dialog;
}

/// The open configuration dialog, as its procedure and operations receive it.
using DialogHandle = platform::Dialog*;

/// The configuration dialog component: fills the dialog's lists from the context, follows the
/// user's choices and, on Go, saves them into the context (selections, key bindings, sound files,
/// controller flags). Its operations other than configure() are called by the dialog's own
/// procedure while the dialog is open.
class iUserDialog {
public:
    /// Fills every list of a dialog that has just opened from the context, once the engine has listed
    /// the devices into it.
    virtual void populate(DialogHandle dialog) = 0;
    /// Lists the display adapters, plus "Run in a window".
    virtual void populateAdapters(DialogHandle dialog) = 0;
    /// Lists the action names.
    virtual void populateActions(DialogHandle dialog) = 0;
    /// Lists the sound slots and the sound files found in the audio resources folder.
    virtual void populateSounds(DialogHandle dialog) = 0;
    /// Lists the controllers, plus "No Controller".
    virtual void populateControllers(DialogHandle dialog) = 0;
    /// Lists the key names.
    virtual void populateKeys(DialogHandle dialog) = 0;
    /// Runs the dialog modally. Returns true when the user confirmed (Go), false on Cancel; without a
    /// dialog backend the defaults are taken and it returns true.
    virtual bool configure() = 0;
    /// Lists the modes of the chosen adapter (the list is disabled for "Run in a window"). Returns
    /// false, with a message, when no adapter is chosen or it has no modes.
    virtual bool showResolutions(DialogHandle dialog) = 0;
    /// Lists the buttons of the chosen controller for the trigger.
    virtual void showTriggers(DialogHandle dialog) = 0;
    /// Shows the key currently bound to the chosen action.
    virtual void showKey(DialogHandle dialog) = 0;
    /// Binds the chosen action to the chosen key (kept until Go).
    virtual void changeKey(DialogHandle dialog) = 0;
    /// Shows the file currently chosen for the chosen sound slot.
    virtual void showSoundFile(DialogHandle dialog) = 0;
    /// Chooses the selected file for the chosen sound slot (kept until Go).
    virtual void changeSoundFile(DialogHandle dialog) = 0;
    /// Writes the dialog's selections into the context on Go. Returns false when a selection is
    /// missing and the dialog must stay open.
    virtual bool saveSelections(DialogHandle dialog) = 0;
    /// Destroys the component; the engine calls it last at shutdown.
    virtual void Delete() = 0;

protected:
    ~iUserDialog() = default;
};

/// Creates the dialog component. Returns the live dialog component when one exists.
iUserDialog* CreateUserDialog(InstanceHandle instance, iContext* context);

#pragma GCC visibility pop
