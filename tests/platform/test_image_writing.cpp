// Pictures are written whole or not at all, and a failure says why.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/services/image/GraphicsImage.h"
#include "platform/services/image/ImageWriting.h"
#include "support/ImageFiles.h"
#include "support/ScratchDirectory.h"

namespace {

class ImageWritingTest : public ::testing::Test {
protected:
    testsupport::ScratchDirectory scratch;
    platform::RgbaImage card = testsupport::testCard(40, 30);
};

TEST_F(ImageWritingTest, APngIsWrittenAndReadsBackOpaque) {
    ASSERT_EQ(platform::writePngFile("final match.png", card), "");
    platform::RgbaImage back;
    ASSERT_TRUE(platform::loadImageFile("final match.png", 0, 0, 0, 0, back));
    ASSERT_EQ(back.width, 40);
    ASSERT_EQ(back.height, 30);
    // Four bytes a pixel: this compares the first channel with the card's and wants alpha at 255,
    // leaving the other two channels unchecked.
    for (std::size_t i = 0; i < back.pixels.size(); i += 4) {
        ASSERT_EQ(back.pixels[i], card.pixels[i]) << i;
        ASSERT_EQ(back.pixels[i + 3], 255) << i;
    }
}

TEST_F(ImageWritingTest, FailuresGiveTheSystemsReason) {
    // Both writers must give the same text for each path. /dev/full can be opened but fails every
    // write, so that row tests an error that comes after opening; the empty path has a message of
    // its own.
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"/dev/full", "No space left on device"},
        {"no such folder/final.png", "No such file or directory"},
        {".", "Is a directory"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::writePngFile(c.path, card), c.reason) << c.path;
        EXPECT_EQ(platform::writeImageFile(c.path, card), c.reason) << c.path;
    }
    EXPECT_EQ(platform::writePngFile("empty.png", platform::RgbaImage{}), "no picture to write");
    EXPECT_FALSE(std::filesystem::exists("empty.png"));
}

// A disk that fills up half way (here: a file size limit of 8 KB) leaves no torn file behind.
TEST_F(ImageWritingTest, AFileThatRunsOutOfRoomIsRemoved) {
    platform::RgbaImage noise;
    noise.width = noise.height = 256;
    noise.pixels.resize(256 * 256 * 4);
    unsigned state = 1;
    // Unsigned arithmetic wraps, so the sequence is the same on each run; the first byte is 198.
    // Noise hardly compresses, so 262144 bytes of pixels stay far above the 8192 allowed.
    for (std::uint8_t& p : noise.pixels) p = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
    // The limit holds for a whole process and its hard half cannot be raised again without
    // privilege, so only a child takes it on.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process at the limit; ignored, it lets the write fail
        // with an error that can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string reason = platform::writePngFile("full.png", noise);
        // The child reports through its exit status alone: 0 needs both the right reason and no
        // file left.
        _exit(reason == "File too large" && !std::filesystem::exists("full.png") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
