// The default player name from the installer's record and the female-name rules, with the
// name list as the game folder holds it.
#include "game_folder.h"

#include "app/player_names.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/installer_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// The installer's record as a table; a missing value reads as "".
void installerRecord(const std::map<std::string, std::string>& values) {
    // The table is captured by value because the lookup runs after this call has returned, when
    // the caller's temporary map is already gone.
    plat::setInstallerValues([values](std::string_view name) {
        const auto found = values.find(std::string(name));
        return found == values.end() ? std::string() : found->second;
    });
}

struct NameCase {
    const char* utf8;
    std::string expected; // cp1252
};

// A character that is not allowed empties the whole result instead of ending the word: "Dr.Who"
// gives "", not "Dr". Only length shortens a name, so the 30 letters of the second case are cut
// after the 22nd, "v". The record is UTF-8 and the result cp1252.
TEST(DefaultPlayerName, TakesTheFirstWordOfAllowedCharactersUpTo22) {
    const NameCase cases[] = {
        {"Anna Maria", "Anna"},
        {"Abcdefghijklmnopqrstuvwxyzabcd", "Abcdefghijklmnopqrstuv"},
        {"Dr.Who", ""},
        {"J\xc3\xb6rg", plat::cp("Jörg")},
        {"Jos\xc3\xa9", ""},
        {"stra\xc3\x9f"
         "e_1-2",
         plat::cp("straße_1-2")},
        {"Ann\xe2\x9c\x93", ""}, // a character cp1252 lacks
        {"", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.utf8);
        installerRecord({{"Username", c.utf8}});
        EXPECT_EQ(DefaultPlayerName("Username"), c.expected);
    }
    installerRecord({});
    EXPECT_EQ(DefaultPlayerName("Username"), "") << "no record";
    // The table stays installed beyond a test, so it is taken out here; the next test expects the
    // system's own values.
    plat::setInstallerValues({});
}

TEST(DefaultPlayerName, TheSystemGivesTheLoginAndTheHostName) {
    EXPECT_FALSE(plat::installerValue("Username").empty());
    EXPECT_FALSE(plat::installerValue("Computername").empty());
    EXPECT_EQ(plat::installerValue("Something"), "");
}

class FemaleNames : public ::testing::Test {
protected:
    void list(const std::string& bytes) {
        std::filesystem::create_directories(folder.path() / "data" / "help");
        ASSERT_TRUE(plat::writeFileSafely((folder.path() / "data" / "help" / "namecheck.txt").string(), bytes));
    }
    // The lookup takes the folder that contains "data", not "data" itself.
    bool female(std::string_view name) { return IsFemaleName(name, folder.path().string()); }
    GameFolder folder;
};

// No list is written here, so the endings alone decide. "Ingrid" is therefore not female in this
// test, but is once a list names her. "E" and "" cover names too short to hold an ending.
TEST_F(FemaleNames, EveryFemaleEndingCounts) {
    for (const char* name : {"Andrea", "Mary", "Marie", "Nicole", "Karine", "Heike", "Kathleen", "Gudrun", "Ariane",
                             "Annette", "Sieglinde", "Michelle", "Susanne", "Yvonne", "Vivienne"})
        EXPECT_TRUE(female(name)) << name;
    for (const char* name : {"Hans", "Peter", "Jan", "Ingrid", "E", ""}) EXPECT_FALSE(female(name)) << name;
}

// Each entry needs its closing #, which "Doris" lacks. "Astri" is only the start of an entry.
TEST_F(FemaleNames, TheListCountsIgnoringCaseAndOnlyForWholeEntries) {
    list(plat::cp("ingrid#JÖRDIS#Astrid#Mike#Doris"));
    EXPECT_TRUE(female("Ingrid"));
    EXPECT_TRUE(female("ASTRID"));
    EXPECT_TRUE(female(plat::cp("jördis"))) << "umlauts are upper-cased too";
    EXPECT_FALSE(female("Doris")) << "a trailing name without # is no entry";
    EXPECT_FALSE(female("Astri"));
    EXPECT_FALSE(female("Mike")) << "listed, but one of the male names";
}

// Each side of the hyphen is judged by itself, and in capitals too. "Hans-" leaves an empty second
// part, which must not count.
TEST_F(FemaleNames, APartOfADoubleNameIsEnough) {
    EXPECT_TRUE(female("HANS-MARIE"));
    EXPECT_TRUE(female("Anna-Lena"));
    EXPECT_FALSE(female("Hans-Peter"));
    EXPECT_FALSE(female("Hans-"));
}

// These names override both rules: all are listed with a closing #, and "Luca" also ends in a like
// "Andrea".
TEST_F(FemaleNames, TheSevenMaleNamesNeverCount) {
    list("SASCHA#MIKE#RONNY#LUCA#ANDY#OLE#TONY#");
    for (const char* name : {"Sascha", "Mike", "Ronny", "Luca", "Andy", "Ole", "Tony"})
        EXPECT_FALSE(female(name)) << name;
}

TEST_F(FemaleNames, AMissingOrDamagedListMeansNotFemale) {
    EXPECT_FALSE(female("Ingrid")) << "no list";
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one and the list would be empty.
    list(std::string("\0\xff\x01##\0#", 7));
    EXPECT_FALSE(female("Ingrid"));
    EXPECT_TRUE(female("Andrea"));
}

TEST(FemaleNamesShipped, TheBuiltListHoldsNamesWithoutAFemaleEnding) {
    const std::string data = KESTROVA_GAME_DATA;
    const auto parent = std::filesystem::path(data).parent_path().string();
    EXPECT_TRUE(IsFemaleName("Ingrid", parent));
    EXPECT_TRUE(IsFemaleName(plat::cp("Jördis"), parent));
    EXPECT_FALSE(IsFemaleName("Thomas", parent));
}

} // namespace
