/*
 * Checks how comments become sound files and speech bubbles, and how often computer players make
 * them. The fixture writes a small phrase table with a few recordings to a temporary folder and
 * loads it into the global scode, which say depends on. Calls to the sound and UI services end up
 * in the fixture's lists, so a test calls say and then compares what was queued and what was
 * shown. Voice, speech state and fast mode are switched through shared globals and two flags.
 */
#include "sound/announcements.h"
#include "sound/phrase_table.h"
#include "sound/sound_container.h"

#include "engine/game_object.h"
#include "engine/services/null_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/random.h"
#include "talmu/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Blanks, hyphens and question marks turn into underscores, a comma with its blank gives a single
// one, the % vanishes and the exclamation mark stays. Capital umlauts come out as lower-case
// pairs, so "Über" gives "ueber".
TEST(SoundWords, TextsBecomeFileWords) {
    const std::map<std::string, std::string> cases = {
        {"Gehe mit", "Gehe_mit"},
        {"All-In", "All_In"},
        {plat::cp("Erhöhe"), "Erhoehe"},
        {plat::cp("Äpfel Über Öl"), "aepfel_ueber_oel"},
        {plat::cp("Café"), "Cafe"},
        {"Ich setze %", "Ich_setze_"},
        {"Na gut, nimm's.", "Na_gut_nimm_s_"},
        {"Wirklich?", "Wirklich_"},
        {"So!", "So!"},
    };
    for (const auto& [text, word] : cases) EXPECT_EQ(normaliseSoundWord(text), word) << text;
}

// One call of queueSaying, with the text as it was on arrival. The defaulted comparison lets whole
// lists be checked at once, order included.
struct Queued {
    std::string file, text;
    int speaker, kind;
    bool operator==(const Queued&) const = default;
};

class Say : public ::testing::Test {
protected:
    void SetUp() override {
        // The null services go in first, since installing them later would replace the recording
        // functions set below.
        installNullServices();
        createGameObject();
        gs.stimme[2] = 4;
        // Dialog 7 and element 31 are the key under which seat 2's bubble appears in captions and
        // visible.
        ipanel.dialog = 7;
        ipanel.statusLabels[2] = 31;
        // The text is passed by reference and emptied as taken over by the queue. It must be
        // copied before that, or each record would show an empty text.
        soundServices.queueSaying = [this](const std::string& file, std::string& text, int speaker, int kind) {
            queued.push_back({file, text, speaker, kind});
            text.clear();
        };
        soundServices.speechBusyAndDequeue = [this](int) -> std::uint8_t { return busy ? 3 : 0; };
        uiServices.setCaption = [this](int d, int e, const std::string& text) { captions[{d, e}] = text; };
        uiServices.setVisible = [this](int d, int e, bool v) { visible[{d, e}] = v; };
        uiServices.debugFlag = [this](int i) { return i == dsFastMode && fast; };
        folder = fs::path(::testing::TempDir()) / "say";
        fs::create_directories(folder / "data" / "sound" / "14");
        // One line for each code from 10 to 42. Code 24 gives "c#Ich setze %##", and a code
        // without a phrase gives just "c##".
        std::string codes;
        for (int code = 10; code <= 42; ++code) {
            codes += "c";
            if (code == 24) codes += "#Ich setze %";
            if (code == 25) codes += "#% !";
            if (code == 20) codes += "#%?";
            if (code == 31) codes += "#Danke";
            codes += "##\r\n";
        }
        ASSERT_TRUE(plat::writeFileSafely((folder / "data/sound/14/codes.txt").string(), codes));
        // Recordings exist for the fixed parts of the phrases alone. There is none for "50" or
        // "Super", yet the tests expect those words to be queued.
        for (const char* f : {"Ich_setze_", "_!", "Danke"})
            ASSERT_TRUE(plat::writeFileSafely((folder / "data/sound/14" / (std::string(f) + ".wav")).string(), "x"));
        // The message box function answers at once, so no test can wait for a user.
        scode = std::make_unique<TSCReader>(folder.string(),
                                            [](const std::string&, const std::string&, plat::BoxButtons) { return 6; });
    }
    void TearDown() override { scode.reset(); }

    std::vector<Queued> queued;
    std::map<std::pair<int, int>, std::string> captions;
    std::map<std::pair<int, int>, bool> visible;
    bool busy = false, fast = false;
    fs::path folder;
};

TEST_F(Say, APhraseWithTheWordQueuesBothPartsAndShowsTheWholeText) {
    // The part with the word carries the code as its kind and the fixed part carries 0. A phrase
    // without a word, such as "Danke", carries the code itself.
    say("50", 2, 24, false); // "Ich setze %": the phrase first, then the word
    EXPECT_EQ(queued, (std::vector<Queued>{{"data\\sound\\14\\Ich_setze_.wav", "", 2, 0},
                                           {"data\\sound\\14\\50.wav", "", 2, 24}}));
    EXPECT_EQ(captions[std::pair(7, 31)], "?Ich setze 50");
    EXPECT_TRUE(visible[std::pair(7, 31)]);
    EXPECT_EQ(gs.blasen.state[2], 3);
    EXPECT_EQ(gs.blasen.bubble[2].element, 31);

    queued.clear();
    say("Super", 2, 25, false); // "% !": the word first
    EXPECT_EQ(queued,
              (std::vector<Queued>{{"data\\sound\\14\\Super.wav", "", 2, 25}, {"data\\sound\\14\\_!.wav", "", 2, 0}}));
    EXPECT_EQ(captions[std::pair(7, 31)], "?Super !");
    EXPECT_TRUE(visible[std::pair(7, 31)]); // a seat's second comment stays visible
}

TEST_F(Say, AnnouncementsAndQuestionsHaveNoBubbleOfTheirOwn) {
    // The question mark joins the word in one file name, "Passe_", so one saying is queued instead
    // of two.
    say("Passe", 2, 20, false); // "%?": the word as a question
    EXPECT_EQ(queued, (std::vector<Queued>{{"data\\sound\\14\\Passe_.wav", "", 2, 20}}));
    EXPECT_TRUE(captions.empty());
    busy = true;
    queued.clear();
    say("Passe", 2, 20, false);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].text, ""); // nor when queued while speech is busy
}

TEST_F(Say, WhileSpeechIsBusyTheBubbleTravelsWithTheSaying) {
    busy = true;
    // Phrase 31 has no %, so the word "IchGewinn" shows up neither in the file name nor in the
    // text.
    say("IchGewinn", 2, 31, false);
    EXPECT_EQ(queued, (std::vector<Queued>{{"data\\sound\\14\\Danke.wav", "Danke", 2, 31}}));
    EXPECT_TRUE(captions.empty());
    busy = false;
    fast = true;
    queued.clear();
    say("IchGewinn", 2, 31, false); // the autoplay mode queues but shows nothing
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_TRUE(captions.empty());
}

TEST_F(Say, MuteVoicesAndEmptyCodesHoldNothingUp) {
    gs.stimme[2] = 3;
    say("IchGewinn", 2, 31, false);
    gs.stimme[2] = 200;
    say("IchGewinn", 2, 31, false);
    // Back to the voice that has recordings, so that the third call is silent because of code 33's
    // empty phrase and not because of the voice.
    gs.stimme[2] = 4;
    say("IchGewinn", 2, 33, false);
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(captions.empty());
}

TEST_F(Say, ComputerPlayersSpeakByTheChanceTableButNeverTheHumanOrInTheTutorial) {
    TTLMOptions options;
    TSoundContainer container(
        options, [] { return false; }, nullptr);
    struct Row {
        int percentage;
        double speaks; // 1 - threshold
    };
    // A fixed seed makes the counts repeatable. The rows test both ends of each percentage band,
    // such as 99 and 95 for 0.6.
    plat::randomize(99);
    for (Row row : {Row{100, 0.8}, Row{99, 0.6}, Row{95, 0.6}, Row{94, 0.4}, Row{90, 0.4}, Row{89, 0.25}, Row{80, 0.25},
                    Row{79, 0.15}, Row{60, 0.15}, Row{59, 0.08}, Row{0, 0.08}}) {
        int spoke = 0;
        // The return value is what counts here: code 22 has no phrase in the table, so nothing
        // needs to be queued for a 1.
        for (int i = 0; i < 4000; ++i) spoke += container.ComputerSaying(2, 3, 22, 22, row.percentage);
        // Over 4000 tries the standard deviation of the share is at most about 0.008, so 0.025
        // leaves about three of them and still separates neighbouring bands.
        EXPECT_NEAR(spoke / 4000.0, row.speaks, 0.025) << row.percentage;
    }
    int human = 0, tutorial = 0;
    // At 100 percent a computer player speaks in about 400 of 500 tries, so a count of 0 cannot be
    // chance.
    for (int i = 0; i < 500; ++i) human += container.ComputerSaying(1, 3, 22, 22, 100);
    gs.tutorial = 1;
    for (int i = 0; i < 500; ++i) tutorial += container.ComputerSaying(2, 3, 22, 22, 100);
    EXPECT_EQ(human + tutorial, 0);
    gs.tutorial = 0;
    // Emotions between the codes: 30 + 1 or 30 + 2 for codes (1, 2).
    std::map<int, int> kinds;
    // Replaces the fixture's recorder and counts by kind. It refers to the local map, so it may be
    // called only while this test runs.
    soundServices.queueSaying = [&kinds](const std::string&, std::string&, int, int kind) { ++kinds[kind]; };
    for (int i = 0; i < 300; ++i) container.ComputerSaying(2, 0, 1, 2, 100);
    EXPECT_EQ(kinds.size(), 1u); // only 31 has a phrase in this table
    // About 240 of the 300 tries speak, and an even choice between the two codes would give 31
    // about 120 times, well above the bound.
    EXPECT_GT(kinds[31], 50);
}

} // namespace
