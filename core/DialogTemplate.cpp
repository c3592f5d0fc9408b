/*
 * Describes the configuration dialog as constant data: one row per control, wrapped with the
 * caption and font into a single template that callers get by reference. Controls the dialog
 * procedure addresses carry an id from DialogControlId, while the labels all carry -1 and cannot
 * be told apart by id.
 */
#include "core/DialogTemplate.h"

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

// Each label stands 10 units above its list at the same left edge, so the two move together. Lists
// that share a line end where the full-width ones do: 138 + 52 and 68 + 122 both give 190, as 10 +
// 180 does.
constexpr ControlTemplate controls[] = {
    {-1, ControlKind::label, L"Display Device", 10, 5, 50, 10, false},
    {ADAPTER_LIST, ControlKind::dropDownList, L"", 10, 15, 180, 64, false},
    {-1, ControlKind::label, L"Resolution", 10, 35, 50, 10, false},
    {RESOLUTION_LIST, ControlKind::dropDownList, L"", 10, 45, 180, 50, true},
    {-1, ControlKind::label, L"Action", 10, 65, 55, 10, false},
    {ACTION_LIST, ControlKind::dropDownList, L"", 10, 75, 125, 66, false},
    {-1, ControlKind::label, L"Press Key", 138, 65, 52, 10, false},
    {KEY_LIST, ControlKind::dropDownList, L"", 138, 75, 52, 127, true},
    {-1, ControlKind::label, L"Model Sound", 10, 95, 55, 10, false},
    {SOUND_SLOT_LIST, ControlKind::dropDownList, L"", 10, 105, 55, 66, false},
    {-1, ControlKind::label, L"Sound File", 68, 95, 112, 10, false},
    {SOUND_FILE_LIST, ControlKind::dropDownList, L"", 68, 105, 122, 127, true},
    {-1, ControlKind::label, L"Controller", 10, 125, 50, 10, false},
    {CONTROLLER_LIST, ControlKind::dropDownList, L"", 10, 135, 180, 50, false},
    {-1, ControlKind::label, L"Trigger", 10, 155, 50, 10, false},
    {TRIGGER_LIST, ControlKind::dropDownList, L"", 10, 165, 180, 50, false},
    {REVERSE_Y_BOX, ControlKind::checkBox, L"Reverse Y Axis", 10, 185, 65, 10, false},
    {USE_Z_BOX, ControlKind::checkBox, L"Use Z Axis (if available)", 85, 185, 100, 10, false},
    {GO_BUTTON, ControlKind::defaultButton, L"Go", 40, 205, 50, 15, true},
    {CANCEL_BUTTON, ControlKind::pushButton, L"Cancel", 110, 205, 50, 15, false},
};

}  // namespace

// The template is built on the first call and lasts until the program ends, so callers may keep
// the reference.
const platform::DialogTemplate& configurationDialog() {
    static const platform::DialogTemplate dialog{
        L"Configure velmora - Controller", L"MS Sans Serif", 8, 200, 100, 200, 290, controls};
    return dialog;
}
