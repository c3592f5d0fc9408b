// The dialog area's control state and keyboard rules, on a small template of its own: what the user
// can do with disabled controls, what Enter presses, and what reaches the procedure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/null/NullDialog.h"

namespace {

using platform::ControlKind;
using platform::Notification;
using platform::NullDialog;
using ::testing::ElementsAre;

enum { LIST = 10, BOX = 11, OK = 12, OTHER = 13 };

// Row order matters to the tests: the label takes no focus, so the dialog opens on LIST, and Tab
// goes from OK to OTHER and then round to the top.
constexpr platform::ControlTemplate controls[] = {
    {-1, ControlKind::label, L"Fruit", 0, 0, 50, 10, false},
    {LIST, ControlKind::dropDownList, L"", 0, 10, 50, 40, false},
    {BOX, ControlKind::checkBox, L"Ripe", 0, 30, 50, 10, false},
    {OK, ControlKind::defaultButton, L"OK", 0, 50, 20, 15, false},
    {OTHER, ControlKind::pushButton, L"Other", 30, 50, 20, 15, false},
};
const platform::DialogTemplate fruit{L"Fruit", L"Sans", 8, 0, 0, 60, 70, controls};

// Global because the procedure is a plain function with no fixture to write to; SetUp empties it,
// but two runs within one test add to the same list.
std::vector<std::string> heard;

// Logs each message before acting on it, so the click that closes the dialog is in the list too.
// The entries get indices 0 to 3 in the order added, which the tests rely on.
bool procedure(platform::Dialog& d, platform::DialogMessage message, int id, Notification n) {
    if (message == platform::DialogMessage::initialize) {
        for (const wchar_t* name : {L"apple", L"Banana", L"avocado", L"cherry"}) d.add(LIST, name, 0);
        heard.push_back("initialize");
        return true;
    }
    // Whatever is neither a focus nor a selection change is logged as a click, cancelling
    // included.
    const char* what = n == Notification::setFocus ? "focus" : n == Notification::selectionChange ? "change" : "click";
    heard.push_back(std::to_string(id) + " " + what);
    // The id given to end() is what run() returns; messages from LIST and BOX leave the dialog
    // open.
    if (id == OK || id == OTHER || id == platform::cancelId) d.end(id);
    return true;
}

class DialogAreaTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
    // Plays `user` as the person at the dialog and returns the id that closed it, cancelId if the
    // script left it open, or -1 if the dialog could not run.
    int run(std::function<void(NullDialog&)> user) {
        dialogs.user = std::move(user);
        return dialogs.run(fruit, procedure);
    }
    platform::NullDialogs dialogs;
};

TEST_F(DialogAreaTest, OpensWithTheFirstControlThatTakesTheFocusAndProgramChangesAreSilent) {
    EXPECT_EQ(run([](NullDialog& d) {
                  d.select(LIST, 2);
                  d.check(BOX, true);
                  d.enter();
              }),
              OK);
    // No "10 change" or "11 click": select() and check() are the program's doing. Enter on the
    // list, which is no button, pressed the default one.
    EXPECT_THAT(heard, ElementsAre("initialize", "10 focus", "12 click"));
    EXPECT_EQ(dialogs.runs[0].opened.focus, LIST);
    EXPECT_EQ(dialogs.runs[0].closed[LIST].selected(), L"avocado");
}

TEST_F(DialogAreaTest, EnterPressesTheFocusedButtonElseTheDefaultOneWhileItIsEnabled) {
    EXPECT_EQ(run([](NullDialog& d) {
                  d.focusOn(OTHER);
                  d.enter();
              }),
              OTHER);
    EXPECT_EQ(run([](NullDialog& d) {
                  d.enable(OK, false);
                  d.focusOn(BOX);
                  d.enter();
                  // With OK disabled and a check box focused, Enter has nothing to press, so the
                  // dialog stays open until cancelled.
                  EXPECT_FALSE(d.ended());
                  d.cancel();
              }),
              platform::cancelId);
}

TEST_F(DialogAreaTest, DisabledControlsRefuseTheUserAndTabPassesThemBy) {
    run([](NullDialog& d) {
        d.enable(LIST, false);
        d.enable(BOX, false);
        EXPECT_FALSE(d.choose(LIST, 1));
        EXPECT_FALSE(d.press(BOX));
        EXPECT_FALSE(d.checked(BOX));
        d.tab(false);
        EXPECT_EQ(d.focus(), OK);
        // The first Tab reaches OTHER; the second wraps past the disabled LIST and BOX back to OK.
        d.tab(false);
        d.tab(false);
        EXPECT_EQ(d.focus(), OK);  // around past the disabled ones
        d.cancel();
    });
    EXPECT_THAT(heard, ElementsAre("initialize", "10 focus", "2 click"));
}

TEST_F(DialogAreaTest, ArrowsStopAtTheEndsAndLettersFindTheNextEntryWrappingInEitherCase) {
    run([](NullDialog& d) {
        d.moveSelection(-1);
        EXPECT_EQ(d.selection(LIST), 0);
        d.moveSelection(+100);
        EXPECT_EQ(d.selection(LIST), 3);
        // From cherry (3) the search wraps to apple (0); the next "a" starts after it and finds
        // avocado (2), and "b" wraps round to Banana (1).
        d.typeAhead(L'A');
        EXPECT_EQ(d.selection(LIST), 0);
        d.typeAhead(L'a');
        EXPECT_EQ(d.selection(LIST), 2);
        d.typeAhead(L'b');
        EXPECT_EQ(d.selection(LIST), 1);
        // No entry matches, so the selection stays and no change is reported: six steps, five
        // changes.
        d.typeAhead(L'z');
        EXPECT_EQ(d.selection(LIST), 1);
        // A box ticks by the user's press, and says so.
        EXPECT_TRUE(d.press(BOX));
        EXPECT_TRUE(d.checked(BOX));
        d.cancel();
    });
    EXPECT_THAT(heard, ElementsAre("initialize", "10 focus", "10 change", "10 change", "10 change", "10 change",
                                   "10 change", "11 click", "2 click"));
}

TEST_F(DialogAreaTest, RefusesWhatTheDialogDoesNotHave) {
    run([](NullDialog& d) {
        EXPECT_EQ(d.add(99, L"x", 0), -1);
        EXPECT_EQ(d.add(BOX, L"x", 0), -1);
        EXPECT_FALSE(d.select(LIST, 4));
        EXPECT_EQ(d.data(LIST, 7), -1);
        EXPECT_EQ(d.text(LIST, -1), L"");
        // find() minds the case, unlike typing a letter: the entry is "apple".
        EXPECT_EQ(d.find(LIST, L"Apple"), -1);
        EXPECT_EQ(d.find(LIST, L"Banana"), 1);
        d.clear(LIST);
        EXPECT_EQ(d.count(LIST), 0);
        EXPECT_EQ(d.selection(LIST), -1);
        d.cancel();
    });
}

TEST_F(DialogAreaTest, AScriptThatLeavesTheDialogOpenClosesItAsAUserClosingItsWindow) {
    EXPECT_EQ(run([](NullDialog&) {}), platform::cancelId);
    EXPECT_TRUE(dialogs.runs[0].leftOpen);
    dialogs.failRun = true;
    EXPECT_EQ(run(nullptr), -1);
    // The failed run leaves no record, so the count is still that of the first.
    EXPECT_EQ(dialogs.runs.size(), 1u);
}

}  // namespace
