#pragma once
// The configuration dialog's layout: caption, font and controls in dialog units, in tab order.
#include "platform/Dialog.h"

// The controls the dialog procedure addresses.
enum DialogControlId {
    CANCEL_BUTTON = platform::cancelId,
    ADAPTER_LIST = 102,
    RESOLUTION_LIST = 103,
    GO_BUTTON = 104,
    KEY_LIST = 105,
    ACTION_LIST = 106,
    CONTROLLER_LIST = 107,
    TRIGGER_LIST = 108,
    REVERSE_Y_BOX = 109,
    USE_Z_BOX = 110,
    SOUND_SLOT_LIST = 111,
    SOUND_FILE_LIST = 112,
};

const platform::DialogTemplate& configurationDialog();
