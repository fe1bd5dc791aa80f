/*
 * Writes small phrase tables and their recordings into a temporary folder, lets TSCReader load
 * them, and checks what it stored, asked and logged. The fixture gives each test its own folder,
 * with one subfolder 1<voice> per voice holding codes.txt and the .wav files. A test first calls
 * write or writeAll and then read, because the reader does its loading in its constructor. Message
 * boxes are answered by a callback and collected in asked, log lines in errors. Results are
 * indexed by voice, code and phrase number, the last counting from 1.
 */
#include "sound/phrase_table.h"

#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

// codes.txt with the given lists for the codes from 10 on; every other code is empty.
std::string table(const std::map<int, std::vector<std::string>>& lists, const std::string& lineEnd = "\r\n") {
    std::string text;
    // Each code gets a line, with or without phrases: code 11 with two becomes
    // "code11#Erster#Zweiter##", an empty one "code15##". The empty field between the last two
    // marks ends the list.
    for (int code = 10; code <= 42; ++code) {
        text += "code" + std::to_string(code);
        auto it = lists.find(code);
        if (it != lists.end())
            for (const std::string& p : it->second) text += "#" + p;
        text += "##" + lineEnd;
    }
    return text;
}

class PhraseTable : public ::testing::Test {
protected:
    void SetUp() override {
        installNullServices();
        // Set after the null services are installed, so that this hook is the one in force when a
        // reader logs.
        uiServices.logError = [this](const std::string& line) { errors.push_back(line); };
        folder = fs::path(::testing::TempDir()) /
                 ("phr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an earlier run of the same test left; a stale .wav would hide a missing
        // file.
        fs::remove_all(folder);
        for (int v : {1, 2, 3, 4, 5}) fs::create_directories(folder / "data" / "sound" / ("1" + std::to_string(v)));
    }
    void write(int voice, const std::string& text, const std::vector<std::string>& files = {}) {
        fs::path dir = folder / "data" / "sound" / ("1" + std::to_string(voice));
        ASSERT_TRUE(plat::writeFileSafely((dir / "codes.txt").string(), text));
        // Four bytes are enough, since these tests depend on the file's existence and not on its
        // sound. A failing ASSERT leaves just this helper, not the calling test.
        for (const std::string& f : files) ASSERT_TRUE(plat::writeFileSafely((dir / (f + ".wav")).string(), "RIFF"));
    }
    void writeAll(const std::string& text, const std::vector<std::string>& files) {
        // Voice 3 is left out because the reader does not load it.
        for (int v : {1, 2, 4, 5}) write(v, text, files);
    }
    // The answer is the button the simulated user presses: 6 is Yes, 7 is No.
    std::unique_ptr<TSCReader> read(int answer = 6) {
        return std::make_unique<TSCReader>(
            folder.string(), [this, answer](const std::string& text, const std::string& title, plat::BoxButtons) {
                asked.push_back(title + ": " + text);
                return answer;
            });
    }

    fs::path folder;
    std::vector<std::string> errors, asked;
};

TEST_F(PhraseTable, ReadsTheListsOfEachCodeAsTheirFieldsSay) {
    std::vector<std::string> twelve, thirteen;
    // The letters run from b: phrase 1 ends in b, phrase 12 in m and phrase 13 in n.
    for (int i = 1; i <= 12; ++i) twelve.push_back("Zwoelf" + std::string(1, char('a' + i)));
    for (int i = 1; i <= 13; ++i) thirteen.push_back("Dreizehn" + std::string(1, char('a' + i)));
    std::string forty(40, 'L');
    std::string text =
        table({{10, {"Eins"}}, {11, {"Erster", "Zweiter"}}, {12, twelve}, {14, {forty, "%?", "Xnur Text", "%"}}});
    // Code 13 gets 13 phrases and no empty field: its 13th field is followed by code 14's label.
    std::string code13 = "code13";
    for (const std::string& p : thirteen) code13 += "#" + p;
    // The 10 characters are "code13##" and its line break. The replacement ends in a single mark
    // without a break, so the text runs on into "code14".
    text.replace(text.find("code13##\r\n"), 10, code13 + "#");
    std::vector<std::string> files = {"Eins", "Erster", "Zweiter", forty.substr(0, 36)};
    files.insert(files.end(), twelve.begin(), twelve.end());
    files.insert(files.end(), thirteen.begin(), thirteen.end());
    writeAll(text, files);
    auto reader = read();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(reader->counts[1][10], 1);
    EXPECT_EQ(reader->counts[1][11], 2);
    EXPECT_EQ(reader->counts[1][12], 12);
    // Twelve is the most a code holds; the thirteenth phrase is dropped and code 14 is still read
    // properly.
    EXPECT_EQ(reader->counts[1][13], 12);
    EXPECT_EQ(reader->phrases[4][13][12], "Dreizehnm");
    // The 40-character phrase is cut to 36; "%?", "X.." and one-character phrases need no file.
    EXPECT_EQ(reader->phrases[1][14][1], forty.substr(0, 36));
    EXPECT_EQ(reader->counts[1][14], 4);
    EXPECT_EQ(reader->counts[1][15], 0);
}

TEST_F(PhraseTable, PicksAvoidTheLastVariantAndOddVoicesGiveNothing) {
    writeAll(table({{10, {"Eins"}}, {11, {"Erster", "Zweiter"}}}, "\n"), {"Eins", "Erster", "Zweiter"});
    write(3, table({{10, {"Eins"}}}), {"Eins"});
    auto reader = read();
    std::string phrase;
    // With a single variant there is nothing else to pick, so it may repeat.
    for (int i = 0; i < 5; ++i) {
        reader->PickVariant(10, 1, phrase);
        EXPECT_EQ(phrase, "Eins");
    }
    // Two variants must alternate. The first round compares with the empty string and so just
    // shows that something was picked.
    std::string previous;
    for (int i = 0; i < 8; ++i) {
        reader->PickVariant(11, 2, phrase);
        EXPECT_NE(phrase, previous);
        previous = phrase;
    }
    reader->PickVariant(10, 3, phrase); // voice 3 is never read
    EXPECT_EQ(phrase, "");
    // phrase is refilled each time, so an empty result proves that the call cleared it. Voice 0
    // below differs: it leaves the string alone.
    for (int voice : {8, 255}) {
        phrase = "old";
        reader->PickVariant(10, voice, phrase);
        EXPECT_EQ(phrase, "") << voice;
    }
    phrase = "unchanged";
    reader->PickVariant(10, 0, phrase);
    EXPECT_EQ(phrase, "unchanged");
    reader->PickVariant(12, 1, phrase); // no variants
    EXPECT_EQ(phrase, "");
}

TEST_F(PhraseTable, AFileEndingEarlyLeavesTheRestEmpty) {
    writeAll("code10#Eins##\r\ncode11#Zwei", {"Eins", "Zwei"});
    auto reader = read();
    EXPECT_EQ(reader->counts[1][10], 1);
    EXPECT_EQ(reader->counts[1][11], 0); // its list never ended: count = fields read - 1
    EXPECT_EQ(reader->counts[1][30], 0);
}

TEST_F(PhraseTable, AMissingTableIsToldOnceAndLoggedPerVoice) {
    write(1, table({{10, {"Eins"}}}), {"Eins"});
    auto reader = read();
    // ASSERT, because asked[0] below needs an element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("SCReader.Create: Datei "), std::string::npos);
    EXPECT_NE(asked[0].find("dont exist!"), std::string::npos);
    EXPECT_EQ(errors.size(), 3u); // voices 2, 4 and 5
    EXPECT_EQ(reader->counts[1][10], 1);
    EXPECT_EQ(reader->counts[2][10], 0);
}

TEST_F(PhraseTable, OnlyTheFirstMissingFileIsAskedAndNoEndsTheStart) {
    writeAll(table({{10, {"Eins", "Fehlt"}}, {11, {"Auch weg"}}}), {"Eins"});
    {
        auto reader = read(6); // Yes: go on, the rest is listed in one line
        ASSERT_EQ(asked.size(), 1u);
        // 11.10.2 names the folder of voice 1, code 10 and the second phrase. rfind with position
        // 0 tests for a prefix.
        EXPECT_EQ(asked[0].rfind("Error: SCReader.Create(11.10.2): ", 0), 0u) << asked[0];
        EXPECT_NE(asked[0].find("Fehlt.wav dont exist. Continue?"), std::string::npos);
        EXPECT_FALSE(reader->cancelled);
        ASSERT_EQ(errors.size(), 1u);
        // The blank of "Auch weg" becomes an underscore in the file name.
        EXPECT_NE(errors[0].find("Auch_weg.wav"), std::string::npos);
        EXPECT_EQ(reader->counts[5][10], 2); // the phrase is kept
    }
    // Emptied so that the count below covers the second reader alone.
    asked.clear();
    auto reader = read(7);
    EXPECT_TRUE(reader->cancelled);
    EXPECT_EQ(asked.size(), 1u);
}

} // namespace
