/*
 * Exercises the plat file functions against real files in a per-test work folder: path lookup,
 * whole-file replacement, appending, limited reads and the clearing of leftover temporaries.
 * Relative names given to plat land in the same folder that the tests list and change through dir.
 * Failures come partly from the file system and partly from injected errno values. Injected faults
 * outlast the call that sets them, so a test passes an empty function before it needs normal
 * behaviour again.
 */
#include "platform/files.h"
#include "platform/paths.h"
#include "temp_work_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

class FilesTest : public TempWorkFolder {
protected:
    void SetUp() override {
        // The base runs first because the next line builds on dir.
        TempWorkFolder::SetUp();
        fs::create_directories(dir / "Data" / "Settings");
    }
};

TEST_F(FilesTest, BackslashPathsResolveCaseInsensitively) {
    ASSERT_TRUE(plat::writeFileSafely("Data/Settings/HS.dat", "x"));
    // The disk's spelling wins over the caller's: hs.dat comes back as HS.dat, the name written
    // above.
    EXPECT_EQ(plat::resolvePath("data\\settings\\hs.dat"), "Data/Settings/HS.dat");
    // A last part that does not exist keeps the caller's spelling, while the folders before it
    // still take theirs from the disk. The next check shows the same for a missing folder, with
    // its closing slash kept.
    EXPECT_EQ(plat::resolvePath("data\\settings\\new.dat"), "Data/Settings/new.dat");
    EXPECT_EQ(plat::resolvePath("data\\talmu\\"), "Data/talmu/");
    EXPECT_TRUE(plat::fileExists("DATA\\SETTINGS\\hs.DAT"));
}

TEST_F(FilesTest, SafeWriteReplacesWholeAndFailsWithoutLosingTheOld) {
    // The explicit length of 8 carries the zero byte and what follows it; without it the string
    // would end after "old". The shorter "new" then shows that no tail of the old bytes remains.
    ASSERT_TRUE(plat::writeFileSafely("a.bin", std::string("old\0data", 8)));
    ASSERT_TRUE(plat::writeFileSafely("a.bin", "new"));
    EXPECT_EQ(*plat::readFile("a.bin"), "new");
    EXPECT_FALSE(plat::writeFileSafely("missing_folder/a.bin", "x"));
    EXPECT_FALSE(plat::readFile("missing_folder/a.bin").has_value());
    // Without write permission on the folder no entry can be created or renamed in it, even though
    // a.bin itself stays writable. The permissions come back before any check, so that later steps
    // can use the folder again.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    bool wrote = plat::writeFileSafely("a.bin", "lost?");
    fs::permissions(dir, fs::perms::owner_all);
    if (::geteuid() != 0) {
        EXPECT_FALSE(wrote); // root ignores the folder's permissions
    }
    // When the write did go through, as it can for root, a.bin rightly holds the new text and
    // there is nothing to compare.
    if (!wrote) {
        EXPECT_EQ(*plat::readFile("a.bin"), "new");
    }
    // The trailing dot in "a.bin." lets a.bin itself pass and catches any longer name built on it,
    // after both successful and failed writes.
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("a.bin."), std::string::npos);
}

TEST_F(FilesTest, AppendCreatesThenExtends) {
    ASSERT_TRUE(plat::appendFile("log.txt", "\r\none"));
    ASSERT_TRUE(plat::appendFile("log.txt", "\r\ntwo"));
    EXPECT_EQ(*plat::readFile("log.txt"), "\r\none\r\ntwo");
}

// Each way a small file can fail to be read has its own status and reason; a file that was not
// read is never replaced in this run, and one that was read is.
TEST_F(FilesTest, SmallReadsTellMissingFromUnreadableAndKeepWhatWasNotRead) {
    ASSERT_TRUE(plat::writeFileSafely("denied.txt", "kept"));
    ASSERT_TRUE(plat::writeFileSafely("big.txt", std::string(plat::kSmallFileLimit + 1, 'x')));
    ASSERT_TRUE(plat::writeFileSafely("fine.txt", "old"));
    fs::create_directories("folder.txt");
    // The hook returns an errno value, or 0 for no fault. It stays set through the writes below,
    // and denies the read even to root, whom file permissions would not stop.
    plat::injectReadFaults([](const std::string& path) { return path == "denied.txt" ? EACCES : 0; });
    struct TCase {
        const char* path;
        plat::ReadStatus status;
        const char* problem;
    };
    const TCase cases[] = {
        {"nothing.txt", plat::ReadStatus::missing, "is missing"},
        {"missing_folder/x.txt", plat::ReadStatus::missing, "is missing"},
        {"denied.txt", plat::ReadStatus::unreadable, "cannot be read (Permission denied)"},
        {"folder.txt", plat::ReadStatus::unreadable, "cannot be read (Is a directory)"},
        {"big.txt", plat::ReadStatus::tooLarge, "is far too large to be real (1048577 bytes)"},
        {"fine.txt", plat::ReadStatus::ok, "was read"},
    };
    // These reads also prepare the writes further down: which files may be replaced depends on how
    // each read here ended.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        const plat::TFileRead read = plat::readSmallFile(c.path);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.problem(), c.problem);
    }
    EXPECT_EQ(plat::readSmallFile("fine.txt").bytes, "old");
    EXPECT_FALSE(plat::readFile("denied.txt").has_value());

    // Neither refused write may touch the file, whereas nothing.txt below can be made, since a
    // missing file has no content to lose.
    EXPECT_FALSE(plat::writeFileSafely("denied.txt", "lost"));
    EXPECT_FALSE(plat::writeFileSafely("big.txt", "lost"));
    EXPECT_TRUE(plat::writeFileSafely("fine.txt", "new"));
    EXPECT_TRUE(plat::writeFileSafely("nothing.txt", "made"));
    // This read must come after the refused write of big.txt, because it succeeds in full and
    // thereby lifts the refusal for the next write.
    EXPECT_EQ(plat::readFile("big.txt")->size(), plat::kSmallFileLimit + 1) << "readFile has no limit";
    EXPECT_TRUE(plat::writeFileSafely("big.txt", std::string(plat::kSmallFileLimit + 1, 'y')))
        << "read after all: it may be replaced";
    plat::injectReadFaults({});
    EXPECT_EQ(*plat::readFile("denied.txt"), "kept");
    EXPECT_EQ(*plat::readFile("fine.txt"), "new");
}

// A pipe in place of a file is refused at once rather than waited on.
TEST_F(FilesTest, APipeInPlaceOfAFileIsRefusedWithoutWaiting) {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a waiting read would hang the test.
    ASSERT_EQ(::mkfifo("pipe.txt", 0644), 0);
    EXPECT_EQ(plat::readSmallFile("pipe.txt").status, plat::ReadStatus::unreadable);
    plat::injectReadFaults({});
}

// Temporaries a killed write leaves (also under an earlier build's name) go at the next start;
// the files they were for, and names that only look alike, stay.
TEST_F(FilesTest, StaleTemporariesAreRemovedAndNothingElse) {
    // Failing the rename stops the write at its last step, when the new bytes already sit in a
    // temporary.
    plat::injectRenameFaults([](const std::string&, const std::string&) { return EIO; });
    EXPECT_FALSE(plat::writeFileSafely("hs.dat", "new"));
    plat::injectRenameFaults({});
    // Folder order is unspecified, so the names are sorted to compare as a list; the Data folder
    // from SetUp is left out as it is no regular file.
    const auto files = [this] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_TRUE(files().empty()) << "a failed rename left its temporary";

    // The endings "backup" and "BACKUP" have six characters, just like the leftover hs.dat.k3Jd9a
    // below, so length alone must not condemn a name.
    for (const char* name : {"hs.dat", "hs.dat.backup", "notes.txt", "notes.txt.BACKUP", "a.b12345.tmp.txt"})
        ASSERT_TRUE(plat::writeFileSafely(name, "keep"));
    // What kills during writes left: this build's temporaries, and an earlier build's beside its target.
    for (const char* name : {"hs.dat.a1B2c3.tmp", "notes.txt.Qx9z0L.tmp", "hs.dat.k3Jd9a", "gone.txt.Zz81aQ.tmp"})
        std::ofstream(dir / name) << "part";
    EXPECT_TRUE(plat::isTemporaryName("hs.dat.a1B2c3.tmp"));
    // Four characters before .tmp are too few, where the six of a1B2c3 are accepted.
    EXPECT_FALSE(plat::isTemporaryName("hs.dat.a1B2.tmp"));
    plat::removeStaleTemporaries(dir.string());
    // gone.txt.Zz81aQ.tmp must go as well, although no gone.txt exists beside it.
    EXPECT_EQ(files(), (std::vector<std::string>{"a.b12345.tmp.txt", "hs.dat", "hs.dat.backup", "notes.txt",
                                                 "notes.txt.BACKUP"}));
}
