/*
 * Checks the text that names a poker hand, in German and English and in four display modes. Card
 * text is turned into cards, evaluated, and the result is passed to the naming function. Language
 * and mode are not arguments of that function but fields of the global game state, so they are set
 * before each call.
 */
#include "card_text.h"
#include "engine/game_object.h"
#include "engine/rules/hand_eval.h"
#include "engine/rules/hand_names.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace {

// Every test gets a new game object and the poker card order before it evaluates a hand.
class HandNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        createGameObject();
        pokerCardOrder();
    }
    std::string nameOf(const char* cards, bool german, int mode) {
        gs.deutsch = german;
        gs.handnamenmodus = mode;
        THandEval e;
        evaluateHand(cardsFromText(cards), false, e);
        return handName(e);
    }
};

} // namespace

TEST_F(HandNameTest, ShortLongAndPlainFormsInBothLanguages) {
    struct Case {
        const char* cards;
        bool german;
        int mode;
        const char* expected; // UTF-8
    };
    // Modes 0 and 1 give the bare name, mode 2 adds the ranks as short signs, and mode 3 writes
    // them as words behind a leading question mark. The rank that decides comes first: in a full
    // house of Tens over Kings that is the 10, although the King is higher.
    const Case table[] = {
        {"Kc Kd 7h 7s 2c", true, 2, "Zwei Paare (K,7)"},
        {"Kc Kd 7h 7s 2c", true, 3, "?Zwei Paare (Könige,7er)"},
        {"Kc Kd 7h 7s 2c", false, 2, "Two Pairs (K,7)"},
        {"Kc Kd 7h 7s 2c", false, 3, "?Two Pairs (Kings,7s)"},
        {"Kc Kd 7h 7s 2c", true, 0, "Zwei Paare"},
        {"Tc Td 5h 8s 2c", true, 2, "Paar (10)"}, // "10" stays whole
        {"Tc Td 5h 8s 2c", true, 3, "?Paar (10er)"},
        {"Tc Td 5h 8s 2c", false, 3, "?Pair (10s)"},
        {"Qc Qd 5h 8s 2c", true, 2, "Paar (D)"},
        {"Qc Qd 5h 8s 2c", false, 2, "Pair (Q)"},
        {"Jc Jd Jh 8s 2c", true, 3, "?Drilling (Buben)"},
        {"Tc Td Th Ks Kc", true, 2, "Full House (10,K)"},
        {"Tc Td Th Ks Kc", true, 3, "?Full House (10er,Könige)"},
        {"Ac Ad Ah As 5c", true, 3, "?Poker (Asse)"},
        {"Ac Ad Ah As 5c", false, 2, "Four Of A Kind (A)"},
        {"Ac 2d 3h 4s 5c", true, 2, "Straße (5)"}, // the wheel is named after the Five
        {"Ac 2d 3h 4s 5c", false, 3, "?Straight (5)"},
        {"Ad 2d 3d 4d 5d", false, 3, "?Straight Flush (5)"},
        {"Ac Kd Qh Js Tc", true, 3, "?Straße (As)"},
        {"9h 8h 7h 6h 5h", true, 2, "Straight Flush (9)"},
        {"Ah Jh 9h 7h 4h", true, 3, "?Flush (As)"},
        {"As Ks Qs Js Ts", false, 3, "?Royal Flush (Ace)"},
        {"As Ks Qs Js Ts", true, 1, "Royal Flush"},
        {"Ac Qd 9h 7s 5c", true, 3, "?Höchste Karte (As)"},
        {"Ac Qd 9h 7s 5c", false, 3, "?High Card (Ace)"},
        {"6c 4d 3h 2s 8c", true, 2, "Höchste Karte (8)"},
    };
    // The expected texts are converted from UTF-8 before the comparison, because letters such as ö
    // and ß have other bytes in the engine's strings.
    for (const Case& c : table)
        EXPECT_EQ(nameOf(c.cards, c.german, c.mode), plat::fromUtf8(c.expected))
            << c.cards << " german " << c.german << " mode " << c.mode;
}

// With no cards the result is an empty string in both forms, without brackets or the question
// mark.
TEST_F(HandNameTest, AnEmptyHandHasNoName) {
    EXPECT_EQ(nameOf("", true, 3), "");
    EXPECT_EQ(nameOf("", false, 2), "");
}
