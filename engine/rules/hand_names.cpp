/*
 * Turns an evaluated hand into label text in the current language. The class picks the name; the
 * main value and, for Two Pairs and Full House, the second value go back to ranks through
 * cardOfOrder and from there to words. gs.handnamenmodus then decides how much of this is shown,
 * the bare class name being the fallback.
 */
#include "engine/rules/hand_names.h"

#include "engine/rules/seat_rules.h"
#include "engine/texts/name_tables.h"
#include "platform/cp1252.h"

#include <string_view>

namespace {

enum THandNameMode : std::int32_t {
    hnShort = 2, // ranks cut to their first character ("10" stays whole)
    hnLong = 3,  // "?" + class name + ranks
};

constexpr auto kHoechsteKarte = plat::cp("Höchste Karte");
constexpr auto kStrasse = plat::cp("Straße");

// German and English by class 1..10.
constexpr std::string_view kClassNames[11][2] = {
    {},
    {kHoechsteKarte.view(), "High Card"},
    {"Paar", "Pair"},
    {"Zwei Paare", "Two Pairs"},
    {"Drilling", "Three Of A Kind"},
    {kStrasse.view(), "Straight"},
    {"Flush", "Flush"},
    {"Full House", "Full House"},
    {"Poker", "Four Of A Kind"},
    {"Straight Flush", "Straight Flush"},
    {"Royal Flush", "Royal Flush"},
};

// The German names and plurals of the name tables; English plurals add an "s".
constexpr int kGerman = 0, kGermanPlural = 2, kEnglish = 3;

std::string rankWord(std::uint8_t rank, bool plural) {
    // cardOfOrder gives rank 0 for a value that belongs to no card; it becomes an empty word here
    // and never indexes the table.
    if (rank < 1 || rank > 13) return {};
    if (pk_useGermanTerms()) return std::string(kartennamen[plural ? kGermanPlural : kGerman][rank]);
    return std::string(kartennamen[kEnglish][rank]) + (plural ? "s" : "");
}

// An empty word stays empty.
std::string shortForm(const std::string& word) { return word.substr(0, word.starts_with("10") ? 2 : 1); }

bool namedInPlural(int klasse) {
    return klasse == hkPair || klasse == hkTwoPairs || klasse == hkThreeOfAKind || klasse == hkFullHouse ||
           klasse == hkFourOfAKind;
}

} // namespace

std::string handName(const THandEval& eval) {
    const int klasse = eval.klasse;
    // Keeps the index into kClassNames in range; class 0, the empty hand, has no text.
    if (klasse < hkHighCard || klasse > hkRoyalFlush) return {};
    const std::string name(kClassNames[klasse][pk_useGermanTerms() ? 0 : 1]);

    std::uint8_t r1 = cardOfOrder(eval.mainValue).rank;
    const bool straight = klasse == hkStraight || klasse == hkStraightFlush;
    // Both straights carry 21 (Ace) as main value; a second value of 20 (King) keeps the Ace,
    // while 12 (Five) names the hand after its Five.
    if (straight && r1 == rkAce && cardOfOrder(eval.secondValue).rank == rkFive) r1 = rkFive; // the wheel
    std::string w1 = rankWord(r1, namedInPlural(klasse));
    std::string w2;
    const bool twoWords = klasse == hkTwoPairs || klasse == hkFullHouse;
    if (twoWords) w2 = rankWord(cardOfOrder(eval.secondValue).rank, true);

    switch (gs.handnamenmodus) {
    case hnShort: {
        std::string ranks = shortForm(w1);
        if (twoWords) ranks += "," + shortForm(w2);
        return name + " (" + ranks + ")";
    }
    case hnLong:
        return "?" + name + " (" + w1 + (twoWords ? "," + w2 : std::string()) + ")";
    default:
        return name;
    }
}
