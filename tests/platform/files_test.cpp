#include "platform/files.h"
#include "platform/paths.h"
#include "temp_work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

class FilesTest : public TempWorkFolder {
protected:
    void SetUp() override {
        TempWorkFolder::SetUp();
        fs::create_directories(dir / "Data" / "Settings");
    }
};

TEST_F(FilesTest, BackslashPathsResolveCaseInsensitively) {
    ASSERT_TRUE(plat::writeFileSafely("Data/Settings/HS.dat", "x"));
    EXPECT_EQ(plat::resolvePath("data\\settings\\hs.dat"), "Data/Settings/HS.dat");
    EXPECT_EQ(plat::resolvePath("data\\settings\\new.dat"), "Data/Settings/new.dat");
    EXPECT_EQ(plat::resolvePath("data\\talmu\\"), "Data/talmu/");
    EXPECT_TRUE(plat::fileExists("DATA\\SETTINGS\\hs.DAT"));
}

TEST_F(FilesTest, SafeWriteReplacesWholeAndFailsWithoutLosingTheOld) {
    ASSERT_TRUE(plat::writeFileSafely("a.bin", std::string("old\0data", 8)));
    ASSERT_TRUE(plat::writeFileSafely("a.bin", "new"));
    EXPECT_EQ(*plat::readFile("a.bin"), "new");
    EXPECT_FALSE(plat::writeFileSafely("missing_folder/a.bin", "x"));
    EXPECT_FALSE(plat::readFile("missing_folder/a.bin").has_value());
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    bool wrote = plat::writeFileSafely("a.bin", "lost?");
    fs::permissions(dir, fs::perms::owner_all);
    if (::geteuid() != 0) {
        EXPECT_FALSE(wrote); // root ignores the folder's permissions
    }
    if (!wrote) {
        EXPECT_EQ(*plat::readFile("a.bin"), "new");
    }
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("a.bin."), std::string::npos);
}

TEST_F(FilesTest, AppendCreatesThenExtends) {
    ASSERT_TRUE(plat::appendFile("log.txt", "\r\none"));
    ASSERT_TRUE(plat::appendFile("log.txt", "\r\ntwo"));
    EXPECT_EQ(*plat::readFile("log.txt"), "\r\none\r\ntwo");
}
