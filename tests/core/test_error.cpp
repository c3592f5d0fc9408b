#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Error.h"
#include "core/WindowAddress.h"
#include "core/iWindow.h"
#include "platform/Clock.h"

namespace fs = std::filesystem;
using testing::_;

namespace {

// Runs each test in a fresh temporary working directory, so error.log is the test's own.
class InTemporaryDirectory : public testing::Test {
protected:
    void SetUp() override {
        home = fs::current_path();
        // mkdtemp replaces the X's inside this very string, so it must be writable, and the
        // directory's real name is read back from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "velmora-error-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        fs::current_path(scratch);
    }
    void TearDown() override {
        // The mock windows are locals of the test bodies and are gone by now, so the global
        // address must not keep pointing at one.
        setWindowAddress(nullptr);
        // The working directory is left before it is removed.
        fs::current_path(home);
        fs::remove_all(scratch);
    }
    // Reads raw bytes, so UTF-8 output can be compared exactly. A file that does not exist gives
    // an empty string.
    static std::string log() {
        std::ifstream in("error.log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path home, scratch;
};

// The tests use it as a StrictMock: a call without an expectation fails the test, which is how
// they prove that no box was shown.
class MockWindow : public iWindow {
public:
    MOCK_METHOD(WindowHandle, setup, (), (override));
    MOCK_METHOD(bool, processMessage, (int& exitCode, bool& keepRunning), (override));
    MOCK_METHOD(void, wait, (), (override));
    MOCK_METHOD(void, resize, (), (override));
    MOCK_METHOD(void, activate, (), (override));
    MOCK_METHOD(void, showError, (const wchar_t* text), (override));
    MOCK_METHOD(void, release, (), (override));
    MOCK_METHOD(void, Delete, (), (override));
    MOCK_METHOD(void, waitAtMost, (std::uint32_t milliseconds), (override));
    MOCK_METHOD(int, refreshRate, (), (override));
};

// A buffer with guard characters after the capacity, to catch writes past index n.
struct Guarded {
    wchar_t text[64];
    // No cell is a terminator yet, so str() may be called only after a helper has written one.
    Guarded() { std::wmemset(text, L'#', 64); }
    std::wstring str() const { return text; }
};

}  // namespace

using LogTest = InTemporaryDirectory;

// The capacity n counts characters without the terminator, so a destination needs n + 1 cells. The
// returned position is just past a copied terminator, or on the terminator when the text filled
// the capacity.
TEST(StringCopy, CutsAtTheCapacityAndTerminates) {
    struct Case {
        const wchar_t* source;
        int n;
        const wchar_t* stored;
        int returned;  // offset of the returned position
    };
    const Case cases[] = {
        {L"abcdef", 3, L"abc", 3},
        {L"abcdef", 0, L"", 0},
        {L"ab", 5, L"ab", 3},      // stops after the terminator
        {L"", 4, L"", 1},
        {L"abc", 3, L"abc", 3},    // exactly full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.source)) + " n=" + std::to_string(c.n));
        Guarded d;
        wchar_t* end = stringCopy(d.text, c.source, c.n);
        EXPECT_EQ(d.str(), c.stored);
        EXPECT_EQ(end - d.text, c.returned);
        // The cell at n is zero even when the text is shorter: "ab" with n = 5 ends at index 2,
        // yet index 5 is cleared too.
        EXPECT_EQ(d.text[c.n], L'\0');
        EXPECT_EQ(d.text[c.n + 1], L'#');
    }
    EXPECT_EQ(stringLength(L"abcdef"), 6);
    EXPECT_EQ(stringLength(L""), 0);
}

// Here n limits the whole result, not the added part: "ab" plus "cd" with n = 3 has room for one
// more character and gives "abc".
TEST(StringAppend, UsesTheWholeCapacity) {
    struct Case {
        const wchar_t *start, *source;
        int n;
        const wchar_t* result;
    };
    const Case cases[] = {
        {L"ab", L"cd", 3, L"abc"},
        {L"ab", L"cd", 10, L"abcd"},
        {L"", L"cd", 1, L"c"},
        {L"abcdef", L"xy", 3, L"abc"},  // already over the capacity: cut, nothing appended
        {L"abc", L"xy", 3, L"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.start)) + " n=" + std::to_string(c.n));
        Guarded d;
        // The capacity of 20 lets each start text in whole, so that "abcdef" really is longer than
        // the n = 3 given to the append.
        stringCopy(d.text, c.start, 20);
        EXPECT_EQ(stringAppend(d.text, c.source, c.n), d.text);
        EXPECT_EQ(d.str(), c.result);
        EXPECT_EQ(d.text[c.n], L'\0');
    }
}

TEST(StringFromNarrow, BytesBecomeTheSameCodes) {
    Guarded d;
    // Where char is signed these bytes are negative, and they must still widen to 0xE9 and 0xFF.
    // Seven characters and the terminator put the returned position at 8.
    wchar_t* end = stringFromNarrow(d.text, "caf\xE9 \xFF!", 20);
    EXPECT_EQ(d.str(), L"caf\u00e9 \u00ff!");
    EXPECT_EQ(end - d.text, 8);
    Guarded cut;
    stringFromNarrow(cut.text, "abcdef", 2);
    EXPECT_EQ(cut.str(), L"ab");
    EXPECT_EQ(cut.text[3], L'#');
}

TEST(Formatting, Numbers) {
    wchar_t out[64];
    struct Case {
        int value;
        const wchar_t* text;
    };
    // INT_MIN has no positive counterpart in an int, so a plain negation before taking the digits
    // would overflow.
    for (Case c : {Case{0, L"0"}, Case{-1, L"-1"}, Case{42, L"42"}, Case{INT_MAX, L"2147483647"},
                   Case{INT_MIN, L"-2147483648"}}) {
        EXPECT_EQ(formatInt(out, c.value), out);
        EXPECT_EQ(std::wstring(out), c.text);
    }
}

TEST(Formatting, TripleAndItsCut) {
    Guarded d;
    EXPECT_EQ(formatTriple(d.text, 1, -2, 30), 0);
    EXPECT_EQ(d.str(), L"1, -2, 30");

    // Each piece has a fixed share: an eleven-character number loses its last digit, and the
    // whole never goes past 34 characters and a terminator.
    Guarded wide;
    // INT_MIN takes 11 characters and is cut to 10. Three numbers and two separators make 3 * 10 +
    // 2 * 2 = 34, the terminator sits at index 34, and index 35 keeps its guard.
    formatTriple(wide.text, INT_MIN, INT_MIN, INT_MIN);
    EXPECT_EQ(wide.str(), L"-214748364, -214748364, -214748364");
    EXPECT_EQ(wide.text[35], L'#');

    Guarded mixed;
    // The same INT_MIN keeps its last digit here: after "5, " it ends at character 14, so the room
    // a short piece leaves can be used by the next one.
    formatTriple(mixed.text, 5, INT_MIN, -7);
    EXPECT_EQ(mixed.str(), L"5, -2147483648, -7");
}

TEST(Formatting, Count) {
    Guarded d;
    const wchar_t* text = L" Controllers found - increase MAX_CONTROLLERS";
    EXPECT_EQ(formatCount(d.text, 12, text), 0);
    EXPECT_EQ(d.str(), std::wstring(L" 12") + text);

    Guarded wide;
    // The number is cut to ten characters here too, while the leading space and the text after it
    // stay whole.
    formatCount(wide.text, INT_MIN, L" found");
    EXPECT_EQ(wide.str(), L" -214748364 found");
}

TEST(Formatting, PathJoin) {
    Guarded d;
    EXPECT_EQ(pathJoin(d.text, L"resources\\audio", L"Gong.xwma", 50), d.text);
    EXPECT_EQ(d.str(), L"resources\\audio\\Gong.xwma");
    Guarded cut;
    // The separator counts towards the capacity: "dir", the backslash and "fi" make 6. The
    // terminator goes to index 6 and index 7 is untouched.
    pathJoin(cut.text, L"dir", L"file", 6);
    EXPECT_EQ(cut.str(), L"dir\\fi");
    EXPECT_EQ(cut.text[7], L'#');
}

TEST(Now, ReadsThePlatformClockAndWraps) {
    struct Fixed : platform::Clock {
        std::uint32_t value = 0;
        std::uint32_t milliseconds() override { return value; }
    } fixed;
    platform::useClock(&fixed);
    fixed.value = 0xFFFFFFFFu;
    EXPECT_EQ(now(), 0xFFFFFFFFu);
    fixed.value = 4;  // one tick past the wrap, and four more
    // Unsigned subtraction works modulo 2^32, so 4 - 0xFFFFFFFF is 5. Elapsed times stay right
    // across the wrap as long as they are taken as differences.
    EXPECT_EQ(now() - 0xFFFFFFFFu, 5u);
    // The fixed clock is a local, so it is uninstalled before it goes out of scope.
    platform::useClock(nullptr);

    std::uint32_t a = now(), b = now();
    // One bound checks both directions: if b were one less than a, the unsigned difference would
    // be 4294967295.
    EXPECT_LE(b - a, 1000u);  // the real clock moves forward, not back
}

TEST_F(LogTest, LinesAreAppendedAndOlderContentKept) {
    { std::ofstream("error.log") << "from an earlier run\n"; }
    error(L"Engine::10 Failed to setup the Window Component");
    error(L"Object::90 Couldn't access the Scene Coordinator");
    EXPECT_EQ(log(),
              "from an earlier run\n"
              "Engine::10 Failed to setup the Window Component\n"
              "Object::90 Couldn't access the Scene Coordinator\n");
}

TEST_F(LogTest, ExtraTextIsAppended) {
    error(L"Segment::20 Couldn't open ", L"resources\\audio\\x.xwma");
    // An empty text still writes its line end, hence the two newlines at the end of the expected
    // log.
    logError(L"");
    EXPECT_EQ(log(), "Segment::20 Couldn't open resources\\audio\\x.xwma\n\n");
}

TEST_F(LogTest, NonAsciiIsWrittenAsUtf8) {
    logError(L"caf\u00e9 \u20ac \U0001F3B2");
    // UTF-16 text that arrives as two surrogates is joined; a lone one is replaced.
    const wchar_t pair[] = {L'[', wchar_t(0xD83C), wchar_t(0xDFB2), L']', 0};
    // One low surrogate with no high one before it, and one high surrogate right before the
    // terminator, where no partner can follow.
    const wchar_t lone[] = {L'[', wchar_t(0xDC00), L']', wchar_t(0xD800), 0};
    // 0xD83C and 0xDFB2 join as 0x10000 + 0x3C * 0x400 + 0x3B2 = 0x1F3B2, the same character as in
    // the first line.
    logError(pair);
    logError(lone);
    EXPECT_EQ(log(),
              "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2\n"
              "[\xF0\x9F\x8E\xB2]\n"
              "[\xEF\xBF\xBD]\xEF\xBF\xBD\n");
}

TEST_F(LogTest, UnwritableLogIsSaidOnceAndEveryReportStillReachesStandardError) {
    fs::create_directory("error.log");  // cannot be opened as a file
    testing::StrictMock<MockWindow> window;  // no box for a plain report
    setWindowAddress(&window);
    testing::internal::CaptureStderr();
    error(L"Display::01 lost");
    error(L"Display::02 lost too");
    // The notice about the log belongs to the process, so this text may hold the file name once or
    // not at all. Comparing find with rfind accepts both, since both give npos when there is no
    // match.
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_directory("error.log"));
    EXPECT_THAT(said, testing::HasSubstr("Display::01 lost\n"));
    EXPECT_THAT(said, testing::HasSubstr("Display::02 lost too\n"));
    // Said at most once per run, whichever test of the process met it first.
    EXPECT_EQ(said.find("error.log"), said.rfind("error.log")) << said;
}

// A working directory anyone may write (as /tmp) where another user planted error.log as a link to a
// file of ours: the report still reaches standard error, the file stays as it was.
TEST_F(LogTest, APlantedLinkInAFolderOthersCanWriteIsNotFollowed) {
    fs::permissions(scratch, fs::perms::all | fs::perms::sticky_bit);
    { std::ofstream("victim") << "mine\n"; }
    fs::create_symlink(scratch / "victim", "error.log");
    testing::internal::CaptureStderr();
    error(L"Display::01 lost");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("Display::01 lost\n"));
    std::ifstream victim("victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "mine\n");
    EXPECT_TRUE(fs::is_symlink("error.log"));
}

TEST_F(LogTest, ReportsGoToTheLogAndStandardErrorWithoutABox) {
    testing::StrictMock<MockWindow> window;
    setWindowAddress(&window);
    testing::internal::CaptureStderr();
    // The second text follows the first directly, so the caller supplies the separating comma and
    // space.
    error(L"Window::20 Failed", L", code 7");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Window::20 Failed, code 7\n");
    EXPECT_EQ(log(), "Window::20 Failed, code 7\n");
}

TEST_F(LogTest, ABoxIsShownOnlyForFailuresAPersonMustReadAndAfterTheLineIsLogged) {
    testing::StrictMock<MockWindow> window;
    setWindowAddress(&window);
    // The action runs inside showError, so reading the file there proves that the line was already
    // on disk when the box came up.
    EXPECT_CALL(window, showError(testing::StrEq(L"Engine::14 Failed to set up the GraphicsCard Component")))
        .WillOnce([&](const wchar_t*) {
            // A program killed while the box waits has already logged why.
            EXPECT_EQ(log(), "Engine::14 Failed to set up the GraphicsCard Component\n");
        });
    testing::internal::CaptureStderr();
    errorBox(L"Engine::14 Failed to set up the GraphicsCard Component");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Engine::14 Failed to set up the GraphicsCard Component\n");

    // Without a window only the log and standard error.
    setWindowAddress(nullptr);
    testing::internal::CaptureStderr();
    errorBox(L"Engine::10 no window");
    // The text is not needed, but this call is also what ends the capture.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(log(), "Engine::14 Failed to set up the GraphicsCard Component\nEngine::10 no window\n");
}
