// The framework as someone building on it meets it: the build installed to a prefix of its own, each
// example configured and built from a folder outside the tree against that prefix alone, then run
// offscreen for a few frames; and the installed match, started from an unrelated folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "platform/services/image/GraphicsImage.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs a shell command, its output into `log`; its exit status.
int run(const std::string& command, const fs::path& log) {
    int status = std::system((command + " >" + quoted(log) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// How many pixels of the picture pass the test.
int count(const fs::path& picture, const std::function<bool(int r, int g, int b)>& test) {
    platform::RgbaImage image;
    if (!platform::loadImageFile(picture.c_str(), 0, 0, 0, 0, image)) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        n += test(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]);
    return n;
}

class InstalledFramework : public ::testing::Test {
protected:
    // One install for every test: a copy of the build.
    static void SetUpTestSuite() {
        scratch = new testsupport::ScratchDirectory;
        prefix = fs::current_path() / "prefix";
        installed = run("cmake --install " + quoted(VELMORA_BINARY_DIR) + " --prefix " + quoted(prefix),
                        "install.log") == 0;
    }
    static void TearDownTestSuite() {
        delete scratch;
        scratch = nullptr;
    }

    // Configures and builds examples/NAME outside the tree; the program's path, empty on failure.
    static fs::path build(const std::string& name) {
        const fs::path where = fs::current_path() / ("build-" + name);
        const std::string configure = "cmake -S " + quoted(fs::path(VELMORA_SOURCE_DIR) / "examples" / name) +
                                      " -B " + quoted(where) + " -G Ninja -DCMAKE_BUILD_TYPE=Release" +
                                      " -DCMAKE_PREFIX_PATH=" + quoted(prefix) + " -DCMAKE_CXX_COMPILER=" +
                                      VELMORA_CXX_COMPILER + " '-DCMAKE_CXX_FLAGS=" + VELMORA_CXX_FLAGS + "'";
        const fs::path log = "build-" + name + ".log";
        if (run(configure + " && cmake --build " + quoted(where), log) != 0) {
            ADD_FAILURE() << text(log);
            return {};
        }
        return where / name;
    }

    static inline testsupport::ScratchDirectory* scratch = nullptr;
    static inline fs::path prefix;
    static inline bool installed = false;
};

constexpr const char* offscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";

TEST_F(InstalledFramework, LaysOutProgramsHeadersLibraryPackageAndResources) {
    ASSERT_TRUE(installed) << text("install.log");
    for (const char* file : {"bin/velmora", "bin/velmora-showcase", "bin/velmora-match", "bin/velmora-arena",
                             "bin/pbrain-velmora", "lib/libvelmora.so",
                             "lib/cmake/velmora/velmoraConfig.cmake", "include/velmora/app/Run.h",
                             "include/velmora/scene/iObject.h", "include/velmora/core/iContext.h",
                             "share/velmora/resources/textures/hudBackground.bmp"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
}

// The public face and nothing else: the headers of cmake/public-headers.txt, and a library that exports
// the framework's names only (none of Dear ImGui, FreeType or our own inner workings).
TEST_F(InstalledFramework, ShipsThePublicHeadersOnlyAndExportsTheFrameworkOnly) {
    ASSERT_TRUE(installed) << text("install.log");
    std::set<std::string> listed, shipped;
    std::ifstream list(fs::path(VELMORA_SOURCE_DIR) / "cmake/public-headers.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    const fs::path include = prefix / "include/velmora";
    for (const auto& entry : fs::recursive_directory_iterator(include))
        if (entry.is_regular_file()) shipped.insert(fs::relative(entry.path(), include).string());
    EXPECT_EQ(shipped, listed);
    EXPECT_FALSE(fs::exists(include / "app/HeadlessPlatform.h"));
    EXPECT_FALSE(fs::exists(include / "platform/null"));

    ASSERT_EQ(run("nm -D --defined-only --demangle " + quoted(prefix / "lib/libvelmora.so"), "symbols.txt"), 0);
    const std::string symbols = text("symbols.txt");
    for (const char* foreign : {"ImGui", "ImDraw", "FT_", "FcConfig", "stbi_", "SDL_", "png_", "jpeg_",
                                "nextRandom", "Design::", "platform::Gl", "platform::Sdl"})
        EXPECT_EQ(symbols.find(foreign), std::string::npos) << foreign << " is exported";
    for (const char* own : {"runProgram(", "CreateBox(", "CreateContext(", "PlaceAt(", "typeinfo for iObject"})
        EXPECT_NE(symbols.find(own), std::string::npos) << own << " is not exported";
}

TEST_F(InstalledFramework, HelloBuildsFromOutsideTheTreeAndDrawsItsLitBox) {
    ASSERT_TRUE(installed) << text("install.log");
    const fs::path hello = build("hello");
    ASSERT_FALSE(hello.empty());
    EXPECT_EQ(run(quoted(hello) + " --help", "help.log"), 0) << text("help.log");
    ASSERT_EQ(run(std::string(offscreen) + quoted(hello) + " --screenshot hello.png", "hello.log"), 0)
        << text("hello.log");
    // The box's orange, lit on its faces.
    EXPECT_GT(count("hello.png", [](int r, int g, int b) { return r > 120 && g > r / 4 && g < r * 4 / 5 && b < r / 4; }),
              500);
    EXPECT_EQ(text("hello.log").find("no resources"), std::string::npos) << text("hello.log");
}

TEST_F(InstalledFramework, MovingBuildsWithItsOwnActionsAndDrawsItsBox) {
    ASSERT_TRUE(installed) << text("install.log");
    const fs::path moving = build("moving");
    ASSERT_FALSE(moving.empty());
    ASSERT_EQ(run(std::string(offscreen) + quoted(moving) + " --screenshot moving.png", "moving.log"), 0)
        << text("moving.log");
    EXPECT_GT(count("moving.png", [](int r, int g, int b) { return b > 120 && r < b / 2 && g < b * 3 / 4; }), 200);
    // Its sound file was found and read: nothing reported.
    EXPECT_FALSE(fs::exists("error.log")) << text("error.log");
}

TEST_F(InstalledFramework, InstalledMatchWritesItsPictureFromAnUnrelatedFolder) {
    ASSERT_TRUE(installed) << text("install.log");
    fs::create_directory("unrelated");
    const std::string command = "cd unrelated && " + std::string(offscreen) + quoted(prefix / "bin/velmora") +
                                " --seed 3 --screenshot out.png";
    ASSERT_EQ(run(command, "match.log"), 0) << text("match.log");
    // Red and green stones, and the panel drawn from the installed hudBackground.bmp behind the texts.
    EXPECT_GT(count("unrelated/out.png", [](int r, int g, int b) { return r > 200 && g < 40 && b < 60; }), 500);
    EXPECT_GT(count("unrelated/out.png", [](int r, int g, int b) { return g > 200 && r < 40 && b < 60; }), 500);
    // The panel: the dark, slightly blue bitmap over the board.
    EXPECT_GT(count("unrelated/out.png",
                    [](int r, int g, int b) { return r > 65 && r < 100 && g > 65 && g < 100 && b > r && b < 110; }),
              20000);
    EXPECT_EQ(text("match.log").find("no resources"), std::string::npos) << text("match.log");
}

}  // namespace
