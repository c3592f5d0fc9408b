#pragma once
// The configuration dialog: display adapter and resolution or a window, a key for each action, a sound
// file for each sound slot, and a controller with its trigger and axis options. It fills its lists from
// the context, remembers the last confirmed choices between openings and writes them to the context.
#include <array>

#include "core/iContext.h"
#include "core/iUserDialog.h"

class UserDialog final : public iUserDialog {
public:
    UserDialog(InstanceHandle instance, iContext* context);
    UserDialog(const UserDialog&) = delete;
    UserDialog& operator=(const UserDialog&) = delete;

    void populate(DialogHandle dialog) override;
    void populateAdapters(DialogHandle dialog) override;
    void populateActions(DialogHandle dialog) override;
    void populateSounds(DialogHandle dialog) override;
    void populateControllers(DialogHandle dialog) override;
    void populateKeys(DialogHandle dialog) override;
    bool configure() override;
    bool showResolutions(DialogHandle dialog) override;
    void showTriggers(DialogHandle dialog) override;
    void showKey(DialogHandle dialog) override;
    void changeKey(DialogHandle dialog) override;
    void showSoundFile(DialogHandle dialog) override;
    void changeSoundFile(DialogHandle dialog) override;
    bool saveSelections(DialogHandle dialog) override;
    void Delete() override;

private:
    using Text = std::array<wchar_t, MAX_DESC + 1>;
    ~UserDialog();
    // A box over the open dialog (when there is one) captioned "Dialog Error", and a line in the log.
    void showMessage(const wchar_t* text);
    // What confirming the dialog untouched would store, for runs that show no dialog.
    void takeDefaults();

    iContext* context;
    DialogHandle dialogWindow = nullptr;
    Text lastAdapter{};
    Text lastResolution{};
    Text lastController{};
    Text lastTrigger{};
    int lastAction = 0;
    int lastSoundSlot = 0;
    int lastControllerFlags = 0;
};
