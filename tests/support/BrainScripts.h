#pragma once
// A fixture for the tests that run brain processes: brains made of a few shell lines, written into a
// fresh folder of the test's own that goes with the test.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class BrainScripts : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-brains-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    // A brain that says OK to START and answers every request for a move with the shell code given.
    std::string brain(const std::string& name, const std::string& onMove) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path) << "#!/bin/sh\n"
                               "while read line; do\n"
                               "  case \"$line\" in\n"
                               "    START*) echo OK ;;\n"
                               "    INFO*|[0-9]*|BOARD*) ;;\n"
                               "    *) " << onMove << " ;;\n"
                               "  esac\n"
                               "done\n";
        chmod(path.c_str(), 0755);
        return path.string();
    }
    std::filesystem::path dir_;
};

}  // namespace testsupport
