// What is not a regular file among the program's resources: a FIFO in place of a sound file (whose
// opening once waited for a writer for good) and in place of the heads-up panel's bitmap. The showcase
// comes up, plays, answers F4 (the discrete sound) and Esc, and reports an unreadable file at most once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

using UnreadableFilesTest = ProgramTest;

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(UnreadableFilesTest, FifosInPlaceOfASoundAndTheHudBitmapLeaveTheShowcaseResponsive) {
    for (const char* name : {"resources/audio/Gong (by quorvalen) .xwma", "resources/textures/hudBackground.bmp"}) {
        fs::remove(directory / name);
        ASSERT_EQ(mkfifo((directory / name).c_str(), 0600), 0) << name;
    }
    ASSERT_NO_FATAL_FAILURE(start({}, VELMORA_SHOWCASE_BINARY));
    x->keys(window, "F4");
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(app->process.running());
    x->keys(window, "Escape");
    std::optional<int> code = app->process.exitStatus(20s);
    ASSERT_TRUE(code.has_value()) << "still running 20 s after Esc";
    EXPECT_EQ(*code, 0);
    const std::string log = fileText(directory / "error.log");
    EXPECT_EQ(count(log, "DeviceTexture::11 Failed to load texture from file"), 1u) << log;
    // The dialog does not list the FIFO, so its slot takes another file; should it be opened after all,
    // that fails at once, once.
    EXPECT_LE(count(log, "Segment::01 Failed to open audio file"), 1u) << log;
}

}  // namespace
