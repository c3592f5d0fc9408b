// The program started in a working directory anyone may write (mode 1777, as /tmp), where another user
// planted resources/ (a panel bitmap that is no image) and error.log, a link to a file of ours. The
// program reads its own resources instead, says why it passed over the planted ones, and never writes
// through the link: the file it leads to stays as it was. Both refusals hold for root too: the folders
// are refused for who may write them, the link for being one.
#include <gtest/gtest.h>

#include <fstream>

#include "ProgramUnderX.h"
#include "support/ScratchDirectory.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

TEST(TrustedFolders, ASharedWorkingDirectorysPlantedResourcesAndLogLinkAreNotUsed) {
    testsupport::ScratchDirectory scratch;
    ASSERT_FALSE(scratch.where().empty());
    const fs::path shared = scratch.where() / "shared", victim = scratch.where() / "victim";
    fs::create_directories(shared / "resources" / "textures");
    { std::ofstream(shared / "resources" / "textures" / "hudBackground.bmp") << "planted"; }
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    { std::ofstream(victim) << "mine\n"; }
    fs::create_symlink(victim, shared / "error.log");

    Spawned app({VELMORA_BINARY, "--screenshot", "final.png", "--seed", "5", "--move-interval", "0"}, shared,
                {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"ASAN_OPTIONS", withoutLeakCheck()}},
                scratch.where() / "output.txt");
    std::optional<int> code = app.exitStatus(120s);
    ASSERT_TRUE(code.has_value()) << "still running after two minutes";
    const std::string output = fileText(scratch.where() / "output.txt");
    EXPECT_EQ(*code, 0) << output;
    EXPECT_EQ(fileText(victim), "mine\n");
    EXPECT_TRUE(fs::is_symlink(shared / "error.log"));
    EXPECT_NE(output.find("resources/ of the working directory is not read: others can change it or its folder"),
              std::string::npos) << output;
    EXPECT_EQ(output.find("Failed to load texture"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(shared / "final.png"));
}

}  // namespace
