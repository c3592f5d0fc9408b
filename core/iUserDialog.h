#pragma once
#include "platform/Handles.h"

class iContext;

class iUserDialog {
public:
    virtual void populate(WindowHandle dialog) = 0;
    virtual void populateAdapters(WindowHandle dialog) = 0;
    virtual void populateActions(WindowHandle dialog) = 0;
    virtual void populateSounds(WindowHandle dialog) = 0;
    virtual void populateControllers(WindowHandle dialog) = 0;
    virtual void populateKeys(WindowHandle dialog) = 0;
    virtual bool configure() = 0;
    virtual bool showResolutions(WindowHandle dialog) = 0;
    virtual void showTriggers(WindowHandle dialog) = 0;
    virtual void showKey(WindowHandle dialog) = 0;
    virtual void changeKey(WindowHandle dialog) = 0;
    virtual void showSoundFile(WindowHandle dialog) = 0;
    virtual void changeSoundFile(WindowHandle dialog) = 0;
    virtual bool saveSelections(WindowHandle dialog) = 0;
    virtual void Delete() = 0;

protected:
    ~iUserDialog() = default;
};

iUserDialog* CreateUserDialog(InstanceHandle instance, iContext* context);
