#pragma once
// The actions a program's keys are bound to: their names and default keys. A context is filled from
// the table in use when it is made; the 38 default actions unless a program brings its own.
#include <string>
#include <vector>

struct ActionEntry {
    std::wstring name;
    int key = 0;  // a row of KEY_NAMES
};
using ActionTable = std::vector<ActionEntry>;

// The most actions a context holds.
inline constexpr int MAX_ACTIONS = 64;

// The 38 actions of the dialog, the match and the showcase.
const ActionTable& defaultActions();
// The table the next context is filled from (not owned; null: the default one).
void useActions(const ActionTable* table);
const ActionTable& actionsInUse();
