// The localisation tables: the byte-stream field rule, both loaders and the lookups.
#include "recording_form.h"

#include "platform/files.h"
#include "talmu/localisation.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Fields end at #, at CR or at the end of the input, so "last" needs no terminator. Reading beyond
// that throws instead of giving "", which keeps a record that was cut short apart from one with
// empty texts.
TEST(LocFieldReader, HashAndCarriageReturnEndFieldsLineFeedsAreSkipped) {
    TLocFieldReader in("a#b\rc\r\nd\ne#\n#last");
    EXPECT_EQ(in.field(), "a");
    EXPECT_EQ(in.field(), "b");
    EXPECT_EQ(in.field(), "c");
    EXPECT_EQ(in.field(), "de"); // the LF inside the field is dropped, not a field end
    EXPECT_EQ(in.field(), "");   // "\n#": an empty field
    EXPECT_EQ(in.field(), "last");
    EXPECT_TRUE(in.atEnd());
    EXPECT_THROW(in.field(), ELocalisationError);
}

TEST(LocFieldReader, Numbers) {
    struct Case {
        const char* field;
        std::int32_t value;
    } cases[] = {{"", -1}, {"0", 0}, {"17", 17}, {"-5", -5}, {"2147483647", 2147483647}};
    // The appended # gives the empty case a field to read; with no bytes at all the reader would
    // be at its end and throw. An empty number reads as -1.
    for (const auto& c : cases) {
        TLocFieldReader in(std::string(c.field) + "#");
        EXPECT_EQ(in.number(), c.value) << c.field;
    }
    // The whole field must be a number: trailing letters, a leading blank or a fraction are
    // refused, and so is 2147483648, one above the 32-bit maximum.
    for (const char* bad : {"x", "1x", " 1", "2147483648", "1.5"}) {
        TLocFieldReader in(bad);
        EXPECT_THROW(in.number(), ELocalisationError) << bad;
    }
}

// A fragment record is name, number, then one text per column, so column 1 takes the third field
// and column 2 the fourth. The CR ends "One", and the LF after it is skipped when the next name is
// read.
TEST(LocTables, TwoFragmentsInEitherColumn) {
    const std::string file = "f_a#1#Eins#One\r\nf_b##Zwei#Two";
    for (int column : {1, 2}) {
        TTLMFragmentTable t{};
        TLocLoad load = readFragments(file, column, t);
        EXPECT_EQ(load.count, 2);
        EXPECT_EQ(load.problem, "");
        EXPECT_EQ(t[0].name.str(), "f_a");
        EXPECT_EQ(t[0].number, 1);
        EXPECT_EQ(t[1].number, -1);
        EXPECT_EQ(t[0].text.str(), column == 1 ? "Eins" : "One");
        EXPECT_EQ(t[1].text.str(), column == 1 ? "Zwei" : "Two");
    }
}

TEST(LocTables, TextsAreCutToTheirCapacity) {
    TTLMFragmentTable f{};
    // Characters over the capacity are dropped, not carried into the next field: the 8 surplus n's
    // reach neither the number nor the text.
    readFragments(std::string(40, 'n') + "##" + std::string(70, 'x') + "#y", 1, f);
    EXPECT_EQ(f[0].name.str(), std::string(32, 'n'));
    EXPECT_EQ(f[0].text.str(), std::string(64, 'x'));

    TTLMMessageTable m{};
    readMessages("mb_ok#1#" + std::string(40, 't') + "#" + std::string(150, 'x') + "#T#X", 1, m);
    EXPECT_EQ(m[0].title.size(), 32u);
    EXPECT_EQ(m[0].text.size(), 140u);
}

// A message record has six fields: kind, id, then a title and text pair for each column. Column 2
// therefore reads the fifth and sixth.
TEST(LocTables, MessageKindsIdsAndColumns) {
    const std::string file = "mb_yesno#7#Titel#Text#Title#Text EN\r\n"
                             "MB_YESNO#8#a#b#c#d\r\n"
                             "mb_ok##x#y#z#w";
    TTLMMessageTable t{};
    EXPECT_EQ(readMessages(file, 2, t).count, 3);
    EXPECT_EQ(t[0].kind, 4);
    EXPECT_EQ(t[0].id, 7);
    EXPECT_EQ(t[0].title.str(), "Title");
    EXPECT_EQ(t[0].text.str(), "Text EN");
    EXPECT_EQ(t[1].kind, 0); // the kind is compared exactly
    EXPECT_EQ(t[2].id, -1);
}

// A line break after the last record opens no record; damage keeps the records before it.
TEST(LocTables, TrailingLineBreaksDamageAndTheTableLimit) {
    TTLMFragmentTable t{};
    TLocLoad trailing = readFragments("f_a##A#A\r\n\r\n", 1, t);
    EXPECT_EQ(trailing.count, 1);
    EXPECT_EQ(trailing.problem, "");

    // The second record ends after three of its four fields, so it is not counted, and the problem
    // text gives its position counted from 1.
    TLocLoad cut = readFragments("f_a##A#A\r\nf_b##B", 1, t);
    EXPECT_EQ(cut.count, 1);
    EXPECT_NE(cut.problem.find("Eintrag 2"), std::string::npos) << cut.problem;

    TLocLoad notANumber = readFragments("f_a#x#A#A", 1, t);
    EXPECT_EQ(notANumber.count, 0);
    EXPECT_NE(notANumber.problem.find("'x'"), std::string::npos) << notANumber.problem;

    // The table holds 121 fragments. Names count from 0, so f_120 fills the last place and the
    // other 9 records are reported as a problem.
    std::string many;
    for (int i = 0; i < 130; ++i) many += "f_" + std::to_string(i) + "##t#t\r\n";
    TLocLoad full = readFragments(many, 1, t);
    EXPECT_EQ(full.count, 121);
    EXPECT_FALSE(full.problem.empty());
    EXPECT_EQ(t[120].name.str(), "f_120");
}

class LocalisedForm : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("kestrova_local_" + std::to_string(::getpid()));
        fs::create_directories(dir / "data" / "local");
        form.workdir = dir.string();
        form.SetLanguage("deutsch", 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& bytes) {
        // A failed ASSERT leaves only this helper; the calling test goes on without the file.
        ASSERT_TRUE(plat::writeFileSafely((dir / "data" / "local" / name).string(), bytes));
    }
    // A log that does not exist reads as "", so an empty result stands for no entry.
    std::string errorLog() const { return plat::readFile((dir / "errors.txt").string()).value_or(""); }

    fs::path dir;
    RecordingForm form;
};

TEST_F(LocalisedForm, LookupsAreExactAndTheFirstRecordWins) {
    write("fragments.txt", "f_a#1#Eins#One\r\nf_a#2#Zwei#Two\r\nf_b##Drei#Three");
    write("messages.txt", "mb_yesno#31#%1#Wirklich?#%1#Really?\r\nmb_ok##Leer#Ohne Id#Empty#No id");
    form.LocalizeFrags();
    form.LocalizeMess();
    // The second f_a is loaded and counted too; only the lookup passes over it, by stopping at the
    // first match.
    EXPECT_EQ(form.fragcount, 3);
    EXPECT_EQ(form.messagecount, 2);
    EXPECT_EQ(form.local, "deutsch");
    EXPECT_EQ(form.frag("f_a"), "Eins");
    EXPECT_EQ(form.frag("F_A"), "");
    EXPECT_EQ(form.frag("f_unknown"), "");
    EXPECT_EQ(form.mes(31).kind, 4);
    EXPECT_EQ(form.mes(31).text.str(), "Wirklich?");
    // The empty id was stored as -1, so a lookup of -1 finds that record, while an unknown id
    // gives a blank message with id 0.
    EXPECT_EQ(form.mes(-1).title.str(), "Leer");
    TTLMMessage none = form.mes(99);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.kind, 0);
    EXPECT_TRUE(none.title.empty() && none.text.empty());
    EXPECT_EQ(errorLog(), "");

    form.appoptions.debugflags[dsFastMode] = 1; // the fast mode shows no texts
    EXPECT_EQ(form.frag("f_a"), "");
    EXPECT_TRUE(form.mes(31).text.empty());
    EXPECT_EQ(form.mes(31).kind, 0);
}

TEST_F(LocalisedForm, MissingOrDamagedFilesAreLoggedOnceAndDoNotStopTheProgram) {
    // The second record lacks only its English text, yet it is dropped although the form reads the
    // German column: a record counts only when all its fields are there.
    write("fragments.txt", "f_a##Eins#One\r\nf_b##Zwei");
    form.LocalizeFrags();
    form.LocalizeMess(); // no messages.txt at all
    EXPECT_EQ(form.fragcount, 1);
    EXPECT_EQ(form.frag("f_a"), "Eins");
    EXPECT_EQ(form.messagecount, 0);
    EXPECT_FALSE(form.closing());
    std::string log = errorLog();
    EXPECT_NE(log.find("data\\local\\fragments.txt: Eintrag 2"), std::string::npos) << log;
    EXPECT_NE(log.find("data\\local\\messages.txt"), std::string::npos) << log;
    // Each log entry begins with its line break, so even the first one in a new file follows an
    // empty line.
    EXPECT_EQ(log.substr(0, 2), "\r\n");
}
