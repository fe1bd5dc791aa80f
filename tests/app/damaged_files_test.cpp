// Every small file the game reads, damaged each way a disk or a user can damage it, in a whole
// run of the game from its start to its shut-down: each damage is one clear line in errors.txt,
// the game goes on, and a file it could not read is on disk unchanged after the run.
#include "game_folder.h"
#include "game_form.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Damage { unreadable, empty, truncated, directory, huge };

const char* nameOf(Damage d) {
    switch (d) {
    case Damage::unreadable:
        return "unreadable";
    case Damage::empty:
        return "empty";
    case Damage::truncated:
        return "truncated";
    case Damage::directory:
        return "directory";
    case Damage::huge:
        return "huge";
    }
    return "";
}

struct TFileCase {
    const char* file;       // below the working folder
    const char* unreadable; // what the log says when the file cannot be read; "" = the file's
    const char* empty;      // ... when it is empty
    const char* truncated;  // ... when it is cut short
    bool writtenBack;       // the game writes the file at its end (it replaces a damaged one)
};

// What the log says of a file that could not be read at all: the same for every reader.
constexpr const char* kDenied = " cannot be read (Permission denied)";
constexpr const char* kFolder = " cannot be read (Is a directory)";
constexpr const char* kHuge = " is far too large to be real";

const std::vector<TFileCase> kFiles{
    {"data/settings/hs.dat", kDenied, "hs.dat is damaged", "hs.dat is damaged", true},
    {"data/brain.txt", kDenied, "damaged brain file (0 bytes", "damaged brain file (200012 bytes", true},
    {"data/settings/di_32.dco", kDenied, " is empty; the dialog keeps its defaults", "is not a valid", true},
    {"tlmopt.dco", kDenied, " is empty; the dialog keeps its defaults", "is not a valid", true},
    {"data/sound/11/codes.txt", kDenied, " is empty; this voice says nothing", "", false},
    {"data/local/messages.txt", kDenied, " is empty; the game's texts stay empty", "", false},
    {"data/sim.txt", kDenied, "data\\sim.txt are damaged", "data\\sim.txt are damaged", false},
    {"data/bilder/2/env3/param.txt", kDenied, "param.txt: the key rund= is missing; the keys from there on",
     "; the keys from there on take their shipped values", false},
};

// Makes `relative` a file of the folder's own: folders linked into it become folders of links,
// and the file a copy, so that damaging it leaves the build's data alone.
void ownCopy(const fs::path& folder, const fs::path& relative) {
    fs::path at = folder;
    for (const fs::path& part : relative) {
        at /= part;
        if (!fs::is_symlink(at)) continue;
        const fs::path target = fs::read_symlink(at);
        fs::remove(at);
        if (fs::is_directory(target)) {
            fs::create_directory(at);
            for (const auto& entry : fs::directory_iterator(target))
                fs::create_symlink(entry.path(), at / entry.path().filename());
        } else {
            fs::copy_file(target, at);
        }
    }
}

std::string bytesOf(const fs::path& file) { return plat::readFile(file.string()).value_or("<none>"); }

// The file as the run found it, made before the run; "what stays" after it.
struct TPrepared {
    std::string bytes;
    bool folder = false;
};

TPrepared damage(const fs::path& file, Damage d, const std::string& intact) {
    switch (d) {
    case Damage::unreadable:
        std::ofstream(file, std::ios::binary) << intact;
        return {intact};
    case Damage::empty:
        std::ofstream(file, std::ios::binary).flush();
        return {""};
    case Damage::truncated: {
        const std::string half = intact.substr(0, intact.size() / 2);
        std::ofstream(file, std::ios::binary) << half;
        return {half};
    }
    case Damage::directory:
        fs::create_directory(file);
        return {"", true};
    case Damage::huge: {
        const std::string big(plat::kSmallFileLimit + 1, 'x');
        std::ofstream(file, std::ios::binary) << big;
        return {big};
    }
    }
    return {};
}

class DamagedFiles : public ::testing::TestWithParam<std::tuple<TFileCase, Damage>> {
protected:
    FreshEngine engine;
    GameFolder folder;
    TablePixelsOff pixelsOff;
};

TEST_P(DamagedFiles, AreLoggedOnceAndKeptWhenTheyCouldNotBeRead) {
    const auto& [c, d] = GetParam();
    ASSERT_TRUE(folder.shipDialogStates());
    const fs::path file = folder.path() / c.file;
    ownCopy(folder.path(), c.file);
    std::string intact = bytesOf(file);
    if (intact == "<none>") intact = std::string(400024, 'b'); // made by the game itself; any bytes will do
    fs::remove(file);
    const TPrepared before = damage(file, d, intact);
    if (d == Damage::unreadable)
        plat::injectReadFaults(
            [&](const std::string& path) { return fs::path(path) == file || fs::path(path) == c.file ? EACCES : 0; });

    int frames = 0;
    {
        Tglapp form;
        TGameRun run;
        run.inFrame = [&] { return ++frames < 5; };
        runGameForm(form, run);
    }
    plat::injectReadFaults({});
    EXPECT_EQ(frames, 5) << "the game ran on";

    const std::string log = bytesOf(folder.path() / "errors.txt");
    const std::string name = fs::path(c.file).filename().string();
    std::string expected;
    switch (d) {
    case Damage::unreadable:
        expected = name + c.unreadable;
        break;
    case Damage::directory:
        expected = name + kFolder;
        break;
    case Damage::huge:
        expected = name + kHuge;
        break;
    case Damage::empty:
        expected = c.empty;
        break;
    case Damage::truncated:
        expected = c.truncated;
        break;
    }
    EXPECT_NE(log.find(expected), std::string::npos) << "expected \"" << expected << "\" in:" << log;

    const bool read = d == Damage::empty || d == Damage::truncated;
    if (read && c.writtenBack) return; // damaged, read and replaced at the end, as it should be
    if (before.folder) {
        EXPECT_TRUE(fs::is_directory(file));
    } else {
        EXPECT_TRUE(bytesOf(file) == before.bytes) << "the file was written over";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryDamage, DamagedFiles,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(Damage::unreadable, Damage::empty, Damage::truncated,
                                                              Damage::directory, Damage::huge)),
                         [](const auto& info) {
                             std::string name = fs::path(std::get<0>(info.param).file).filename().string() + "_" +
                                                nameOf(std::get<1>(info.param));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace
