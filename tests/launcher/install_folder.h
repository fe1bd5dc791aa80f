// A temporary folder for the launcher's tests, with installers that tell when they run.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

class InstallFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Spaces and shell syntax in the name show that no shell ever reads a path.
        std::string pattern = (fs::path(::testing::TempDir()) / "launcher test $(id);XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }

    fs::path file(const std::string& name) const { return folder / name; }

    void write(const std::string& name, const std::string& bytes, bool executable) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
        fs::permissions(file(name), executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }

    // An installer that, once started, writes the name it was started under to "started".
    void writeInstaller(const std::string& name, bool executable = true) const {
        write(name, "#!/bin/sh\nprintf '%s\\n' \"$0\" > \"${0%/*}/started\"\n", executable);
    }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The whole line a started program wrote to the marker, or nothing after a few seconds.
    static std::optional<std::string> awaitMarker(const fs::path& marker) {
        for (int i = 0; i < 500; ++i) {
            std::string text = read(marker);
            if (!text.empty() && text.back() == '\n') return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    fs::path folder;
};
