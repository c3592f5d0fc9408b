// The configuration dialog on the headless dialog backend: a scripted user, the context filled by the
// test as the display and the joystick would fill it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Actions.h"
#include "core/DialogTemplate.h"
#include "core/Presentation.h"
#include "core/iContext.h"
#include "core/iUserDialog.h"
#include "platform/null/NullDialog.h"
#include "support/ScratchDirectory.h"

namespace {

using platform::NullDialog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int formats = 6, modes = 3;
constexpr int actionHud = ACTION_TOGGLE_HUD, keyF = 5, keyG = 6;

class UserDialogTest : public ::testing::Test {
protected:
    // The headless backend is installed first, then the context, then the dialog that works on it.
    // TearDown undoes this in reverse, so the dialog goes before its context.
    void SetUp() override {
        platform::useDialogs(&dialogs);
        context = CreateContext();
        dialog = CreateUserDialog(nullptr, context);
    }
    void TearDown() override {
        dialog->Delete();
        context->Delete();
        platform::useDialogs(nullptr);
    }

    // Adapter a lists `lines` as modes 0, 1, ... of format `format`, as the display's interrogate does.
    void addAdapter(int a, const wchar_t* name, int format, std::vector<const wchar_t*> lines) {
        // The count is the highest adapter number plus one, so a second call for the same adapter,
        // adding another format, does not count it twice.
        context->setInt(ADAPTER_COUNT, std::max(context->getInt(ADAPTER_COUNT), a + 1));
        context->setInt(MODE_COUNT, modes);
        context->setInt(FORMAT_COUNT, formats);
        context->setText(ADAPTER_NAMES, a, name);
        // Format 5, mode 0 of adapter 0 lands at index 5, and format 0, mode 0 of adapter 1 at 18.
        // At most three lines fit: a fourth would have index 18 as well and overwrite the next
        // adapter's first mode.
        for (int m = 0; m < static_cast<int>(lines.size()); ++m)
            context->setText(MODE_NAMES, format + formats * (m + modes * a), lines[m]);
    }
    // Controller c with the named buttons at their numbers, as the joystick's interrogate does.
    void addController(int c, const wchar_t* name, std::vector<std::pair<int, const wchar_t*>> buttons) {
        context->setInt(CONTROLLER_COUNT, std::max(context->getInt(CONTROLLER_COUNT), c + 1));
        context->setText(CONTROLLER_NAMES, c, name);
        // Each controller owns 128 consecutive names, so button 3 of controller 1 is entry 131.
        // Numbers left out of the list stay unset, which gives the tests controllers with gaps.
        for (auto [j, button] : buttons) context->setText(BUTTON_NAMES, c * 128 + j, button);
    }
    void addSoundFiles(std::vector<std::string> names) {
        // Creates the audio folder and, inside it, a directory with the name of a sound file,
        // which the dialog must not list.
        std::filesystem::create_directories("resources/audio/folder.wav");
        for (const std::string& n : names) std::ofstream("resources/audio/" + n) << "x";
    }
    // Runs the dialog with `user` acting in it.
    bool configure(std::function<void(NullDialog&)> user) {
        // The script is replaced on every run, so none carries over. With nullptr nobody acts and
        // the dialog ends confirmed as it opened.
        dialogs.user = std::move(user);
        return dialog->configure();
    }
    // Valid only after a run has been recorded. In a run, `opened` holds the controls before the
    // user acted and `closed` holds them at the end.
    const platform::NullDialogs::Run& last() const { return dialogs.runs.back(); }

    testsupport::ScratchDirectory scratch;
    platform::NullDialogs dialogs;
    iContext* context = nullptr;
    iUserDialog* dialog = nullptr;
};

TEST_F(UserDialogTest, OpensTranslucentWithItsListsAndTheFocusOnTheAdapters) {
    ASSERT_TRUE(configure(nullptr));
    const auto& run = last();
    EXPECT_EQ(run.caption, L"Configure velmora - Controller");
    EXPECT_EQ(run.opacity, 242);
    EXPECT_EQ(run.opened.focus, ADAPTER_LIST);
    EXPECT_EQ(run.opened[ACTION_LIST].entries.size(), 38u);
    EXPECT_EQ(run.opened[ACTION_LIST].selected(), L"Roll Boxes");
    // Each action carries its key; the key list shows the selected action's.
    EXPECT_EQ(run.opened[ACTION_LIST].data[actionHud], keyF);
    EXPECT_EQ(run.opened[KEY_LIST].entries.size(), 80u);
    // R belongs to action 0, the one selected at opening.
    EXPECT_EQ(run.opened[KEY_LIST].selected(), L"R");
    EXPECT_TRUE(run.opened[KEY_LIST].enabled);
    EXPECT_THAT(run.opened[SOUND_SLOT_LIST].entries,
                ElementsAre(L"Background", L"Discrete", L"Object", L"Local Left", L"Local Right"));
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_THAT(testsupport::ScratchDirectory::errors(), IsEmpty());
}

// A program of four actions with a title of its own: its caption, and its four actions only.
TEST_F(UserDialogTest, AProgramsDialogHasItsCaptionAndListsOnlyItsActions) {
    dialog->Delete();
    context->Delete();
    const ActionTable own = {{L"Steer Left", KEY_LEFT}, {L"Steer Right", KEY_RIGHT},
                             {L"Boost", KEY_SPACE}, frameworkAction(ACTION_SELECT_CAMERA)};
    Presentation presentation;
    presentation.dialogTitle = L"Arcade settings";
    useActions(&own);
    usePresentation(&presentation);
    context = CreateContext();
    dialog = CreateUserDialog(nullptr, context);
    const bool confirmed = configure(nullptr);
    useActions(nullptr);
    usePresentation(nullptr);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(last().caption, L"Arcade settings");
    EXPECT_EQ(last().opened[ACTION_LIST].entries,
              (std::vector<std::wstring>{L"Steer Left", L"Steer Right", L"Boost", L"Select Camera"}));
}

TEST_F(UserDialogTest, WithoutAdaptersOnlyAWindowIsOfferedWhichDisablesResolutionsAndEnablesGo) {
    ASSERT_TRUE(configure(nullptr));
    const auto& opened = last().opened;
    EXPECT_THAT(opened[ADAPTER_LIST].entries, ElementsAre(L"Run in a window"));
    // The data of a real adapter's entry is its number, so -1 can stand for the window.
    EXPECT_THAT(opened[ADAPTER_LIST].data, ElementsAre(-1));
    EXPECT_FALSE(opened[RESOLUTION_LIST].enabled);
    EXPECT_TRUE(opened[RESOLUTION_LIST].entries.empty());
    EXPECT_TRUE(opened[GO_BUTTON].enabled);
    EXPECT_EQ(context->getInt(WINDOWED), 1);
    // The -1 of the list entry never reaches the context: a windowed run stores adapter 0 and is
    // told apart by WINDOWED alone.
    EXPECT_EQ(context->getInt(SELECTED_ADAPTER), 0);
}

TEST_F(UserDialogTest, AnAdapterListsItsModesAndGoRunsFullScreenInTheChosenOne) {
    addAdapter(0, L"Screen A", 0, {L"800x600 (60 Hz) X32 bits", L"1024x768 (60 Hz) X32 bits"});
    addAdapter(0, L"Screen A", 5, {L"1280x1024  16 bits"});
    addAdapter(1, L"", 0, {L"640x480 unnamed"});  // an adapter without a name is not offered
    // A failed ASSERT in here leaves only the lambda, so the checks after the run still execute.
    ASSERT_TRUE(configure([](NullDialog& d) {
        ASSERT_TRUE(d.chooseText(ADAPTER_LIST, L"Screen A"));
        // The third entry is the 16 bit one: mode 0 of format 5, listed after both modes of format
        // 0.
        d.choose(RESOLUTION_LIST, 2);
        d.enter();
    }));
    const auto& run = last();
    EXPECT_THAT(run.opened[ADAPTER_LIST].entries, ElementsAre(L"Screen A", L"Run in a window"));
    // Remembered at first: a window, so no resolutions until an adapter is chosen.
    EXPECT_EQ(run.opened[ADAPTER_LIST].selected(), L"Run in a window");
    // Formats first, modes within: mode in the low 16 bits of the item data, format in the high.
    EXPECT_THAT(run.closed[RESOLUTION_LIST].entries,
                ElementsAre(L"800x600 (60 Hz) X32 bits", L"1024x768 (60 Hz) X32 bits", L"1280x1024  16 bits"));
    // The third value is 327680. Its low 16 bits give mode 0 and its high bits format 5, which are
    // the two numbers Go stores below.
    EXPECT_THAT(run.closed[RESOLUTION_LIST].data, ElementsAre(0, 1, 0 + 65536 * 5));
    EXPECT_TRUE(run.closed[RESOLUTION_LIST].enabled);
    EXPECT_EQ(context->getInt(WINDOWED), 0);
    EXPECT_EQ(context->getInt(SELECTED_ADAPTER), 0);
    EXPECT_EQ(context->getInt(SELECTED_MODE), 0);
    EXPECT_EQ(context->getInt(SELECTED_FORMAT), 5);
}

// An adapter without modes does not take away a Go that is already enabled. When such an adapter
// is the remembered one at opening, Go starts out disabled instead, as a later test shows.
TEST_F(UserDialogTest, AnAdapterWithoutModesIsReportedAndLeavesGoAsItWas) {
    addAdapter(0, L"Empty Screen", 0, {});
    ASSERT_FALSE(configure([](NullDialog& d) {
        // "Run in a window" was remembered, so Go is already enabled.
        EXPECT_TRUE(d.enabled(GO_BUTTON));
        // Selecting the adapter raises the message box at once, before Go or Cancel is pressed.
        d.chooseText(ADAPTER_LIST, L"Empty Screen");
        EXPECT_TRUE(d.enabled(GO_BUTTON));
        EXPECT_EQ(d.count(RESOLUTION_LIST), 0);
        d.press(CANCEL_BUTTON);
    }));
    ASSERT_EQ(last().boxes.size(), 1u);
    EXPECT_EQ(last().boxes[0].text, L"UserDialog::31 Selected display has no available modes");
    EXPECT_EQ(last().boxes[0].caption, L"Dialog Error");
    EXPECT_THAT(testsupport::ScratchDirectory::errors(), ElementsAre("UserDialog::31 Selected display has no available modes"));
}

// A message is reported as every other error, in error.log and on standard error, and before its box
// shows: a program ended while the box waits has still said what went wrong.
TEST_F(UserDialogTest, AMessageIsLoggedAndToldOnStandardErrorBeforeItsBoxShows) {
    addAdapter(0, L"Empty Screen", 0, {});
    std::vector<std::string> loggedWhileShown;
    // Called while the box is up, so what it reads from the log was written before the user could
    // answer.
    dialogs.whileBoxShows = [&](const wchar_t*) { loggedWhileShown = testsupport::ScratchDirectory::errors(); };
    ::testing::internal::CaptureStderr();
    configure([](NullDialog& d) {
        d.chooseText(ADAPTER_LIST, L"Empty Screen");
        d.press(CANCEL_BUTTON);
    });
    std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(last().boxes.size(), 1u);
    EXPECT_THAT(loggedWhileShown, ElementsAre("UserDialog::31 Selected display has no available modes"));
    // The comparison is exact, so the message is told once and nothing else is printed during the
    // run.
    EXPECT_EQ(told, "UserDialog::31 Selected display has no available modes\n");
}

TEST_F(UserDialogTest, ReopeningPreselectsTheChoicesConfirmedBefore) {
    addAdapter(0, L"Screen A", 0, {L"800x600", L"1024x768", L"1280x1024"});
    addController(0, L"Pad One", {{0, L"Button 0"}, {1, L"Button 1"}});
    // The button numbers have gaps on purpose: the list positions 0, 1, 2 differ from the numbers
    // 0, 3, 7.
    addController(1, L"Stick Two", {{0, L"Fire"}, {3, L"Thumb"}, {7, L"Base"}});
    ASSERT_TRUE(configure([](NullDialog& d) {
        d.chooseText(ADAPTER_LIST, L"Screen A");
        d.chooseText(RESOLUTION_LIST, L"1024x768");
        d.chooseText(CONTROLLER_LIST, L"Stick Two");
        d.chooseText(TRIGGER_LIST, L"Thumb");
        d.press(REVERSE_Y_BOX);
        d.press(USE_Z_BOX);
        d.choose(ACTION_LIST, 5);
        d.choose(SOUND_SLOT_LIST, 3);
        d.press(GO_BUTTON);
    }));
    EXPECT_EQ(context->getInt(CONTROLLER), 1);
    // The button's number is stored, not its place in the list: "Thumb" is entry 1 but button 3.
    EXPECT_EQ(context->getInt(TRIGGER), 3);
    // Each checked box adds its own bit, 6 for both. With a controller and no box checked the
    // flags are 0, and 1 is what gets saved without a controller.
    EXPECT_EQ(context->getInt(CONTROLLER_FLAGS), 4 + 2);
    EXPECT_EQ(context->getInt(SELECTED_MODE), 1);

    // A second run of the same dialog object, confirmed without touching anything, so both what it
    // preselects and what it stores come from the first run.
    ASSERT_TRUE(configure(nullptr));
    const auto& opened = last().opened;
    EXPECT_EQ(opened[ADAPTER_LIST].selected(), L"Screen A");
    EXPECT_EQ(opened[RESOLUTION_LIST].selected(), L"1024x768");
    EXPECT_TRUE(opened[RESOLUTION_LIST].enabled);
    EXPECT_EQ(opened[CONTROLLER_LIST].selected(), L"Stick Two");
    EXPECT_THAT(opened[TRIGGER_LIST].entries, ElementsAre(L"Fire", L"Thumb", L"Base"));
    EXPECT_THAT(opened[TRIGGER_LIST].data, ElementsAre(0, 3, 7));
    EXPECT_EQ(opened[TRIGGER_LIST].selected(), L"Thumb");
    EXPECT_TRUE(opened[REVERSE_Y_BOX].checked && opened[REVERSE_Y_BOX].enabled);
    EXPECT_TRUE(opened[USE_Z_BOX].checked && opened[USE_Z_BOX].enabled);
    EXPECT_EQ(opened[ACTION_LIST].selection, 5);
    EXPECT_EQ(opened[SOUND_SLOT_LIST].selection, 3);
    // Confirmed untouched, the same choices are stored again.
    EXPECT_EQ(context->getInt(TRIGGER), 3);
    EXPECT_EQ(context->getInt(CONTROLLER_FLAGS), 6);
    EXPECT_EQ(context->getInt(WINDOWED), 0);
}

TEST_F(UserDialogTest, AnotherControllerOffersItsOwnTriggersFromTheFirst) {
    addController(0, L"Pad One", {{0, L"A"}, {1, L"B"}});
    addController(1, L"Stick Two", {{2, L"Fire"}, {5, L"Thumb"}});
    ASSERT_TRUE(configure([](NullDialog& d) {
        d.chooseText(CONTROLLER_LIST, L"Pad One");
        d.chooseText(TRIGGER_LIST, L"B");
        // "B" was the second entry. Had the position been kept, the new list would stand on
        // "Thumb", button 5. The selection starts over instead and button 2 is stored.
        d.chooseText(CONTROLLER_LIST, L"Stick Two");
        d.enter();
    }));
    EXPECT_THAT(last().closed[TRIGGER_LIST].entries, ElementsAre(L"Fire", L"Thumb"));
    EXPECT_EQ(context->getInt(CONTROLLER), 1);
    EXPECT_EQ(context->getInt(TRIGGER), 2);
    EXPECT_EQ(context->getInt(CONTROLLER_FLAGS), 0);
}

TEST_F(UserDialogTest, NoControllerLeavesTheTriggerListEmptyAndDisabledAndSavesFlags1) {
    addController(0, L"Pad One", {{0, L"A"}});
    ASSERT_TRUE(configure([](NullDialog& d) {
        d.chooseText(CONTROLLER_LIST, L"Pad One");
        // Checked while a controller is selected, to show that the box adds nothing to the flags
        // once "No Controller" is chosen.
        d.press(REVERSE_Y_BOX);
        d.chooseText(CONTROLLER_LIST, L"No Controller");
        EXPECT_EQ(d.count(TRIGGER_LIST), 0);
        EXPECT_FALSE(d.enabled(TRIGGER_LIST));
        d.enter();
    }));
    EXPECT_EQ(context->getInt(CONTROLLER_FLAGS), 1);
    // As with the window entry, the -1 of "No Controller" is stored as 0, and only the flags tell
    // it from the first controller.
    EXPECT_EQ(context->getInt(CONTROLLER), 0);
    EXPECT_EQ(context->getInt(TRIGGER), 0);

    // Without any controller the list holds only "No Controller", with the trigger and boxes disabled.
    context->setInt(CONTROLLER_COUNT, 0);
    // The names of "Pad One" are still in the context. The count alone decides which controllers
    // are offered.
    ASSERT_TRUE(configure(nullptr));
    const auto& opened = last().opened;
    EXPECT_THAT(opened[CONTROLLER_LIST].entries, ElementsAre(L"No Controller"));
    EXPECT_THAT(opened[CONTROLLER_LIST].data, ElementsAre(-1));
    for (int id : {TRIGGER_LIST, REVERSE_Y_BOX, USE_Z_BOX}) EXPECT_FALSE(opened[id].enabled) << id;
    // The box was checked in the first run, but that is not remembered for a run without a
    // controller.
    EXPECT_FALSE(opened[REVERSE_Y_BOX].checked);
    EXPECT_EQ(context->getInt(CONTROLLER_FLAGS), 1);
}

TEST_F(UserDialogTest, SoundSlotsShowTheirFilesOrTheFirstWhenTheirsIsMissing) {
    addSoundFiles({"one.wav", "two.wav"});
    context->setText(SOUND_FILES, 0, L"missing.xwma");
    context->setText(SOUND_FILES, 1, L"two.wav");
    context->setText(SOUND_FILES, 2, L"TWO.WAV");  // names compare exactly
    std::wstring first, second;
    ASSERT_TRUE(configure([&](NullDialog& d) {
        // Files only, in the order the folder lists them.
        ASSERT_EQ(d.count(SOUND_FILE_LIST), 2);
        EXPECT_TRUE(d.enabled(SOUND_FILE_LIST));
        // The order in which a folder lists its files is not fixed, so the test takes the names
        // from the list instead of assuming which comes first.
        first = d.text(SOUND_FILE_LIST, 0);
        second = d.text(SOUND_FILE_LIST, 1);
        // Slot 0 is selected at opening and its file is not in the folder, so the list falls back
        // to the first entry.
        EXPECT_EQ(d.text(SOUND_FILE_LIST, d.selection(SOUND_FILE_LIST)), first);
        d.choose(SOUND_SLOT_LIST, 1);
        EXPECT_EQ(d.text(SOUND_FILE_LIST, d.selection(SOUND_FILE_LIST)), L"two.wav");
        d.choose(SOUND_SLOT_LIST, 2);
        EXPECT_EQ(d.selection(SOUND_FILE_LIST), 0);
        // A new file for slot 4, then back to slot 0 and on to 4 again.
        d.choose(SOUND_SLOT_LIST, 4);
        d.chooseText(SOUND_FILE_LIST, L"one.wav");
        d.choose(SOUND_SLOT_LIST, 0);
        d.choose(SOUND_SLOT_LIST, 4);
        // The choice made for a slot survives moving to another slot and back while the dialog is
        // open, before anything is stored.
        EXPECT_EQ(d.text(SOUND_FILE_LIST, d.selection(SOUND_FILE_LIST)), L"one.wav");
        d.enter();
    }));
    // The fallback is more than display: Go writes the first file over the name that was not
    // found.
    EXPECT_EQ(std::wstring(context->getText(SOUND_FILES, 0)), first);
    EXPECT_EQ(std::wstring(context->getText(SOUND_FILES, 1)), L"two.wav");
    EXPECT_EQ(std::wstring(context->getText(SOUND_FILES, 4)), L"one.wav");
}

TEST_F(UserDialogTest, WithoutSoundFilesTheFileListStaysEmptyAndTheSlotsKeepTheirFiles) {
    ASSERT_TRUE(configure([](NullDialog& d) {
        EXPECT_EQ(d.count(SOUND_FILE_LIST), 0);
        EXPECT_FALSE(d.enabled(SOUND_FILE_LIST));
        d.enter();
    }));
    // With no files there is nothing to fall back to, so Go leaves the slot's default name alone,
    // unlike the case above where one that is not found gets replaced.
    EXPECT_EQ(std::wstring(context->getText(SOUND_FILES, 1)), L"Gong (by quorvalen) .xwma");
}

TEST_F(UserDialogTest, AKeyChosenForAnActionIsBoundByGo) {
    ASSERT_TRUE(configure([](NullDialog& d) {
        d.choose(ACTION_LIST, actionHud);
        EXPECT_EQ(d.text(KEY_LIST, d.selection(KEY_LIST)), L"F");
        d.chooseText(KEY_LIST, L"G");
        // The key list follows the action shown.
        d.choose(ACTION_LIST, 0);
        EXPECT_EQ(d.text(KEY_LIST, d.selection(KEY_LIST)), L"R");
        d.choose(ACTION_LIST, actionHud);
        EXPECT_EQ(d.text(KEY_LIST, d.selection(KEY_LIST)), L"G");
        d.press(GO_BUTTON);
    }));
    EXPECT_EQ(context->boundKey(actionHud), keyG);
    EXPECT_EQ(context->boundKey(ACTION_ROLL_BOXES), 17);
    EXPECT_EQ(context->boundKey(ACTION_MOVE_CAMERA_FORWARD), 22);
    // G now toggles the panel, F no longer does.
    context->setPressed(KEYBOARD, keyF, true);
    EXPECT_FALSE(context->actionPressed(actionHud));
    context->setPressed(KEYBOARD, keyG, true);
    EXPECT_TRUE(context->actionPressed(actionHud));
}

// The first entry of a list is a choice like any other: key "A" for an action, the first file found
// for a sound slot.
TEST_F(UserDialogTest, TheFirstEntryOfAListIsChosenLikeAnyOther) {
    addSoundFiles({"one.wav", "two.wav"});
    std::wstring first;
    ASSERT_TRUE(configure([&](NullDialog& d) {
        d.choose(ACTION_LIST, actionHud);
        ASSERT_EQ(d.text(KEY_LIST, 0), L"A");
        d.choose(KEY_LIST, 0);
        d.choose(SOUND_SLOT_LIST, 3);
        first = d.text(SOUND_FILE_LIST, 0);
        d.choose(SOUND_FILE_LIST, 1);
        d.choose(SOUND_FILE_LIST, 0);
        d.press(GO_BUTTON);
    }));
    EXPECT_EQ(context->boundKey(actionHud), 0);
    EXPECT_EQ(std::wstring(context->getText(SOUND_FILES, 3)), first);
}

// Cancel, Esc and closing the dialog all end it with nothing stored.
class Cancelling : public UserDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Cancelling, ChangesNothingInTheContextNorInWhatTheDialogRemembers) {
    addAdapter(0, L"Screen A", 0, {L"800x600"});
    addController(0, L"Pad One", {{0, L"A"}});
    addSoundFiles({"one.wav"});
    bool byButton = GetParam();
    ASSERT_FALSE(configure([byButton](NullDialog& d) {
        d.chooseText(ADAPTER_LIST, L"Screen A");
        d.chooseText(CONTROLLER_LIST, L"Pad One");
        d.press(USE_Z_BOX);
        d.choose(ACTION_LIST, actionHud);
        d.chooseText(KEY_LIST, L"G");
        d.choose(SOUND_SLOT_LIST, 2);
        d.chooseText(SOUND_FILE_LIST, L"one.wav");
        // The two branches are the Cancel button and the ending that Esc or closing the window
        // gives. Both must report code 0.
        if (byButton)
            d.press(CANCEL_BUTTON);
        else
            d.cancel();
    }));
    EXPECT_EQ(last().code, 0);
    EXPECT_FALSE(last().leftOpen);
    // A new context holds 0 for all of these, whereas Go with untouched choices would store
    // WINDOWED 1 and CONTROLLER_FLAGS 1. Zeros therefore prove that nothing was written at all.
    for (int attribute : {SELECTED_ADAPTER, SELECTED_MODE, SELECTED_FORMAT, WINDOWED, CONTROLLER, TRIGGER,
                          CONTROLLER_FLAGS})
        EXPECT_EQ(context->getInt(attribute), 0) << attribute;
    EXPECT_EQ(context->boundKey(actionHud), keyF);
    EXPECT_EQ(std::wstring(context->getText(SOUND_FILES, 2)), L"Goat (by quorvalen) .xwma");

    // The snapshot is taken as the dialog opens, so it shows what was remembered, although this
    // run itself ends confirmed.
    ASSERT_TRUE(configure(nullptr));
    const auto& opened = last().opened;
    EXPECT_EQ(opened[ADAPTER_LIST].selected(), L"Run in a window");
    EXPECT_EQ(opened[CONTROLLER_LIST].selected(), L"No Controller");
    EXPECT_FALSE(opened[USE_Z_BOX].checked);
    EXPECT_EQ(opened[ACTION_LIST].selection, 0);
    EXPECT_EQ(opened[SOUND_SLOT_LIST].selection, 0);
}

INSTANTIATE_TEST_SUITE_P(ByButtonOrEscape, Cancelling, ::testing::Bool());

TEST_F(UserDialogTest, KeyboardUseTabsInTemplateOrderOverEnabledControlsAndEnterNeedsGoEnabled) {
    addAdapter(0, L"Screen A", 0, {L"800x600", L"1024x768"});
    ASSERT_TRUE(configure([](NullDialog& d) {
        std::vector<int> order;
        // Seven controls are enabled. Starting from the adapters, the seventh step returns there
        // and the eighth shows that the round begins again.
        for (int i = 0; i < 8; ++i) {
            d.tab(false);
            order.push_back(d.focus());
        }
        // Resolutions disabled ("Run in a window"), no sound files, no controller: those are skipped.
        EXPECT_THAT(order, ElementsAre(ACTION_LIST, KEY_LIST, SOUND_SLOT_LIST, CONTROLLER_LIST,
                                       GO_BUTTON, CANCEL_BUTTON, ADAPTER_LIST, ACTION_LIST));
        d.tab(true);
        EXPECT_EQ(d.focus(), ADAPTER_LIST);
        // Arrows move the adapter's selection; the resolutions follow; letters jump to an entry.
        d.moveSelection(-1);
        EXPECT_EQ(d.text(ADAPTER_LIST, d.selection(ADAPTER_LIST)), L"Screen A");
        EXPECT_TRUE(d.enabled(RESOLUTION_LIST));
        d.tab(false);
        EXPECT_EQ(d.focus(), RESOLUTION_LIST);
        // Five steps down in a list of two stop at the last entry instead of wrapping.
        d.moveSelection(+5);
        EXPECT_EQ(d.selection(RESOLUTION_LIST), 1);
        d.tab(true);
        // A lower case letter finds "Run in a window", so the case of the typed letter does not
        // matter.
        d.typeAhead(L'r');
        EXPECT_EQ(d.text(ADAPTER_LIST, d.selection(ADAPTER_LIST)), L"Run in a window");
        d.enter();
    }));
    EXPECT_EQ(context->getInt(WINDOWED), 1);
}

TEST_F(UserDialogTest, ARememberedAdapterThatLostItsModesKeepsGoDisabledUntilAWindowIsChosen) {
    addAdapter(0, L"Screen A", 0, {L"800x600"});
    ASSERT_TRUE(configure([](NullDialog& d) {
        d.chooseText(ADAPTER_LIST, L"Screen A");
        d.enter();
    }));
    // Index 0 is format 0, mode 0 of adapter 0, its single mode. The adapter keeps its name and is
    // therefore still offered and preselected.
    context->setText(MODE_NAMES, 0, L"");
    ASSERT_TRUE(configure([](NullDialog& d) {
        EXPECT_FALSE(d.enabled(GO_BUTTON));
        // Enter acts through Go, so with Go disabled the dialog stays open.
        d.enter();
        EXPECT_FALSE(d.ended());
        d.chooseText(ADAPTER_LIST, L"Run in a window");
        d.enter();
    }));
    // The one box comes from the remembered adapter. Neither the ineffective Enter nor the change
    // to a window adds another.
    ASSERT_EQ(last().boxes.size(), 1u);
    EXPECT_EQ(last().boxes[0].text, L"UserDialog::31 Selected display has no available modes");
    EXPECT_EQ(context->getInt(WINDOWED), 1);
}

TEST_F(UserDialogTest, WithoutADialogBackendTheDefaultsAreTakenAndNothingIsShown) {
    // The backend is removed after the dialog was created, so configure has to look for it at the
    // time of the call.
    platform::useDialogs(nullptr);
    // Set to the opposite of the default, so the 1 found afterwards must have been written by
    // configure. The rebound key is the counterpart: taking the defaults must not reset bindings.
    context->setInt(WINDOWED, 0);
    context->bindKey(actionHud, keyG);
    EXPECT_TRUE(dialog->configure());
    EXPECT_TRUE(dialogs.runs.empty());
    EXPECT_EQ(context->getInt(WINDOWED), 1);
    EXPECT_EQ(context->getInt(SELECTED_ADAPTER), 0);
    EXPECT_EQ(context->getInt(CONTROLLER_FLAGS), 1);
    EXPECT_EQ(context->boundKey(actionHud), keyG);
    EXPECT_THAT(testsupport::ScratchDirectory::errors(), IsEmpty());
}

TEST_F(UserDialogTest, ADialogThatCannotBeShownIsReportedAndTheDefaultsAreTaken) {
    // Unlike having no backend, a backend that fails is reported in the log. The result is still
    // true, so the caller goes on with the defaults.
    dialogs.failRun = true;
    EXPECT_TRUE(dialog->configure());
    EXPECT_EQ(context->getInt(WINDOWED), 1);
    EXPECT_EQ(context->getInt(CONTROLLER_FLAGS), 1);
    EXPECT_THAT(testsupport::ScratchDirectory::errors(),
                ElementsAre("UserDialog::20 Failed to show the dialog - using the defaults"));
}

TEST_F(UserDialogTest, AProgramsOwnActionsAreWhatItListsAndWhatActionPressedAnswers) {
    const ActionTable own = {{L"Move Left", 54}, {L"Move Right", 55}, {L"Jump", 48}};
    enum OwnAction { moveLeft, moveRight, jump };  // numbered by the program's own table
    dialog->Delete();
    context->Delete();
    useActions(&own);
    context = CreateContext();
    useActions(nullptr);
    dialog = CreateUserDialog(nullptr, context);

    ASSERT_TRUE(configure(nullptr));
    EXPECT_EQ(context->getInt(ACTION_COUNT), 3);
    EXPECT_THAT(last().opened[ACTION_LIST].entries, ElementsAre(L"Move Left", L"Move Right", L"Jump"));
    EXPECT_THAT(last().opened[ACTION_LIST].data, ElementsAre(54, 55, 48));
    context->setPressed(KEYBOARD, 55, true);
    EXPECT_FALSE(context->actionPressed(moveLeft));
    EXPECT_TRUE(context->actionPressed(moveRight));
}

// The second call returns the existing dialog, so there is still a single object and TearDown's
// one Delete suffices.
TEST_F(UserDialogTest, ThereIsOneDialogComponent) { EXPECT_EQ(CreateUserDialog(nullptr, context), dialog); }

}  // namespace
