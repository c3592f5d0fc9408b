// Files by the system's Windows-style paths, on the headless backend's temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/image/GraphicsImage.h"
#include "platform/null/NullFiles.h"

namespace {

using ::testing::ElementsAre;

TEST(NativePath, MapsBackslashesAndEncodesAsUtf8) {
    struct Case {
        const wchar_t* system;
        const char* native;
    } cases[] = {
        {L"error.log", "error.log"},
        {L"resources\\audio\\Gong (by quorvalen) .xwma", "resources/audio/Gong (by quorvalen) .xwma"},
        {L"resources\\textures\\", "resources/textures/"},
        {L"caf\u00e9\\x", "caf\xC3\xA9/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::nativePath(c.system), c.native);
}

class FilesTest : public ::testing::Test {
protected:
    platform::NullFiles files;
};

TEST_F(FilesTest, ReadsSeeksAndMeasuresAFile) {
    ASSERT_TRUE(files.write(L"resources\\audio\\a.wav", "RIFFdataWAVE"));
    auto file = files.open(L"resources\\audio\\a.wav");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size(), 12);
    char buffer[8] = {};
    EXPECT_EQ(file->read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "RIFF");
    EXPECT_TRUE(file->seek(-4, platform::SeekFrom::end));
    EXPECT_EQ(file->position(), 8);
    EXPECT_EQ(file->read(buffer, 8), 4u);  // short at the end
    EXPECT_EQ(std::string(buffer, 4), "WAVE");
    EXPECT_TRUE(file->seek(2, platform::SeekFrom::begin));
    EXPECT_TRUE(file->seek(2, platform::SeekFrom::current));
    EXPECT_EQ(file->read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "data");
    EXPECT_FALSE(file->seek(-1, platform::SeekFrom::begin));
}

TEST_F(FilesTest, MissingFilesAndFoldersDoNotOpen) {
    files.makeDirectory(L"resources\\audio");
    EXPECT_EQ(files.open(L"resources\\audio\\missing.wav"), nullptr);
    EXPECT_EQ(files.open(L"resources\\audio"), nullptr);
    std::vector<platform::DirectoryEntry> entries;
    EXPECT_FALSE(files.list(L"resources\\nothing", entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(FilesTest, ListsAFolderInTheOrderFoundWithFoldersMarked) {
    for (const wchar_t* name : {L"dir\\b.xwma", L"dir\\a.xwma", L"dir\\\u00e9t\u00e9.wav", L"dir\\sub\\x"})
        ASSERT_TRUE(files.write(name, "x"));
    std::vector<platform::DirectoryEntry> entries;
    ASSERT_TRUE(files.list(L"dir", entries));

    // The platform's own order, read straight from the folder.
    std::vector<std::wstring> expected;
    DIR* dir = opendir(files.resolve(L"dir").c_str());
    ASSERT_NE(dir, nullptr);
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") expected.push_back(name == "\xC3\xA9t\xC3\xA9.wav" ? L"\u00e9t\u00e9.wav"
                                                                                              : std::wstring(name.begin(), name.end()));
    }
    closedir(dir);
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i]);
        EXPECT_EQ(entries[i].directory, entries[i].name == L"sub");
    }
}

// Whatever cannot be read as a file: a FIFO (whose opening would wait for a writer for good), a device,
// a socket, a folder.
class NotAFileTest : public FilesTest {
protected:
    NotAFileTest() {
        files.makeDirectory(L"resources\\audio\\folder");
        mkfifo(files.resolve(L"resources\\audio\\fifo.xwma").c_str(), 0600);
        symlink("/dev/zero", files.resolve(L"resources\\audio\\device.wav").c_str());
        symlink("nowhere", files.resolve(L"resources\\audio\\broken.wav").c_str());
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string at = files.resolve(L"resources\\audio\\socket.wav");
        if (at.size() < sizeof address.sun_path) {
            at.copy(address.sun_path, at.size());
            bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        files.write(L"resources\\audio\\a.wav", "RIFF");
        symlink("a.wav", files.resolve(L"resources\\audio\\link.wav").c_str());
    }
    ~NotAFileTest() override { close(listening); }

    int listening = -1;
};

TEST_F(NotAFileTest, OpensAtOnceAndFails) {
    // Should the opening wait after all, a writer comes along to end the wait, so the test fails instead
    // of hanging.
    std::promise<void> done;
    std::thread rescue([fifo = files.resolve(L"resources\\audio\\fifo.xwma"), finished = done.get_future()] {
        if (finished.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return;
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });
    for (const wchar_t* name : {L"fifo.xwma", L"device.wav", L"broken.wav", L"socket.wav", L"folder"}) {
        const std::wstring path = std::wstring(L"resources\\audio\\") + name;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(files.open(path.c_str()), nullptr) << path;
        platform::RgbaImage image;  // images are opened the same way
        EXPECT_FALSE(platform::loadImageFile(files.resolve(path.c_str()).c_str(), 0, 0, 0, 0, image)) << path;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << path;
    }
    done.set_value();
    rescue.join();
    // A link to a regular file is one.
    EXPECT_NE(files.open(L"resources\\audio\\link.wav"), nullptr);
}

TEST_F(NotAFileTest, ListsOnlyFilesAndFolders) {
    std::vector<platform::DirectoryEntry> entries;
    ASSERT_TRUE(files.list(L"resources\\audio", entries));
    std::vector<std::wstring> names;
    for (const auto& entry : entries) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre(L"a.wav", L"folder", L"link.wav"));
}

// A name in another encoding than UTF-8 (Latin-1 here) has no wide form that opens it again.
TEST_F(FilesTest, NamesThatAreNotUtf8AreNotListed) {
    ASSERT_TRUE(files.write(L"dir\\ok.wav", "x"));
    std::ofstream(files.resolve(L"dir") + "/caf\xE9.wav") << "x";
    std::ofstream(files.resolve(L"dir") + "/cut\xC3.wav") << "x";
    std::vector<platform::DirectoryEntry> entries;
    ASSERT_TRUE(files.list(L"dir", entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, L"ok.wav");
}

TEST_F(FilesTest, AppendLineKeepsWhatIsThereAndAddsWholeLines) {
    ASSERT_TRUE(files.write(L"error.log", "old\n"));
    EXPECT_TRUE(files.appendLine(L"error.log", L"first"));
    EXPECT_TRUE(files.appendLine(L"error.log", L"caf\u00e9"));
    std::ifstream log(files.resolve(L"error.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    EXPECT_THAT(lines, ElementsAre("old", "first", "caf\xC3\xA9"));
    EXPECT_FALSE(files.appendLine(L"no\\such\\folder\\x.log", L"lost"));
    // A log that is a FIFO nobody reads: refused at once rather than waited on.
    ASSERT_EQ(mkfifo(files.resolve(L"fifo.log").c_str(), 0600), 0);
    EXPECT_FALSE(files.appendLine(L"fifo.log", L"lost"));
}

// In a folder anyone may write (as /tmp), another user can plant error.log: a link to a file of ours,
// a second name of one, or a file of their own. None of them is written to; the file a link or a
// second name leads to stays as it was. Root owns everything it makes, so the case of another user's
// file is made by handing the file over, which only root can.
TEST_F(FilesTest, ALogInAFolderOthersCanWriteIsNeverALinkASecondNameOrAnotherUsersFile) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(files.makeDirectory(L"shared"));
    fs::permissions(files.resolve(L"shared"), fs::perms::all | fs::perms::sticky_bit);
    ASSERT_TRUE(files.write(L"victim", "mine\n"));
    ASSERT_EQ(symlink(files.resolve(L"victim").c_str(), files.resolve(L"shared\\linked.log").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", files.resolve(L"shared\\dangling.log").c_str()), 0);
    ASSERT_EQ(link(files.resolve(L"victim").c_str(), files.resolve(L"shared\\named.log").c_str()), 0);
    struct Case {
        const wchar_t* log;
        const char* why;
    } cases[] = {
        {L"shared\\linked.log", "it is a link, which a log never follows"},
        {L"shared\\dangling.log", "it is a link, which a log never follows"},  // would be created there
        {L"shared\\named.log", "it has another name (a hard link)"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(files.appendLine(c.log, L"planted")) << platform::nativePath(c.log);
        EXPECT_EQ(platform::appendLogLine(files.resolve(c.log), "planted"), c.why);
    }
    std::ifstream victim(files.resolve(L"victim"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "mine\n");
    EXPECT_FALSE(fs::exists(files.resolve(L"shared\\nowhere")));

    ASSERT_TRUE(files.write(L"shared\\theirs.log", ""));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(files.resolve(L"shared\\theirs.log").c_str(), 65534, 65534), 0);
        EXPECT_EQ(platform::appendLogLine(files.resolve(L"shared\\theirs.log"), "planted"), "another user owns it");
        EXPECT_EQ(fs::file_size(files.resolve(L"shared\\theirs.log")), 0u);
    } else {
        // Not root: a file of our own in the shared folder is ours to write.
        EXPECT_EQ(platform::appendLogLine(files.resolve(L"shared\\theirs.log"), "ours"), "");
    }
}

TEST(NullFiles, TheTemporaryFolderGoesAwayWithTheObject) {
    std::string root;
    {
        platform::NullFiles files;
        root = files.root();
        ASSERT_FALSE(root.empty());
        files.write(L"a\\b", "x");
        platform::useFiles(&files);
        EXPECT_EQ(platform::files().root(), root);
        platform::useFiles(nullptr);
    }
    EXPECT_EQ(opendir(root.c_str()), nullptr);
    EXPECT_EQ(platform::files().root(), "");
}

// A tree of folders for finding resources/: a build folder with its own resources/ (as the build makes
// it), an install prefix, a folder elsewhere, and resources/ planted above the build folder.
class ResourceFolderTest : public ::testing::Test {
protected:
    ResourceFolderTest() {
        files.makeDirectory(L"checkout\\resources\\textures");
        files.makeDirectory(L"outside\\build\\resources");
        files.makeDirectory(L"outside\\build\\tools");
        files.makeDirectory(L"outside\\bare\\tools");
        files.makeDirectory(L"elsewhere\\deeper");
        files.makeDirectory(L"prefix\\bin");
        files.makeDirectory(L"prefix\\share\\velmora\\resources");
        files.makeDirectory(L"resources");
        files.write(L"checkout\\resources\\textures\\hudBackground.bmp", "BM");
    }
    ~ResourceFolderTest() override { platform::useResourceFolder({}); }
    std::string at(const char* relative) const { return files.root() + relative; }
    std::optional<std::string> find(const char* working, std::vector<const char*> programFolders) const {
        std::vector<std::string> folders;
        for (const char* folder : programFolders) folders.push_back(at(folder));
        return platform::findResourceFolder(at(working), folders);
    }

    platform::NullFiles files;
};

TEST_F(ResourceFolderTest, IsTheWorkingDirectorysElseTheFirstOfTheProgramsOwnFolders) {
    struct Case {
        const char* working;
        std::vector<const char*> programFolders;
        std::optional<std::string> found;
    } cases[] = {
        // The working directory's own comes first, wherever the program lives.
        {"checkout", {"outside/build"}, ""},
        // Else beside the executable, the build tree, the install prefix, in that order.
        {"elsewhere/deeper", {"outside/build", "prefix/share/velmora"}, at("outside/build/")},
        {"elsewhere", {"outside/build/tools", "outside/build"}, at("outside/build/")},
        {"elsewhere", {"prefix/bin", "prefix/share/velmora"}, at("prefix/share/velmora/")},
        // Never above them: the resources/ planted two folders up from a build tree is not read.
        {"elsewhere", {"outside/bare/tools", "outside/bare"}, std::nullopt},
        {"elsewhere/deeper", {"elsewhere/deeper"}, std::nullopt},
        {"elsewhere", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.working, c.programFolders), c.found) << c.working;
}

TEST_F(ResourceFolderTest, AFolderOthersCanWriteToOrThatIsNotOursIsPassedOver) {
    namespace fs = std::filesystem;
    const fs::perms others = fs::perms::others_write;
    // resources/ itself, then the folder holding it, writable by everyone.
    fs::permissions(at("outside/build/resources"), others, fs::perm_options::add);
    EXPECT_EQ(find("elsewhere", {"outside/build", "prefix/share/velmora"}), at("prefix/share/velmora/"));
    fs::permissions(at("outside/build/resources"), others, fs::perm_options::remove);
    fs::permissions(at("outside/build"), others, fs::perm_options::add);
    EXPECT_EQ(find("elsewhere", {"outside/build"}), std::nullopt);
    fs::permissions(at("outside/build"), others, fs::perm_options::remove);
    EXPECT_EQ(find("elsewhere", {"outside/build"}), at("outside/build/"));
    // The working directory's own by the same rule: not when others can write to it or to the folder
    // it is in (a working directory such as /tmp), whoever made it.
    fs::permissions(at("checkout/resources"), others, fs::perm_options::add);
    EXPECT_EQ(find("checkout", {"outside/build"}), at("outside/build/"));
    fs::permissions(at("checkout/resources"), others, fs::perm_options::remove);
    fs::permissions(at("checkout"), others | fs::perms::sticky_bit, fs::perm_options::add);
    EXPECT_EQ(find("checkout", {"outside/build"}), at("outside/build/"));
    EXPECT_EQ(find("checkout", {}), std::nullopt);
    fs::permissions(at("checkout"), others | fs::perms::sticky_bit, fs::perm_options::remove);
    EXPECT_EQ(find("checkout", {"outside/build"}), "");
    // A shared folder such as /tmp (world-writable, sticky) never holds ours.
    EXPECT_FALSE(platform::trustedFolder("/tmp"));
    EXPECT_FALSE(platform::trustedFolder(at("no such folder")));
    EXPECT_TRUE(platform::trustedFolder(at("outside")));
}

TEST_F(ResourceFolderTest, ResourcesAreReadFromTheFolderFoundAndEverythingElseStaysPut) {
    platform::Files workingDirectory;
    platform::useResourceFolder(at("checkout/"));
    EXPECT_EQ(workingDirectory.resolve(L"resources\\textures\\hudBackground.bmp"),
              at("checkout/resources/textures/hudBackground.bmp"));
    EXPECT_NE(workingDirectory.open(L"resources\\textures\\hudBackground.bmp"), nullptr);
    // The log and other files stay in the working directory; a name that merely starts alike too.
    EXPECT_EQ(workingDirectory.resolve(L"error.log"), "error.log");
    EXPECT_EQ(workingDirectory.resolve(L"resourcesX\\a"), "resourcesX/a");
    EXPECT_EQ(platform::locateResource("resources/audio/Gong.xwma"), at("checkout/resources/audio/Gong.xwma"));
    // Images are read by the same rule.
    EXPECT_EQ(std::string(platform::systemPath("resources\\textures\\hudBackground.bmp").data()),
              at("checkout/resources/textures/hudBackground.bmp"));

    platform::useResourceFolder({});
    EXPECT_EQ(workingDirectory.resolve(L"resources\\textures\\hudBackground.bmp"), "resources/textures/hudBackground.bmp");
}

// Layers: a program's own resources/ with one picture, the framework's with the rest. Each file is read
// from the first layer that has it, a folder lists what they all hold, and a layer others can write to
// is left out.
TEST_F(ResourceFolderTest, LayersGiveEachFileFromTheFirstThatHasItAndListTogether) {
    files.makeDirectory(L"game\\resources\\textures");
    files.makeDirectory(L"game\\resources\\audio");
    files.write(L"game\\resources\\textures\\crate.png", "PNG");
    files.write(L"game\\resources\\textures\\hudBackground.bmp", "own");
    files.makeDirectory(L"prefix\\share\\velmora\\resources\\audio");
    files.write(L"prefix\\share\\velmora\\resources\\audio\\Gong.xwma", "RIFF");
    files.write(L"prefix\\share\\velmora\\resources\\audio\\Goat.xwma", "RIFF");
    files.write(L"checkout\\resources\\textures\\crate.png", "PNG");

    const std::vector<std::string> layers =
        platform::findResourceFolders(at("elsewhere"), {at("game"), at("outside/bare"), at("prefix/share/velmora")});
    ASSERT_EQ(layers, (std::vector<std::string>{at("game/"), at("prefix/share/velmora/")}));
    platform::useResourceFolders(layers);
    platform::Files workingDirectory;
    EXPECT_EQ(workingDirectory.resolve(L"resources\\textures\\crate.png"), at("game/resources/textures/crate.png"));
    EXPECT_EQ(workingDirectory.resolve(L"resources\\textures\\hudBackground.bmp"),
              at("game/resources/textures/hudBackground.bmp"));
    EXPECT_EQ(workingDirectory.resolve(L"resources\\audio\\Gong.xwma"), at("prefix/share/velmora/resources/audio/Gong.xwma"));
    EXPECT_EQ(workingDirectory.resolve(L"resources\\audio\\none.wav"), at("game/resources/audio/none.wav"))
        << "a file nobody has is named in the first layer";
    EXPECT_EQ(workingDirectory.resolve(L"error.log"), "error.log");

    std::vector<platform::DirectoryEntry> audio;
    ASSERT_TRUE(workingDirectory.list(L"resources\\audio", audio));
    std::vector<std::wstring> names;
    for (const auto& e : audio) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Goat.xwma", L"Gong.xwma"}));

    // The program's folder opened to everyone: only the framework's layer is left.
    namespace fs = std::filesystem;
    fs::permissions(at("game/resources"), fs::perms::others_write, fs::perm_options::add);
    EXPECT_EQ(platform::findResourceFolders(at("elsewhere"), {at("game"), at("prefix/share/velmora")}),
              std::vector<std::string>{at("prefix/share/velmora/")});
    fs::permissions(at("game/resources"), fs::perms::others_write, fs::perm_options::remove);
}

}  // namespace
