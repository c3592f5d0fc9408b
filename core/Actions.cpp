#include "core/Actions.h"

namespace {

const ActionTable named = {
    {L"Roll Boxes", 17},
    {L"Spin Left Box", 19},
    {L"Spin Top Box", 24},
    {L"Clone Right Box", 20},
    {L"Clone Left Sound", 8},
    {L"Clone SpotLight", 14},
    {L"Detach Child Box", 15},
    {L"Attach Child Box", 21},
    {L"Pitch Up", 52},
    {L"Pitch Down", 53},
    {L"Yaw Left", 25},
    {L"Yaw Right", 2},
    {L"Move Camera Forward", 22},
    {L"Move Camera Backward", 18},
    {L"Roll Camera Left", 16},
    {L"Roll Camera Right", 4},
    {L"Strafe Camera Left", 0},
    {L"Strafe Camera Right", 3},
    {L"Strafe Camera Left Alt", 54},
    {L"Strafe Camera Right Alt", 55},
    {L"Fly Camera Up", 50},
    {L"Fly Camera Down", 51},
    {L"Toggle Background Sound", 38},
    {L"Explosion Sound", 39},
    {L"Increase Volume", 41},
    {L"Decrease Volume", 42},
    {L"Speed Up Sound", 22},
    {L"Slow Down Sound", 18},
    {L"Toggle Point Light", 9},
    {L"Toggle Spot Light", 10},
    {L"Toggle Distant Light", 11},
    {L"Toggle Cloned Light", 7},
    {L"Toggle Heads Up Display", 5},
    {L"Heads Up Display - Move Left", 21},
    {L"Heads Up Display - Move Right", 1},
    {L"Heads Up Display - Move Up", 13},
    {L"Heads Up Display - Move Down", 12},
    {L"Select Camera", 23},
};

// Each default action is the framework's action of its row.
const ActionTable defaults = [] {
    ActionTable table = named;
    for (int row = 0; row < static_cast<int>(table.size()); ++row) table[row].does = row;
    return table;
}();

const ActionTable* inUse = nullptr;

}  // namespace

ActionEntry frameworkAction(Action action, int key) {
    ActionEntry entry = defaults.at(action);
    if (key >= 0) entry.key = key;
    return entry;
}

const ActionTable& defaultActions() { return defaults; }
// Only the pointer is kept, so the table must outlive its use here; null brings the defaults back.
void useActions(const ActionTable* table) { inUse = table; }
// A reference taken before a switch still names the earlier table.
const ActionTable& actionsInUse() { return inUse ? *inUse : defaults; }
