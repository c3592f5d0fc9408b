// The framework as someone building on it meets it: the build installed to a prefix of its own, each
// example configured and built from a folder outside the tree against that prefix alone, then run
// offscreen for a few frames; and the installed match, started from an unrelated folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstdint>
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

// A part of a picture, in fractions of its width and height.
struct Area {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// How many pixels of the picture (or of an area of it) pass the test; -1 when it cannot be read.
int count(const fs::path& picture, const std::function<bool(int r, int g, int b)>& test, Area area = {}) {
    platform::RgbaImage image;
    if (!platform::loadImageFile(picture.c_str(), 0, 0, 0, 0, image)) return -1;
    int n = 0;
    for (int y = static_cast<int>(area.top * image.height); y < static_cast<int>(area.bottom * image.height); ++y)
        for (int x = static_cast<int>(area.left * image.width); x < static_cast<int>(area.right * image.width); ++x) {
            const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            n += test(p[0], p[1], p[2]);
        }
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

    // Configures and builds examples/NAME (or the project in `source`) outside the tree; the program's
    // path, empty on failure.
    static fs::path build(const std::string& name, fs::path source = {}) {
        if (source.empty()) source = fs::path(VELMORA_SOURCE_DIR) / "examples" / name;
        const fs::path where = fs::current_path() / ("build-" + name);
        const std::string configure = "cmake -S " + quoted(source) +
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
                                "Assimp::", "aiScene", "av_", "std::_", "nextRandom", "Design::", "platform::Gl",
                                "platform::Sdl"})
        EXPECT_EQ(symbols.find(foreign), std::string::npos) << foreign << " is exported";
    for (const char* own : {"runProgram(", "CreateBox(", "CreateContext(", "PlaceAt(", "vtable for Box"})
        EXPECT_NE(symbols.find(own), std::string::npos) << own << " is not exported";
}

TEST_F(InstalledFramework, HelloBuildsFromOutsideTheTreeAndDrawsItsLitBox) {
    ASSERT_TRUE(installed) << text("install.log");
    const fs::path hello = build("hello");
    ASSERT_FALSE(hello.empty());
    EXPECT_EQ(run(quoted(hello) + " --help", "help.log"), 0) << text("help.log");
    ASSERT_EQ(run(std::string(offscreen) + quoted(hello) + " --screenshot hello.png", "hello.log"), 0)
        << text("hello.log");
    // The box's orange, lit on its faces (turned as far as a window's frames would turn it).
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

// The small game: its own size, its own resources/ holding only its own files (the model and the panel
// come from the framework's), the rover, its score in its own panel at the top left, and nothing where
// the framework's camera texts would stand.
TEST_F(InstalledFramework, ArcadeBuildsAndDrawsItsModelAndScoreWithoutCameraTexts) {
    ASSERT_TRUE(installed) << text("install.log");
    const fs::path arcade = build("arcade");
    ASSERT_FALSE(arcade.empty());
    std::set<std::string> own;
    for (const auto& entry : fs::recursive_directory_iterator(arcade.parent_path() / "resources"))
        if (entry.is_regular_file()) own.insert(entry.path().filename().string());
    EXPECT_EQ(own, (std::set<std::string>{"arcadeCrate.png", "catch.ogg"}));

    ASSERT_EQ(run(std::string(offscreen) + quoted(arcade) + " --screenshot arcade.png", "arcade.log"), 0)
        << text("arcade.log");
    EXPECT_FALSE(fs::exists("error.log")) << text("error.log");
    platform::RgbaImage picture;
    ASSERT_TRUE(platform::loadImageFile("arcade.png", 0, 0, 0, 0, picture));
    EXPECT_EQ(picture.width, 960);
    EXPECT_EQ(picture.height, 540);
    // The rover's blue cabin, lit; the score's white letters on the dark panel.
    EXPECT_GT(count("arcade.png", [](int r, int g, int b) { return r < 150 && g > 180 && b > 200; }), 300);
    const auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_GT(count("arcade.png", white, {0.02f, 0.03f, 0.2f, 0.19f}), 40);
    // Where the camera texts stand in other programs: neither letters nor the panel (some 20000 dark
    // pixels there), only the yard and its grid lines.
    const auto dark = [](int r, int g, int b) { return r < 120 && g < 120 && b < 140; };
    EXPECT_EQ(count("arcade.png", white, {0.72f, 0.01f, 0.99f, 0.2f}), 0);
    // Nor in the rows of its own panel that the camera texts would take, above the score.
    EXPECT_EQ(count("arcade.png", white, {0.01f, 0.02f, 0.23f, 0.06f}), 0);
    EXPECT_LT(count("arcade.png", dark, {0.76f, 0.01f, 0.99f, 0.2f}), 3000);
}

// The guide's C++ snippets, in their order and as one program, built against the installed package
// with every installed header: a snippet that no longer matches the headers, or calls what the library
// does not export, fails here.
TEST_F(InstalledFramework, TheGuidesSnippetsBuildAgainstThePackage) {
    ASSERT_TRUE(installed) << text("install.log");
    const std::string guide = text(fs::path(VELMORA_SOURCE_DIR) / "docs/guide.md");
    ASSERT_FALSE(guide.empty());
    std::string program = "#include <cmath>\n#include <string>\n";
    const fs::path include = prefix / "include";
    for (const auto& entry : fs::recursive_directory_iterator(include / "velmora"))
        if (entry.is_regular_file()) program += "#include <" + fs::relative(entry.path(), include).string() + ">\n";
    int snippets = 0;
    for (std::size_t at = guide.find("```cpp\n"); at != std::string::npos; at = guide.find("```cpp\n", at)) {
        const std::size_t from = at + 7, to = guide.find("```", from);
        ASSERT_NE(to, std::string::npos) << "an unclosed snippet";
        program += "#line 1 \"guide snippet " + std::to_string(++snippets) + "\"\n" + guide.substr(from, to - from);
        at = to + 3;
    }
    EXPECT_GT(snippets, 5);
    const fs::path folder = fs::current_path() / "examples" / "snippets";
    fs::create_directories(folder);
    std::ofstream(folder / "snippets.cpp") << program;
    std::ofstream(folder / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.24)\nproject(snippets LANGUAGES CXX)\n"
                                                "find_package(velmora CONFIG REQUIRED)\n"
                                                "add_executable(snippets snippets.cpp)\n"
                                                "target_compile_options(snippets PRIVATE -Wall -Wextra -Werror)\n"
                                                "target_link_libraries(snippets PRIVATE velmora::framework)\n";
    EXPECT_FALSE(build("snippets", folder).empty());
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
