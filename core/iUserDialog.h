#pragma once
#include "platform/Handles.h"

class iContext;
namespace platform {
class Dialog;
}

// The open configuration dialog, as its procedure and operations receive it.
using DialogHandle = platform::Dialog*;

class iUserDialog {
public:
    virtual void populate(DialogHandle dialog) = 0;
    virtual void populateAdapters(DialogHandle dialog) = 0;
    virtual void populateActions(DialogHandle dialog) = 0;
    virtual void populateSounds(DialogHandle dialog) = 0;
    virtual void populateControllers(DialogHandle dialog) = 0;
    virtual void populateKeys(DialogHandle dialog) = 0;
    virtual bool configure() = 0;
    virtual bool showResolutions(DialogHandle dialog) = 0;
    virtual void showTriggers(DialogHandle dialog) = 0;
    virtual void showKey(DialogHandle dialog) = 0;
    virtual void changeKey(DialogHandle dialog) = 0;
    virtual void showSoundFile(DialogHandle dialog) = 0;
    virtual void changeSoundFile(DialogHandle dialog) = 0;
    virtual bool saveSelections(DialogHandle dialog) = 0;
    virtual void Delete() = 0;

protected:
    ~iUserDialog() = default;
};

// Returns the live dialog component when one exists.
iUserDialog* CreateUserDialog(InstanceHandle instance, iContext* context);
