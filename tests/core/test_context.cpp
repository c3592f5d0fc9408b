#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/Actions.h"
#include "core/Context.h"

namespace {

// The context is destroyed through Delete(), as every caller does.
struct ContextTest : testing::Test {
    // googletest builds a new fixture for each test, so bindings and texts changed in one test do
    // not reach the next.
    iContext* context = CreateContext();
    ~ContextTest() override { context->Delete(); }

    // The copy into a wstring makes the checks compare characters; comparing the returned pointers
    // would compare addresses.
    std::wstring text(int table, int row) const { return context->getText(table, row); }
    // Goes from an action to the name of its key in two lookups: action 0 is bound to key 17, and
    // row 17 of the key names is "R".
    std::wstring keyOf(int action) const { return text(KEY_NAMES, context->boundKey(action)); }
};

}  // namespace

TEST_F(ContextTest, FreshContextHoldsOnlyTheCounts) {
    // Four integer attributes start as table sizes: 38 actions, 80 keys, 5 sound slots and 128
    // buttons. The rest must be 0, so an attribute that gains a starting value has to be added to
    // this expression.
    for (int a = 0; a < INT_ATTRIBUTES; ++a) {
        int expected = a == ACTION_COUNT ? 38 : a == KEY_COUNT ? 80 : a == SOUND_SLOT_COUNT ? 5
                     : a == BUTTON_COUNT ? 128 : 0;
        EXPECT_EQ(context->getInt(a), expected) << "attribute " << a;
    }
    for (int f = 0; f < FLOAT_ATTRIBUTES; ++f) EXPECT_EQ(context->getFloat(f), 0.0f) << f;
    for (int v = 0; v < VECTOR_ATTRIBUTES; ++v) EXPECT_EQ(context->getVector(v), Vector()) << v;

    // Nothing is pressed: every keyboard entry (seen through a rebound action), every button.
    for (int a = 0; a < DEFAULT_ACTION_COUNT; ++a) EXPECT_FALSE(context->actionPressed(a));
    // The keyboard flags are read only by way of an action here, so one action is moved over all
    // 256 entries in turn. The fixture's context is thrown away afterwards, so the binding need
    // not be put back.
    for (int k = 0; k < 256; ++k) {
        context->bindKey(ACTION_ROLL_BOXES, k);
        EXPECT_FALSE(context->actionPressed(ACTION_ROLL_BOXES)) << "key " << k;
    }
    for (int b = 0; b < 128; ++b) EXPECT_FALSE(context->joystickButton(b)) << b;
    for (int b = 0; b < 3; ++b) EXPECT_FALSE(context->mouseButton(b)) << b;
    // With the trigger attribute still 0, this reads joystick button 0.
    EXPECT_FALSE(context->triggerPressed());
}

TEST_F(ContextTest, DeviceTablesStartEmpty) {
    struct Table {
        int table, rows;
    };
    // The first, second and last rows stand for the whole table; the last one also shows that the
    // table reaches as far as its stated number of rows.
    for (Table t : {Table{ADAPTER_NAMES, 10}, Table{MODE_NAMES, 10000}, Table{CONTROLLER_NAMES, 10},
                    Table{BUTTON_NAMES, 1280}})
        for (int row : {0, 1, t.rows - 1}) EXPECT_EQ(text(t.table, row), L"") << t.table << ":" << row;
}

TEST_F(ContextTest, KeyNames) {
    struct Row {
        int row;
        const wchar_t* name;
    };
    // The first and last of each group, and the punctuation one by one.
    const Row rows[] = {
        {0, L"A"}, {25, L"Z"}, {26, L"1"}, {34, L"9"}, {35, L"0"}, {36, L"F1"}, {47, L"F12"},
        {48, L"Space"}, {49, L"Enter"}, {50, L"Up"}, {51, L"Down"}, {52, L"PageUp"},
        {53, L"PageDown"}, {54, L"Left"}, {55, L"Right"}, {56, L"NumPad 1"}, {64, L"NumPad 9"},
        {65, L"Escape"}, {66, L";"}, {67, L"'"}, {68, L"["}, {69, L"]"}, {70, L"\\"}, {71, L","},
        {72, L"."}, {73, L"/"}, {74, L"*"}, {75, L"\u0060"}, {76, L"-"}, {77, L"_"}, {78, L"="},
        {79, L"+"},
    };
    // The row number is what a binding stores, so moving a name to another row would silently
    // change what the default keys mean.
    for (const Row& r : rows) EXPECT_EQ(text(KEY_NAMES, r.row), r.name) << "row " << r.row;

    // Every one of the 80 names is there and none repeats (a shifted or doubled row shows).
    std::set<std::wstring> names;
    for (int k = 0; k < 80; ++k) {
        // Needed beside the count below: a single empty name would still be one distinct entry of
        // the set and leave its size at 80.
        EXPECT_NE(text(KEY_NAMES, k), L"") << k;
        names.insert(text(KEY_NAMES, k));
    }
    EXPECT_EQ(names.size(), 80u);
}

TEST_F(ContextTest, ActionsAndTheirDefaultKeys) {
    struct Row {
        const wchar_t* name;
        const wchar_t* key;
    };
    // The position in this list is the action's number. Three keys appear twice on purpose of the
    // table: W and S each drive a camera move and a sound speed, and V both attaches the child box
    // and moves the heads up display left.
    const Row actions[38] = {
        {L"Roll Boxes", L"R"}, {L"Spin Left Box", L"T"}, {L"Spin Top Box", L"Y"},
        {L"Clone Right Box", L"U"}, {L"Clone Left Sound", L"I"}, {L"Clone SpotLight", L"O"},
        {L"Detach Child Box", L"P"}, {L"Attach Child Box", L"V"}, {L"Pitch Up", L"PageUp"},
        {L"Pitch Down", L"PageDown"}, {L"Yaw Left", L"Z"}, {L"Yaw Right", L"C"},
        {L"Move Camera Forward", L"W"}, {L"Move Camera Backward", L"S"},
        {L"Roll Camera Left", L"Q"}, {L"Roll Camera Right", L"E"},
        {L"Strafe Camera Left", L"A"}, {L"Strafe Camera Right", L"D"},
        {L"Strafe Camera Left Alt", L"Left"}, {L"Strafe Camera Right Alt", L"Right"},
        {L"Fly Camera Up", L"Up"}, {L"Fly Camera Down", L"Down"},
        {L"Toggle Background Sound", L"F3"}, {L"Explosion Sound", L"F4"},
        {L"Increase Volume", L"F6"}, {L"Decrease Volume", L"F7"}, {L"Speed Up Sound", L"W"},
        {L"Slow Down Sound", L"S"}, {L"Toggle Point Light", L"J"}, {L"Toggle Spot Light", L"K"},
        {L"Toggle Distant Light", L"L"}, {L"Toggle Cloned Light", L"H"},
        {L"Toggle Heads Up Display", L"F"}, {L"Heads Up Display - Move Left", L"V"},
        {L"Heads Up Display - Move Right", L"B"}, {L"Heads Up Display - Move Up", L"N"},
        {L"Heads Up Display - Move Down", L"M"}, {L"Select Camera", L"X"},
    };
    for (int a = 0; a < 38; ++a) {
        EXPECT_EQ(text(ACTION_NAMES, a), actions[a].name) << "action " << a;
        EXPECT_EQ(keyOf(a), actions[a].key) << "action " << a;
        // The general entry table and boundKey must give the same number for an action.
        EXPECT_EQ(context->getEntry(ACTION_KEYS, a), context->boundKey(a));
    }
    // Checks one binding as a bare number: counting from A at 0, W is 22. The loop above would not
    // notice if bindings and key names were both renumbered alike.
    EXPECT_EQ(context->boundKey(ACTION_MOVE_CAMERA_FORWARD), 22);
}

// The framework and the showcase ask for actions by name: each name must be the row of the default
// table that carries that action, or a key would drive the wrong effect.
TEST(ContextActions, EachNamedActionIsItsRowOfTheDefaultTable) {
    // Pairs each enumerator with its name, so the check does not depend on the order of this list,
    // only on the enumerator's value as an index.
    const std::pair<Action, const wchar_t*> named[] = {
        {ACTION_ROLL_BOXES, L"Roll Boxes"},
        {ACTION_SPIN_LEFT_BOX, L"Spin Left Box"},
        {ACTION_SPIN_TOP_BOX, L"Spin Top Box"},
        {ACTION_CLONE_RIGHT_BOX, L"Clone Right Box"},
        {ACTION_CLONE_LEFT_SOUND, L"Clone Left Sound"},
        {ACTION_CLONE_SPOTLIGHT, L"Clone SpotLight"},
        {ACTION_DETACH_CHILD_BOX, L"Detach Child Box"},
        {ACTION_ATTACH_CHILD_BOX, L"Attach Child Box"},
        {ACTION_PITCH_UP, L"Pitch Up"},
        {ACTION_PITCH_DOWN, L"Pitch Down"},
        {ACTION_YAW_LEFT, L"Yaw Left"},
        {ACTION_YAW_RIGHT, L"Yaw Right"},
        {ACTION_MOVE_CAMERA_FORWARD, L"Move Camera Forward"},
        {ACTION_MOVE_CAMERA_BACKWARD, L"Move Camera Backward"},
        {ACTION_ROLL_CAMERA_LEFT, L"Roll Camera Left"},
        {ACTION_ROLL_CAMERA_RIGHT, L"Roll Camera Right"},
        {ACTION_STRAFE_CAMERA_LEFT, L"Strafe Camera Left"},
        {ACTION_STRAFE_CAMERA_RIGHT, L"Strafe Camera Right"},
        {ACTION_STRAFE_CAMERA_LEFT_ALT, L"Strafe Camera Left Alt"},
        {ACTION_STRAFE_CAMERA_RIGHT_ALT, L"Strafe Camera Right Alt"},
        {ACTION_FLY_CAMERA_UP, L"Fly Camera Up"},
        {ACTION_FLY_CAMERA_DOWN, L"Fly Camera Down"},
        {ACTION_TOGGLE_BACKGROUND_SOUND, L"Toggle Background Sound"},
        {ACTION_EXPLOSION_SOUND, L"Explosion Sound"},
        {ACTION_INCREASE_VOLUME, L"Increase Volume"},
        {ACTION_DECREASE_VOLUME, L"Decrease Volume"},
        {ACTION_SPEED_UP_SOUND, L"Speed Up Sound"},
        {ACTION_SLOW_DOWN_SOUND, L"Slow Down Sound"},
        {ACTION_TOGGLE_POINT_LIGHT, L"Toggle Point Light"},
        {ACTION_TOGGLE_SPOT_LIGHT, L"Toggle Spot Light"},
        {ACTION_TOGGLE_DISTANT_LIGHT, L"Toggle Distant Light"},
        {ACTION_TOGGLE_CLONED_LIGHT, L"Toggle Cloned Light"},
        {ACTION_TOGGLE_HUD, L"Toggle Heads Up Display"},
        {ACTION_HUD_MOVE_LEFT, L"Heads Up Display - Move Left"},
        {ACTION_HUD_MOVE_RIGHT, L"Heads Up Display - Move Right"},
        {ACTION_HUD_MOVE_UP, L"Heads Up Display - Move Up"},
        {ACTION_HUD_MOVE_DOWN, L"Heads Up Display - Move Down"},
        {ACTION_SELECT_CAMERA, L"Select Camera"},
    };
    const ActionTable& table = defaultActions();
    // The sizes must agree before the loop indexes the table by enumerator; a shorter table would
    // be read past its end.
    ASSERT_EQ(table.size(), std::size(named));
    EXPECT_EQ(DEFAULT_ACTION_COUNT, static_cast<int>(table.size()));
    for (const auto& [action, name] : named) EXPECT_EQ(table[action].name, name) << "action " << action;
}

// A program's own table: what fits in the context's rows, keys kept inside the key table; the next
// context after it is gone has the defaults again.
TEST(ContextActions, AProgramsTableIsCutToTheContextsRowsAndItsKeysToTheKeyTable) {
    ActionTable own;
    // Five rows more than the context can hold, with each action bound to the key of its own
    // number, so that a kept key can be told from a changed one.
    for (int a = 0; a < MAX_ACTIONS + 5; ++a) own.push_back({L"Action " + std::to_wstring(a), a});
    own[1].key = 500;
    own[2].key = -3;
    // The table must be in force when the context is created, as that is when it is taken up.
    useActions(&own);
    iContext* context = CreateContext();
    // The defaults are put back straight after the creation. The checks below still see the
    // program's actions, so a living context does not follow a later change of the table.
    useActions(nullptr);
    EXPECT_EQ(context->getInt(ACTION_COUNT), MAX_ACTIONS);
    EXPECT_EQ(context->getText(ACTION_NAMES, MAX_ACTIONS - 1), L"Action " + std::to_wstring(MAX_ACTIONS - 1));
    // A key outside 0 to 79 goes to the nearer end: 500 becomes 79 and -3 becomes 0, while 30 lies
    // inside and stays.
    EXPECT_EQ(context->boundKey(1), 79);
    EXPECT_EQ(context->boundKey(2), 0);
    EXPECT_EQ(context->boundKey(30), 30);
    context->Delete();

    // Created with no program table set, so the 38 default actions are back and nothing of the
    // earlier context remains.
    context = CreateContext();
    EXPECT_EQ(context->getInt(ACTION_COUNT), 38);
    EXPECT_STREQ(context->getText(ACTION_NAMES, 0), L"Roll Boxes");
    context->Delete();
}

// Each named key is its row of the key table: the enum and the table cannot drift apart.
TEST_F(ContextTest, EachNamedKeyIsItsRowOfTheKeyTable) {
    const std::pair<Key, const wchar_t*> keys[] = {
        {KEY_A, L"A"}, {KEY_Z, L"Z"}, {KEY_1, L"1"}, {KEY_9, L"9"}, {KEY_0, L"0"}, {KEY_F1, L"F1"},
        {KEY_F12, L"F12"}, {KEY_SPACE, L"Space"}, {KEY_ENTER, L"Enter"}, {KEY_UP, L"Up"},
        {KEY_DOWN, L"Down"}, {KEY_PAGE_UP, L"PageUp"}, {KEY_PAGE_DOWN, L"PageDown"}, {KEY_LEFT, L"Left"},
        {KEY_RIGHT, L"Right"}, {KEY_NUMPAD_1, L"NumPad 1"}, {KEY_NUMPAD_9, L"NumPad 9"},
        {KEY_ESCAPE, L"Escape"}, {KEY_SEMICOLON, L";"}, {KEY_APOSTROPHE, L"'"}, {KEY_LEFT_BRACKET, L"["},
        {KEY_RIGHT_BRACKET, L"]"}, {KEY_BACKSLASH, L"\\"}, {KEY_COMMA, L","}, {KEY_PERIOD, L"."},
        {KEY_SLASH, L"/"}, {KEY_ASTERISK, L"*"}, {KEY_GRAVE, L"\u0060"}, {KEY_MINUS, L"-"},
        {KEY_UNDERSCORE, L"_"}, {KEY_EQUALS, L"="}, {KEY_PLUS, L"+"},
    };
    for (const auto& [key, name] : keys) EXPECT_EQ(text(KEY_NAMES, key), name) << "key " << key;
    EXPECT_EQ(context->getInt(KEY_COUNT), KEYS_IN_TABLE);
}

// A program that keeps a few of the framework's actions: they are found where its table puts them,
// the ones it left out are found nowhere and never read pressed, whatever key is down.
TEST(ContextActions, TheFrameworksActionsAreFoundByWhatTheyAreNotByTheirRow) {
    const ActionTable own = {{L"Left", KEY_LEFT},
                             {L"Right", KEY_RIGHT},
                             frameworkAction(ACTION_SELECT_CAMERA, KEY_C),
                             frameworkAction(ACTION_TOGGLE_HUD)};
    useActions(&own);
    iContext* context = CreateContext();
    useActions(nullptr);
    EXPECT_EQ(context->getInt(ACTION_COUNT), 4);
    EXPECT_STREQ(context->getText(ACTION_NAMES, 2), L"Select Camera");
    EXPECT_EQ(context->findAction(ACTION_SELECT_CAMERA), 2);
    EXPECT_EQ(context->findAction(ACTION_TOGGLE_HUD), 3);
    EXPECT_EQ(context->boundKey(3), defaultActions()[ACTION_TOGGLE_HUD].key);
    EXPECT_EQ(context->findAction(ACTION_ROLL_BOXES), -1);
    EXPECT_EQ(context->findAction(-1), -1);
    EXPECT_EQ(context->findAction(DEFAULT_ACTION_COUNT), -1);

    for (int key = 0; key < KEYS_IN_TABLE; ++key) context->setPressed(KEYBOARD, key, true);
    EXPECT_TRUE(context->frameworkActionPressed(ACTION_SELECT_CAMERA));
    for (int action = 0; action < DEFAULT_ACTION_COUNT; ++action) {
        if (action == ACTION_SELECT_CAMERA || action == ACTION_TOGGLE_HUD) continue;
        EXPECT_FALSE(context->frameworkActionPressed(action)) << "action " << action;
    }
    context->Delete();

    // The default table is each framework action at its own row.
    context = CreateContext();
    for (int action = 0; action < DEFAULT_ACTION_COUNT; ++action) EXPECT_EQ(context->findAction(action), action);
    context->Delete();
}

TEST_F(ContextTest, SoundSlotsAndDefaultFiles) {
    const wchar_t* slots[] = {L"Background", L"Discrete", L"Object", L"Local Left", L"Local Right"};
    const wchar_t* files[] = {
        L"Crickets (by quorvalen) .xwma", L"Gong (by quorvalen) .xwma",
        L"Goat (by quorvalen) .xwma", L"Street_accordeonist (by quorvalen) .xwma",
        L"Fortaleza election campaign (by quorvalen) .xwma",
    };
    // The slot's number is the row in both tables, so a name and its default file must stay at the
    // same index.
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(text(SOUND_SLOT_NAMES, s), slots[s]);
        EXPECT_EQ(text(SOUND_FILES, s), files[s]);
    }
}

TEST_F(ContextTest, TextIsBoundedAndStoredInPlace) {
    // Longer than a row can give back: of the 300 characters 255 remain. The write goes to the
    // last row of the table and the row before it is checked for spill.
    const std::wstring longText(300, L'x');
    context->setText(MODE_NAMES, 9999, longText.c_str());
    EXPECT_EQ(text(MODE_NAMES, 9999), std::wstring(255, L'x'));
    // The row beside it is untouched by the cut.
    EXPECT_EQ(text(MODE_NAMES, 9998), L"");

    // getText hands out the row itself: it shows later writes, and a shorter text replaces
    // a longer one completely.
    const wchar_t* row = context->getText(SOUND_FILES, 2);
    context->setText(SOUND_FILES, 2, L"bleat.wav");
    // Compares addresses, not characters: the row must not move when its text is set, or pointers
    // handed out earlier would go stale.
    EXPECT_EQ(context->getText(SOUND_FILES, 2), row);
    // Read through the pointer taken before the write. The default file name was longer, and none
    // of its tail may show.
    EXPECT_EQ(std::wstring(row), L"bleat.wav");

    // Characters outside ASCII must come back unchanged.
    context->setText(ADAPTER_NAMES, 0, L"Caf\u00e9 \u20ac");
    EXPECT_EQ(text(ADAPTER_NAMES, 0), L"Caf\u00e9 \u20ac");
}

TEST_F(ContextTest, AttributesRoundTrip) {
    context->setInt(WINDOW_WIDTH, 1024);
    context->setInt(MOUSE_DX, -7);
    // An attribute may also be given by plain number, as here and with float 9 below.
    context->setInt(39, 123);
    context->setFloat(FAR_CLIP, 2000.0f);
    context->setFloat(9, -0.5f);
    context->setVector(CAMERA_HEADING, Vector(0, -1, 0.5f));
    context->setVector(AMBIENT_LIGHT, Vector(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(context->getInt(WINDOW_WIDTH), 1024);
    EXPECT_EQ(context->getInt(MOUSE_DX), -7);
    EXPECT_EQ(context->getInt(39), 123);
    // Attributes next to the ones written must still be zero, which would catch a write landing in
    // the wrong place; the camera's up vector below serves the same end.
    EXPECT_EQ(context->getInt(WINDOW_HEIGHT), 0);
    EXPECT_EQ(context->getFloat(FAR_CLIP), 2000.0f);
    EXPECT_EQ(context->getFloat(9), -0.5f);
    EXPECT_EQ(context->getVector(CAMERA_HEADING), Vector(0, -1, 0.5f));
    EXPECT_EQ(context->getVector(AMBIENT_LIGHT), Vector(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(context->getVector(CAMERA_UP), Vector());

    // bindKey and setEntry write the same table.
    context->bindKey(ACTION_ROLL_BOXES, 79);
    // Written by bindKey and read by getEntry; the next pair goes the other way, from setEntry to
    // boundKey.
    EXPECT_EQ(context->getEntry(ACTION_KEYS, ACTION_ROLL_BOXES), 79);
    context->setEntry(ACTION_KEYS, ACTION_SELECT_CAMERA, 48);
    EXPECT_EQ(context->boundKey(ACTION_SELECT_CAMERA), 48);
}

TEST_F(ContextTest, ActionsFollowTheirBoundKeys) {
    // Key numbers are rows of the key names, counted from A at 0.
    const int W = 22, S = 18;
    context->setPressed(KEYBOARD, W, true);
    // W is bound to both "Move Camera Forward" and "Speed Up Sound".
    EXPECT_TRUE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
    EXPECT_TRUE(context->actionPressed(ACTION_SPEED_UP_SOUND));
    EXPECT_FALSE(context->actionPressed(ACTION_MOVE_CAMERA_BACKWARD));
    EXPECT_FALSE(context->actionPressed(ACTION_SLOW_DOWN_SOUND));

    // Rebinding moves the action to the new key; the other action on W is unaffected.
    context->bindKey(ACTION_MOVE_CAMERA_FORWARD, S);
    // W is still held, but the action now listens to S, which is not down yet. The answer is
    // worked out from the present binding and not remembered from the key press.
    EXPECT_FALSE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
    EXPECT_TRUE(context->actionPressed(ACTION_SPEED_UP_SOUND));
    context->setPressed(KEYBOARD, S, true);
    EXPECT_TRUE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
    // Releasing W must end the action still bound to it, while the moved action depends on S
    // alone.
    context->setPressed(KEYBOARD, W, false);
    EXPECT_FALSE(context->actionPressed(ACTION_SPEED_UP_SOUND));
}

TEST_F(ContextTest, DevicesKeepSeparatePressedTables) {
    // The same index, 2, is then asked of the joystick and the keyboard, so a table shared between
    // devices would show at once.
    context->setPressed(MOUSE, 2, true);
    EXPECT_TRUE(context->mouseButton(2));
    EXPECT_FALSE(context->joystickButton(2));
    EXPECT_FALSE(context->actionPressed(ACTION_YAW_RIGHT));  // key 2 ("C") on the keyboard

    context->setPressed(JOYSTICK, 127, true);
    EXPECT_TRUE(context->joystickButton(127));
    EXPECT_FALSE(context->triggerPressed());  // trigger is button 0
    // The trigger is an attribute holding a button number. Pointing it at button 127, already
    // held, makes it pressed without a new press, and letting go of that button releases it.
    context->setInt(TRIGGER, 127);
    EXPECT_TRUE(context->triggerPressed());
    context->setPressed(JOYSTICK, 127, false);
    EXPECT_FALSE(context->triggerPressed());

    // The keyboard table reaches past the 80 named keys.
    context->setPressed(KEYBOARD, 255, true);
    // Unlike the keys in a program's own action table, a key given to bindKey is not pulled back
    // to 79: 255 stays 255 and finds its flag.
    context->bindKey(ACTION_ROLL_BOXES, 255);
    EXPECT_TRUE(context->actionPressed(ACTION_ROLL_BOXES));
}
