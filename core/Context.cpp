#include "core/Context.h"

#include <algorithm>

#include "core/Actions.h"
#include "core/Error.h"

namespace {

constexpr int pressedSizes[3] = {256, 3, 128};  // keyboard, mouse, joystick
constexpr int rowCounts[STRING_TABLES] = {10, 10000, 10, 1280, MAX_ACTIONS, 80, 5, 5};
constexpr int BUTTONS_PER_CONTROLLER = 128;

// A key's row here is the number actions are bound to: A is 0, Z is 25, "1" is 26 and Space is 48.
// Moving a name changes the meaning of every key number after it.
constexpr const wchar_t* keyNames[] = {
    L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L", L"M",
    L"N", L"O", L"P", L"Q", L"R", L"S", L"T", L"U", L"V", L"W", L"X", L"Y", L"Z",
    L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"0",
    L"F1", L"F2", L"F3", L"F4", L"F5", L"F6", L"F7", L"F8", L"F9", L"F10", L"F11", L"F12",
    L"Space", L"Enter", L"Up", L"Down", L"PageUp", L"PageDown", L"Left", L"Right",
    L"NumPad 1", L"NumPad 2", L"NumPad 3", L"NumPad 4", L"NumPad 5", L"NumPad 6",
    L"NumPad 7", L"NumPad 8", L"NumPad 9",
    L"Escape", L";", L"'", L"[", L"]", L"\\", L",", L".", L"/", L"*", L"`", L"-", L"_", L"=", L"+",
};

constexpr const wchar_t* soundSlots[] = {
    L"Background", L"Discrete", L"Object", L"Local Left", L"Local Right",
};

constexpr const wchar_t* soundFiles[] = {
    L"Crickets (by quorvalen) .xwma",
    L"Gong (by quorvalen) .xwma",
    L"Goat (by quorvalen) .xwma",
    L"Street_accordeonist (by quorvalen) .xwma",
    L"Fortaleza election campaign (by quorvalen) .xwma",
};

constexpr int KEYS = sizeof keyNames / sizeof *keyNames;
static_assert(KEYS == KEYS_IN_TABLE);
constexpr int SOUND_SLOTS = sizeof soundSlots / sizeof *soundSlots;
static_assert(KEYS == rowCounts[KEY_NAMES] && MAX_ACTIONS == rowCounts[ACTION_NAMES]);
static_assert(SOUND_SLOTS == rowCounts[SOUND_SLOT_NAMES] && SOUND_SLOTS == rowCounts[SOUND_FILES]);
static_assert(sizeof soundFiles / sizeof *soundFiles == SOUND_SLOTS);

}  // namespace

Context::Context() {
    for (int device = 0; device < 3; ++device) {
        pressed[device] = std::make_unique<bool[]>(pressedSizes[device]);  // value-initialised: false
        wentDown[device] = std::make_unique<bool[]>(pressedSizes[device]);
    }
    ints[BUTTON_COUNT] = BUTTONS_PER_CONTROLLER;

    // Every row starts empty; make_unique value-initialises the characters to 0.
    for (int table = 0; table < STRING_TABLES; ++table)
        texts[table] = std::make_unique<Row[]>(rowCounts[table]);

    fillTable(KEY_NAMES, keyNames, KEYS);
    ints[KEY_COUNT] = KEYS;

    // The program's actions; what lies past the context's rows is left out, and a key outside the key
    // table is clamped into it.
    const ActionTable& actions = actionsInUse();
    const int count = std::min(static_cast<int>(actions.size()), MAX_ACTIONS);
    tables[ACTION_KEYS] = std::make_unique<int[]>(MAX_ACTIONS);
    std::fill(std::begin(rowOf), std::end(rowOf), -1);
    for (int a = 0; a < count; ++a) {
        setText(ACTION_NAMES, a, actions[a].name.c_str());
        tables[ACTION_KEYS][a] = std::clamp(actions[a].key, 0, KEYS - 1);
        // The first row that says it is a default action is that action.
        const int does = actions[a].does;
        if (does >= 0 && does < DEFAULT_ACTION_COUNT && rowOf[does] < 0) rowOf[does] = a;
    }
    ints[ACTION_COUNT] = count;

    fillTable(SOUND_SLOT_NAMES, soundSlots, SOUND_SLOTS);
    fillTable(SOUND_FILES, soundFiles, SOUND_SLOTS);
    ints[SOUND_SLOT_COUNT] = SOUND_SLOTS;
}

void Context::fillTable(int table, const wchar_t* const* names, int count) {
    for (int row = 0; row < count; ++row) setText(table, row, names[row]);
}

// A row has one element more than MAX_DESC, which leaves room for the terminator: a text of 300
// characters is cut to its first 255.
void Context::setText(int table, int index, const wchar_t* text) {
    stringCopy(texts[table][index].data(), text, MAX_DESC);
}

void Context::setEntry(int table, int index, int value) { tables[table][index] = value; }
void Context::setFloat(int attribute, float value) { floats[attribute] = value; }
void Context::setInt(int attribute, int value) { ints[attribute] = value; }
void Context::setVector(int attribute, Vector v) { vectors[attribute] = v; }
void Context::bindKey(int action, int key) { tables[ACTION_KEYS][action] = key; }
void Context::setPressed(int device, int index, bool down) {
    pressed[device][index] = down;
    if (down) wentDown[device][index] = true;
}
void Context::beginInputFrame(int device) { std::fill_n(wentDown[device].get(), pressedSizes[device], false); }
int Context::boundKey(int action) const { return tables[ACTION_KEYS][action]; }
Vector Context::getVector(int attribute) const { return vectors[attribute]; }
const wchar_t* Context::getText(int table, int index) const { return texts[table][index].data(); }
int Context::getEntry(int table, int index) const { return tables[table][index]; }
float Context::getFloat(int attribute) const { return floats[attribute]; }
int Context::getInt(int attribute) const { return ints[attribute]; }
bool Context::triggerPressed() const { return pressed[JOYSTICK][ints[TRIGGER]]; }
bool Context::joystickButton(int button) const { return pressed[JOYSTICK][button]; }
bool Context::mouseButton(int button) const { return pressed[MOUSE][button]; }
bool Context::actionPressed(int action) const { return pressed[KEYBOARD][boundKey(action)]; }
bool Context::actionPressedSinceLastFrame(int action) const {
    const int key = boundKey(action);
    return pressed[KEYBOARD][key] || wentDown[KEYBOARD][key];
}
int Context::findAction(int action) const {
    return action >= 0 && action < DEFAULT_ACTION_COUNT ? rowOf[action] : -1;
}
bool Context::frameworkActionPressed(int action) const {
    const int row = findAction(action);
    return row >= 0 && actionPressed(row);
}
void Context::Delete() { delete this; }

iContext* CreateContext() { return new Context; }
