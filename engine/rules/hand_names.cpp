#include "engine/rules/hand_names.h"

#include "engine/rules/seat_rules.h"
#include "platform/cp1252.h"

#include <string_view>

namespace {

enum THandNameMode : std::int32_t {
    hnShort = 2, // ranks cut to their first character ("10" stays whole)
    hnLong = 3,  // "?" + class name + ranks
};

struct TRankNames {
    std::string_view german, germanPlural, english;
};

// By rank code 1..13.
constexpr auto kKoenig = plat::cp("König");
constexpr auto kKoenige = plat::cp("Könige");
constexpr TRankNames kRankNames[14] = {
    {},
    {"7", "7er", "7"},
    {"8", "8er", "8"},
    {"9", "9er", "9"},
    {"Bube", "Buben", "Jack"},
    {"Dame", "Damen", "Queen"},
    {kKoenig.view(), kKoenige.view(), "King"},
    {"10", "10er", "10"},
    {"As", "Asse", "Ace"},
    {"2", "2er", "2"},
    {"3", "3er", "3"},
    {"4", "4er", "4"},
    {"5", "5er", "5"},
    {"6", "6er", "6"},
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

std::string rankWord(std::uint8_t rank, bool plural) {
    if (rank < 1 || rank > 13) return {};
    const TRankNames& names = kRankNames[rank];
    if (pk_useGermanTerms()) return std::string(plural ? names.germanPlural : names.german);
    return plural ? std::string(names.english) + "s" : std::string(names.english);
}

std::string shortForm(const std::string& word) { return word.substr(0, word.starts_with("10") ? 2 : 1); }

bool namedInPlural(int klasse) {
    return klasse == hkPair || klasse == hkTwoPairs || klasse == hkThreeOfAKind || klasse == hkFullHouse ||
           klasse == hkFourOfAKind;
}

} // namespace

std::string handName(const THandEval& eval) {
    const int klasse = eval.klasse;
    if (klasse < hkHighCard || klasse > hkRoyalFlush) return {};
    const std::string name(kClassNames[klasse][pk_useGermanTerms() ? 0 : 1]);

    std::uint8_t r1 = cardOfOrder(eval.mainValue).rank;
    const bool straight = klasse == hkStraight || klasse == hkStraightFlush;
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
