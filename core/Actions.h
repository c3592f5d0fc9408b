#pragma once
/// @file
/// The actions a program's keys are bound to: their names, default keys and, for the ones the
/// framework answers itself, what they do. A context is filled from the table in use when it is made;
/// the 38 default actions unless a program brings its own.
#include <string>
#include <vector>

#include "core/Keys.h"
#pragma GCC visibility push(default)

/// The default actions, in the order of the default table (an action's number is its row). Programs
/// with a table of their own number their actions themselves; the framework's own behaviours find
/// theirs by what they are (ActionEntry::does), wherever a table puts them.
enum Action : int {
    ACTION_ROLL_BOXES,
    ACTION_SPIN_LEFT_BOX,
    ACTION_SPIN_TOP_BOX,
    ACTION_CLONE_RIGHT_BOX,
    ACTION_CLONE_LEFT_SOUND,
    ACTION_CLONE_SPOTLIGHT,
    ACTION_DETACH_CHILD_BOX,
    ACTION_ATTACH_CHILD_BOX,
    ACTION_PITCH_UP,
    ACTION_PITCH_DOWN,
    ACTION_YAW_LEFT,
    ACTION_YAW_RIGHT,
    ACTION_MOVE_CAMERA_FORWARD,
    ACTION_MOVE_CAMERA_BACKWARD,
    ACTION_ROLL_CAMERA_LEFT,
    ACTION_ROLL_CAMERA_RIGHT,
    ACTION_STRAFE_CAMERA_LEFT,
    ACTION_STRAFE_CAMERA_RIGHT,
    ACTION_STRAFE_CAMERA_LEFT_ALT,
    ACTION_STRAFE_CAMERA_RIGHT_ALT,
    ACTION_FLY_CAMERA_UP,
    ACTION_FLY_CAMERA_DOWN,
    ACTION_TOGGLE_BACKGROUND_SOUND,
    ACTION_EXPLOSION_SOUND,
    ACTION_INCREASE_VOLUME,
    ACTION_DECREASE_VOLUME,
    ACTION_SPEED_UP_SOUND,
    ACTION_SLOW_DOWN_SOUND,
    ACTION_TOGGLE_POINT_LIGHT,
    ACTION_TOGGLE_SPOT_LIGHT,
    ACTION_TOGGLE_DISTANT_LIGHT,
    ACTION_TOGGLE_CLONED_LIGHT,
    ACTION_TOGGLE_HUD,
    ACTION_HUD_MOVE_LEFT,
    ACTION_HUD_MOVE_RIGHT,
    ACTION_HUD_MOVE_UP,
    ACTION_HUD_MOVE_DOWN,
    ACTION_SELECT_CAMERA,
    DEFAULT_ACTION_COUNT
};

/// What an action of the program's own is to the framework: none of its behaviours.
inline constexpr int OWN_ACTION = -1;

/// One action: the name the dialog lists, the key it starts bound to, and which of the default
/// actions it is (the framework's camera flight, HUD toggle and moves, volume and speed, and camera
/// selection answer only to the actions that say they are theirs).
struct ActionEntry {
    /// The name the dialog lists.
    std::wstring name;
    /// A row of KEY_NAMES: a Key.
    int key = 0;
    /// An Action, or OWN_ACTION.
    int does = OWN_ACTION;
};
/// A program's actions in the order it numbers them.
using ActionTable = std::vector<ActionEntry>;

/// The default action `action` under its default name, bound to `key` (its default key when none is
/// given): for a program that keeps a few of the framework's behaviours in a table of its own.
ActionEntry frameworkAction(Action action, int key = -1);

/// The most actions a context holds.
inline constexpr int MAX_ACTIONS = 64;

/// The 38 actions of the dialog, the match and the showcase; each is the framework's action of its row.
const ActionTable& defaultActions();
/// The table the next context is filled from (not owned; null: the default one).
void useActions(const ActionTable* table);
/// The table the next context is filled from.
const ActionTable& actionsInUse();

#pragma GCC visibility pop
