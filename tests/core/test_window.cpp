// The window component on the headless window backend, without an engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/Presentation.h"
#include "core/WindowAddress.h"
#include "core/iContext.h"
#include "core/iWindow.h"
#include "platform/null/NullWindowing.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the window component through its interface while an in-memory backend stands in for the
// desktop. The fixture installs the backend first, then creates the context and the window against
// it, and teardown undoes this in reverse. Tests cause events from the backend's side (injected
// messages, a resized client area, a posted quit) or call the component directly. They then read
// the outcome from the context's integers, the backend's record of windows and boxes, or the log
// file in a scratch directory.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the directory changes, so that TearDown can go back to it.
        previous = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-window-XXXXXX").string();
        // mkdtemp overwrites the X's in place with the name it chose, so it needs the string's own
        // writable buffer; afterwards pattern holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        // logLines opens error.log by a relative name, so a fresh working directory keeps one
        // test's log out of another's.
        std::filesystem::current_path(directory);
        platform::useWindowing(&windowing);
        context = CreateContext();
        // Tests start windowed; those about full screen set this back to 0 before calling setup.
        context->setInt(WINDOWED, 1);
        window = CreateWindow(nullptr, platform::showNormal, context);
    }
    void TearDown() override {
        // Null when a test has already deleted the component itself.
        if (window) window->Delete();
        context->Delete();
        platform::useWindowing(nullptr);
        // Leaves the scratch directory before it is removed.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }

    // Without a log file the stream fails to open, the first getline fails too, and the result is
    // an empty list.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::ifstream log("error.log");
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }

    // Takes every waiting message through the window, as the engine's loop does; the quit's code, or
    // -1 when no quit came.
    int drain() {
        int exitCode = -1;
        bool keepRunning = true;
        // Ends in two ways: processMessage returns false because nothing is waiting, or a quit
        // clears keepRunning. The second is what tells a quit with code 0 from no quit at all.
        while (keepRunning && window->processMessage(exitCode, keepRunning)) {}
        return keepRunning ? -1 : exitCode;
    }

    platform::NullWindowing windowing;
    iContext* context = nullptr;
    iWindow* window = nullptr;
    std::filesystem::path previous, directory;
};

TEST_F(WindowTest, WindowedSetupMakesAClientAreaOf800By600AndReportsTheOuterSize) {
    // The frame is what the outer size adds to the client area: 800 + 16 = 816 wide and 600 + 39 =
    // 639 high.
    windowing.frame = {16, 39};
    WindowHandle hwnd = window->setup();
    ASSERT_NE(hwnd, nullptr);
    const auto* made = windowing.window(hwnd);
    EXPECT_EQ(made->title, L"velmora (Controller - Z Axis Near to Far)");
    EXPECT_EQ(made->style, platform::WindowStyle::windowed);
    EXPECT_EQ(made->x, 0);
    EXPECT_EQ(made->y, 0);
    EXPECT_EQ(made->client.width, 800);
    EXPECT_EQ(made->client.height, 600);
    EXPECT_EQ(context->getInt(WINDOW_WIDTH), 816);
    EXPECT_EQ(context->getInt(WINDOW_HEIGHT), 639);
    EXPECT_EQ(made->showCommand, platform::showNormal);
    EXPECT_TRUE(made->cursorHidden);
}

TEST_F(WindowTest, FullScreenSetupTakesTheDisplaySize) {
    context->setInt(WINDOWED, 0);
    context->setInt(DISPLAY_WIDTH, 1280);
    context->setInt(DISPLAY_HEIGHT, 1024);
    // The same frame as in the windowed test, yet the reported size below stays 1280 x 1024: full
    // screen adds nothing for it.
    windowing.frame = {16, 39};
    const auto* made = windowing.window(window->setup());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->style, platform::WindowStyle::fullScreen);
    EXPECT_EQ(made->title, L"velmora (Controller - Z Axis Near to Far)");
    EXPECT_EQ(made->client.width, 1280);
    EXPECT_EQ(made->client.height, 1024);
    EXPECT_EQ(context->getInt(WINDOW_WIDTH), 1280);
    EXPECT_EQ(context->getInt(WINDOW_HEIGHT), 1024);
}

TEST_F(WindowTest, AWindowAfterFullScreenOrAnotherWindowIsAgain800By600) {
    windowing.frame = {16, 39};
    context->setInt(WINDOWED, 0);
    context->setInt(DISPLAY_WIDTH, 1280);
    context->setInt(DISPLAY_HEIGHT, 1024);
    window->setup();
    // The first round follows a full-screen window, the second a windowed one. The display size
    // stays at 1280 x 1024 and WINDOW_WIDTH holds the last outer width, so a setup that took its
    // client size from either would fail here; reusing 816, for instance, would report 832.
    for (int reconfiguration = 0; reconfiguration < 2; ++reconfiguration) {
        window->release();
        context->setInt(WINDOWED, 1);
        const auto* made = windowing.window(window->setup());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->client.width, 800);
        EXPECT_EQ(made->client.height, 600);
        EXPECT_EQ(context->getInt(WINDOW_WIDTH), 816);
    }
}

TEST_F(WindowTest, AFailedCreationIsReportedWithoutABox) {
    windowing.failCreate = true;
    EXPECT_EQ(window->setup(), nullptr);
    EXPECT_THAT(logLines(), ElementsAre("Window::10 Failed to create application window"));
    EXPECT_THAT(windowing.boxes, IsEmpty());
}

TEST_F(WindowTest, ErrorsAreShownInABoxOnlyWhileTheWindowExists) {
    window->showError(L"before");
    WindowHandle hwnd = window->setup();
    window->showError(L"during");
    window->release();
    window->showError(L"after");
    ASSERT_EQ(windowing.boxes.size(), 1u);
    EXPECT_EQ(windowing.boxes[0].owner, hwnd);
    EXPECT_EQ(windowing.boxes[0].text, L"during");
    EXPECT_EQ(windowing.boxes[0].caption, L"Error");
}

TEST_F(WindowTest, ReleaseDestroysTheWindowWithoutQuittingAndTheNextOneIsShownPlainly) {
    WindowHandle first = window->setup();
    window->release();
    EXPECT_FALSE(windowing.isWindow(first));
    // A quit left in the queue by release would end the engine's loop when a window is merely
    // being replaced.
    EXPECT_EQ(drain(), -1);
    WindowHandle second = window->setup();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The show command given to CreateWindow applies to the first window; later ones get the plain
    // one.
    EXPECT_EQ(windowing.window(second)->showCommand, platform::show);
}

// A minimised window (no client area) keeps the last real size: the restore brings no size change
// that would correct a square one.
TEST_F(WindowTest, ResizeReportsTheOuterSizeAndAMinimisedWindowKeepsItsLastRealSize) {
    windowing.frame = {16, 39};
    WindowHandle hwnd = window->setup();
    windowing.resizeClient(hwnd, {640, 480});
    window->resize();
    EXPECT_EQ(context->getInt(WINDOW_WIDTH), 656);
    EXPECT_EQ(context->getInt(WINDOW_HEIGHT), 519);

    // One zero side is enough to count as empty. Adding the frame regardless would report 16 x 39
    // for the first of these.
    for (platform::Size empty : {platform::Size{0, 0}, platform::Size{640, 0}, platform::Size{0, 480}}) {
        windowing.resizeClient(hwnd, empty);
        window->resize();
        EXPECT_EQ(context->getInt(WINDOW_WIDTH), 656) << empty.width << " x " << empty.height;
        EXPECT_EQ(context->getInt(WINDOW_HEIGHT), 519) << empty.width << " x " << empty.height;
    }
    windowing.resizeClient(hwnd, {1000, 500});
    window->resize();
    EXPECT_EQ(context->getInt(WINDOW_WIDTH), 1016);
    EXPECT_EQ(context->getInt(WINDOW_HEIGHT), 539);
}

TEST_F(WindowTest, ActivatePostsAnActivationOnlyWhileTheWindowExists) {
    window->activate();
    int exitCode = 0;
    bool keepRunning = true;
    EXPECT_FALSE(window->processMessage(exitCode, keepRunning));

    WindowHandle hwnd = window->setup();
    window->activate();
    platform::Message message;
    // Read straight from the backend, because processMessage would consume the message before its
    // fields could be checked.
    ASSERT_TRUE(windowing.peekMessage(message));
    EXPECT_EQ(message.window, hwnd);
    EXPECT_EQ(message.id, platform::messageActivateApp);
    EXPECT_EQ(message.wParam, 1u);
}

TEST_F(WindowTest, TheQuitMessageStopsTheLoopWithItsCode) {
    window->setup();
    int exitCode = 0;
    bool keepRunning = true;
    // The return value says whether a message was taken, keepRunning whether to go on: an empty
    // queue gives false and leaves keepRunning set, while the quit below gives true and clears it.
    EXPECT_FALSE(window->processMessage(exitCode, keepRunning));
    EXPECT_TRUE(keepRunning);
    windowing.postQuit(42);
    EXPECT_TRUE(window->processMessage(exitCode, keepRunning));
    EXPECT_FALSE(keepRunning);
    EXPECT_EQ(exitCode, 42);
}

// Esc and the frame's close request both destroy the window and quit with 0.
TEST_F(WindowTest, EscapeAndCloseQuitWithZero) {
    for (bool escape : {true, false}) {
        WindowHandle hwnd = window->setup();
        if (escape)
            windowing.inject(hwnd, platform::messageKeyDown, platform::keyEscape);
        else
            windowing.inject(hwnd, platform::messageClose);
        EXPECT_EQ(drain(), 0) << (escape ? "Esc" : "close");
        EXPECT_FALSE(windowing.isWindow(hwnd));
        // A box for a window that is gone is not shown.
        window->showError(L"late");
        // The backend is shared by both rounds, so its list must still be empty after the second.
        EXPECT_THAT(windowing.boxes, IsEmpty());
        // The second round starts with a new component on the same context; TearDown deletes the
        // last one made.
        window->Delete();
        window = CreateWindow(nullptr, platform::showNormal, context);
    }
}

TEST_F(WindowTest, OtherKeysAndActivationWithoutAnEngineChangeNothing) {
    WindowHandle hwnd = window->setup();
    windowing.inject(hwnd, platform::messageKeyDown, 'A');
    windowing.inject(hwnd, platform::messageActivateApp, 0);
    windowing.inject(hwnd, platform::messageSize, platform::sizeRestored, 0);
    windowing.inject(hwnd, platform::messageSetCursor);
    // Any of these messages taken for a close would make this 0 instead of -1.
    EXPECT_EQ(drain(), -1);
    EXPECT_TRUE(windowing.isWindow(hwnd));
}

TEST_F(WindowTest, ThereIsOneWindowComponentAtATime) {
    EXPECT_EQ(WindowAddress(), window);
    // A second call hands back the existing component, so the single Delete below is enough to
    // clear the address.
    EXPECT_EQ(CreateWindow(nullptr, platform::showNormal, context), window);
    window->Delete();
    // Keeps TearDown from deleting it a second time.
    window = nullptr;
    EXPECT_EQ(WindowAddress(), nullptr);
}

}  // namespace

// A program's own title and client size; full screen still takes the display's.
TEST_F(WindowTest, AProgramsTitleAndClientSizeAreItsWindows) {
    Presentation own;
    own.windowTitle = L"Arcade \u00e9";
    own.clientWidth = 640;
    own.clientHeight = 360;
    usePresentation(&own);
    const auto* made = windowing.window(window->setup());
    usePresentation(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->title, L"Arcade \u00e9");
    EXPECT_EQ(made->client.width, 640);
    EXPECT_EQ(made->client.height, 360);
}
