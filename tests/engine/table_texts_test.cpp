/*
 * Checks the wording of money amounts, button and action words, and the spoken announcements.
 * formatMoney and actionText take the currency, the language and the betting state from gs, so the
 * tests set those fields before each call. announceAction stores its key at the seat and may pass
 * a word and a phrase number to the sound service, which the fixture replaces with a recorder.
 */
#include "engine/texts/action_words.h"
#include "engine/texts/money_text.h"
#include "platform/cp1252.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TableTextTest : public EngineTest {
protected:
    // The defaulted comparison lets a test compare the whole list of calls at once, so an extra or
    // repeated announcement fails as well as a wrong one.
    struct Spoken {
        std::string text;
        int seat, phrase;
        bool noBubble;
        bool operator==(const Spoken&) const = default;
    };
    std::vector<Spoken> spoken;

    void SetUp() override {
        EngineTest::SetUp();
        soundServices.say = [this](const std::string& text, int seat, int phrase, bool noBubble) {
            spoken.push_back({text, seat, phrase, noBubble});
        };
        seatCount = 3;
        // Three players have to be in the hand, because a seat playing alone has nothing but its
        // fold spoken.
        for (int s = 1; s <= 3; ++s) gs.seats[s].status = ssPlaying;
        gs.akspi = 2;
    }
};

} // namespace

TEST_F(TableTextTest, MoneyInEveryChipSet) {
    struct Case {
        int chipSet, amount;
        const char* text; // UTF-8
    };
    // In set 1 a chip is worth two cents, and from 100 cents on the text changes to euros: 49
    // chips are 98 ct, 50 are 1,00 €. Sets 2 and 3 count ten per chip. The last row is the
    // smallest int, whose tenfold value does not fit into 32 bits. It is written as a subtraction
    // because 2147483648 is no int literal.
    const Case table[] = {
        {1, 0, "0 ct"},
        {1, 25, "50 ct"},
        {1, 49, "98 ct"},
        {1, 50, "1,00 €"},
        {1, 75, "1,50 €"},
        {1, 100, "2,00 €"},
        {1, 1234, "24,68 €"},
        {1, -3, "- 6 ct"},
        {1, -75, "- 1,50 €"},
        {2, 0, "0 €"},
        {2, 25, "250 €"},
        {2, 100, "1000 €"},
        {2, -3, "- 30 €"},
        {3, 50, "500 $"},
        {3, -3, "- 30 $"},
        {3, 0, "0 $"},
        {2, -2147483647 - 1, "- 21474836480 €"},
    };
    for (const Case& c : table) {
        gs.chipsatz = c.chipSet;
        EXPECT_EQ(formatMoney(c.amount), plat::fromUtf8(c.text)) << c.chipSet << " / " << c.amount;
    }
    gs.chipsatz = 2;
    EXPECT_EQ(formatMoney(1), "10 \x80"); // the euro sign is byte 0x80
}

TEST_F(TableTextTest, ActionWordsInBothLanguages) {
    struct Case {
        int code;
        const char* german; // UTF-8
        const char* english;
    };
    // These words depend on the code and the language only. Codes 0 to 2 also follow the betting
    // state and have their own test. Codes 11 and 255 lie beyond the last word and give an empty
    // text.
    const Case fixed[] = {
        {3, "Passen", "Fold"},
        {4, "Alles setzen", "All-In"},
        {5, "Erhöht um", "Raise"},
        {6, "Geht mit", "Call"},
        {7, "Weiter", "Check"},
        {8, "Passt", "Fold"},
        {9, "Alles gesetzt", "All-In"},
        {10, "Setzt", "Bet"},
        {11, "", ""},
        {255, "", ""},
    };
    for (const Case& c : fixed)
        for (bool german : {true, false}) {
            gs.deutsch = german;
            EXPECT_EQ(actionText(static_cast<std::uint8_t>(c.code)), plat::fromUtf8(german ? c.german : c.english))
                << c.code;
        }
}

TEST_F(TableTextTest, ButtonWordsFollowTheBettingState) {
    struct Case {
        bool german, betStands;
        int stake, highest;
        const char* bet;  // code 0, UTF-8
        const char* call; // codes 1 and 2
    };
    const Case table[] = {
        {true, false, 4, 4, "Setzen ", "Weiter "},
        {true, true, 2, 4, "Erhöhen ", "Mitgehen "},
        {false, false, 4, 4, "Bet ", "Check"}, // "Check" has no trailing blank
        {false, true, 2, 4, "Raise ", "Call "},
    };
    for (const Case& c : table) {
        gs.deutsch = c.german;
        gs.gesetzt = c.betStands;
        // actionText gets no seat, so the stake has to be set at the seat to act, gs.akspi.
        gs.seats[gs.akspi].impot = c.stake;
        gs.einsatz = c.highest;
        EXPECT_EQ(actionText(0), plat::fromUtf8(c.bet));
        EXPECT_EQ(actionText(1), plat::fromUtf8(c.call));
        EXPECT_EQ(actionText(2), plat::fromUtf8(c.call));
    }
}

TEST_F(TableTextTest, AnnouncementsAreSpokenInTheVoiceOfTheSeatToAct) {
    struct Case {
        const char* key;
        int display;
        const char* word; // UTF-8
        int phrase;       // German terms; English adds 6
    };
    // The display decides between raising and betting: the key seErhoehen with sdBet is spoken as
    // "Setze". The word handed over is the German one in both languages and only the phrase number
    // moves, for example from 10 to 16 for a raise.
    const Case table[] = {
        {"seErhoehen", sdRaised, "Erhöhe", 10}, {"seErhoehen", sdBet, "Setze", 11},
        {"seSetzen", sdBet, "Setze", 11},       {"seMitgehen", sdCalled, "Gehe mit", 12},
        {"seHalten", sdChecked, "Weiter", 13},  {"sePassen", sdFolded, "Passe", 14},
        {"seAllIn", sdAllIn, "All-In", 15},
    };
    for (bool german : {false, true})
        for (const Case& c : table) {
            gs.deutsch = german;
            gs.seats[2].anzeige = static_cast<std::uint8_t>(c.display);
            // Starts above zero to show that a new announcement resets the timer.
            gs.seats[2].ansagetimer = 0.7f;
            spoken.clear();
            announceAction(2, c.key);
            EXPECT_EQ(gs.seats[2].ansage.str(), c.key);
            EXPECT_EQ(gs.seats[2].ansagetimer, 0);
            const Spoken expected{plat::fromUtf8(c.word), 2, c.phrase + (german ? 0 : 6), false};
            EXPECT_EQ(spoken, std::vector<Spoken>{expected}) << c.key;
        }
}

TEST_F(TableTextTest, WhatIsNotSpoken) {
    announceAction(2, "leer");
    announceAction(2, "");
    // An unknown key is passed over in silence, like "leer" and the empty key.
    announceAction(2, "seUnbekannt");
    EXPECT_TRUE(spoken.empty());

    gs.seats[1].status = ssFolded;
    gs.seats[3].status = ssFolded; // seat 2 plays alone: only a fold is spoken
    announceAction(2, "seHalten");
    announceAction(2, "seAllIn");
    EXPECT_TRUE(spoken.empty());
    announceAction(2, "sePassen");
    EXPECT_EQ(spoken.size(), 1u);

    envparam.speechOutput = 2; // comments only
    spoken.clear();
    announceAction(2, "sePassen");
    EXPECT_TRUE(spoken.empty());
    // Muting the speech does not stop the key from being stored, so the label can still show the
    // fold.
    EXPECT_EQ(gs.seats[2].ansage.str(), "sePassen");

    // A key longer than the field is cut to 150 characters.
    announceAction(2, std::string(200, 'x'));
    EXPECT_EQ(gs.seats[2].ansage.size(), 150u);
}
