// The message queue and window bookkeeping both backends share, seen through the headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/null/NullWindowing.h"

namespace {

using ::testing::ElementsAre;

// What the test procedure saw, "window:id".
std::vector<std::string> seen;
// The procedure below is a plain function with nothing of the fixture in it, so it reaches the
// backend under test through this pointer.
platform::Windowing* backend = nullptr;

// Records the id alone, as decimal text, so `seen` cannot tell which of two windows got a message.
// Passing the message on to the default procedure is what lets a close destroy the window.
std::intptr_t recordingProcedure(WindowHandle window, std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
    seen.push_back(std::to_string(id));
    return backend->defaultProcedure(window, id, wParam, lParam);
}

class WindowingTest : public ::testing::Test {
protected:
    // `seen` and `backend` outlive a single test, so both are set afresh here. `backend` has to be
    // in place before make(), because creating a window already calls the procedure.
    void SetUp() override {
        seen.clear();
        backend = &windowing;
    }
    // By the time this returns, the create message is already in `seen`. Gives nullptr when the
    // backend is told to fail creation.
    WindowHandle make() {
        platform::WindowRequest request;
        request.title = L"t";
        request.size = {100, 50};
        request.procedure = recordingProcedure;
        return windowing.createWindow(request);
    }
    // Empties the queue as a program's loop would, taking and dispatching until nothing is left.
    // The quit is listed but not dispatched, since it belongs to no window. Messages sent straight
    // to the procedure, such as the destroy that follows a close, show up in `seen` and not in the
    // result.
    std::vector<std::uint32_t> takeAll() {
        std::vector<std::uint32_t> ids;
        platform::Message m;
        while (windowing.peekMessage(m)) {
            ids.push_back(m.id);
            if (m.id != platform::messageQuit) windowing.dispatchMessage(m);
        }
        return ids;
    }
    platform::NullWindowing windowing;
};

// Must format an id just as recordingProcedure does, or the expected lists would not match `seen`.
std::string id(std::uint32_t message) { return std::to_string(message); }

TEST_F(WindowingTest, CreationAndDestructionAreSentToTheProcedure) {
    WindowHandle w = make();
    ASSERT_NE(w, nullptr);
    EXPECT_THAT(seen, ElementsAre(id(platform::messageCreate)));
    windowing.destroyWindow(w);
    windowing.destroyWindow(w);  // a second time does nothing
    EXPECT_THAT(seen, ElementsAre(id(platform::messageCreate), id(platform::messageDestroy)));
    EXPECT_FALSE(windowing.isWindow(w));
}

TEST_F(WindowingTest, PostedMessagesComeInOrderAndTheQuitOnceAfterThem) {
    WindowHandle w = make();
    // The quit is posted before the other messages and twice, yet it has to come out last and
    // once.
    windowing.postQuit(3);
    windowing.postQuit(4);
    EXPECT_TRUE(windowing.postMessage(w, platform::messageUser, 1, 2));
    windowing.inject(w, platform::messageSize);
    EXPECT_THAT(takeAll(), ElementsAre(platform::messageUser, platform::messageSize, platform::messageQuit));
    platform::Message m;
    // Taking the quit also clears it; otherwise a loop that went on peeking would get it again.
    EXPECT_FALSE(windowing.peekMessage(m));
}

TEST_F(WindowingTest, TheQuitCarriesTheLastCodePosted) {
    windowing.postQuit(3);
    windowing.postQuit(4);
    platform::Message m;
    ASSERT_TRUE(windowing.peekMessage(m));
    EXPECT_EQ(m.id, platform::messageQuit);
    EXPECT_EQ(m.wParam, 4u);
    EXPECT_EQ(m.window, nullptr);
}

TEST_F(WindowingTest, AGoneWindowTakesNoMessagesAndLosesThoseWaiting) {
    WindowHandle kept = make();
    WindowHandle gone = make();
    // One message waits for each window, so the destruction must pick out those of `gone` and
    // leave the one for `kept`.
    windowing.postMessage(gone, platform::messageUser, 0, 0);
    windowing.postMessage(kept, platform::messageSize, 0, 0);
    windowing.destroyWindow(gone);
    EXPECT_FALSE(windowing.postMessage(gone, platform::messageUser, 0, 0));
    windowing.inject(gone, platform::messageClose);
    EXPECT_FALSE(windowing.postMessage(nullptr, platform::messageUser, 0, 0));
    EXPECT_THAT(takeAll(), ElementsAre(platform::messageSize));
    // A message taken from the queue before its window went can still be dispatched afterwards;
    // the result is then 0.
    EXPECT_EQ(windowing.dispatchMessage({gone, platform::messageUser, 0, 0}), 0);
}

TEST_F(WindowingTest, ACloseLeftToTheDefaultDestroysTheWindow) {
    WindowHandle w = make();
    windowing.inject(w, platform::messageClose);
    // The close is only queued by inject(); the window goes when takeAll() dispatches it and the
    // default procedure handles it.
    takeAll();
    EXPECT_THAT(seen, ElementsAre(id(platform::messageCreate), id(platform::messageClose), id(platform::messageDestroy)));
    EXPECT_FALSE(windowing.isWindow(w));
    EXPECT_EQ(windowing.windowCount(), 0);
}

TEST_F(WindowingTest, HandlesAreNeverReused) {
    std::vector<WindowHandle> handles;
    // Each window is destroyed before the next is made, which is when a freed handle would be most
    // likely to come round again.
    for (int i = 0; i < 20; ++i) {
        handles.push_back(make());
        windowing.destroyWindow(handles.back());
    }
    // Sorting brings equal handles together, so adjacent_find sees any repeat among the twenty.
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
}

TEST_F(WindowingTest, WaitReturnsAtOnceWithAMessageAndOtherwiseWhenOneArrives) {
    WindowHandle w = make();
    windowing.postMessage(w, platform::messageUser, 0, 0);
    windowing.waitMessage();
    // `waits` counts only the waits that found the queue empty.
    EXPECT_EQ(windowing.waits, 0);
    takeAll();
    // The message is injected from inside the wait, standing for one that arrives while the
    // program sleeps.
    windowing.onWait = [&] { windowing.inject(w, platform::messageUser); };
    windowing.waitMessage();
    EXPECT_EQ(windowing.waits, 1);
    EXPECT_THAT(takeAll(), ElementsAre(platform::messageUser));
}

TEST_F(WindowingTest, TimedWaitReturnsAtOnceWithAMessageElseWhenOneArrivesOrTheTimeIsUp) {
    WindowHandle w = make();
    // A pending quit counts as a message too, so the timed wait neither sleeps nor records a time.
    windowing.postQuit(3);
    EXPECT_TRUE(windowing.waitMessage(16));
    EXPECT_THAT(windowing.timedWaits, ElementsAre());
    takeAll();

    // Nothing comes: the wait gives up, asking the backend for no longer than it was given.
    EXPECT_FALSE(windowing.waitMessage(16));
    windowing.onTimedWait = [&](std::uint32_t) { windowing.inject(w, platform::messageUser); };
    EXPECT_TRUE(windowing.waitMessage(7));
    EXPECT_THAT(windowing.timedWaits, ElementsAre(16u, 7u));
    EXPECT_THAT(takeAll(), ElementsAre(platform::messageUser));
    EXPECT_EQ(windowing.waits, 0);
}

// The queue is empty and no onWait hook is set. The death check runs the call in a child process
// and looks for the text in what it writes to standard error.
TEST_F(WindowingTest, WaitingForNothingStopsTheProgramInsteadOfHanging) {
    EXPECT_DEATH(windowing.waitMessage(), "nothing will send");
}

TEST_F(WindowingTest, FailedCreationGivesNoWindowAndSendsNothing) {
    // The failure comes before the procedure is called, so there is no create message for a window
    // that never existed.
    windowing.failCreate = true;
    EXPECT_EQ(make(), nullptr);
    EXPECT_TRUE(seen.empty());
}

// Uses no fixture, as it concerns the installed backend, which is withdrawn here first.
TEST(WindowingBackend, UsingNoneInstalledStopsWithAMessage) {
    platform::useWindowing(nullptr);
    EXPECT_DEATH(platform::windowing(), "no windowing backend");
}

}  // namespace
