/*
 * Holds constant tables in which an entry's position is its code, so inserting or dropping an
 * entry shifts the meaning of those behind it. Places a row does not list are empty views.
 */
#include "engine/texts/name_tables.h"

#include "platform/cp1252.h"

namespace {

// The tables keep views into these objects, which must therefore live as long as the tables do.
constexpr auto kKoenig = plat::cp("König");
constexpr auto kKoenige = plat::cp("Könige");
constexpr auto kUeberreizt = plat::cp("Überreizt");
constexpr auto kGruen = plat::cp("Grün");

} // namespace

// Seven empty places put the poker entry at kind 7.
const std::string_view spielnamen[kGameKindCount] = {{}, {}, {}, {}, {}, {}, {}, "Poker"};
const std::string_view spielthemen[kGameKindCount] = {{}, {}, {}, {}, {}, {}, {}, "poker"};
const std::string_view spielkuerzel[kGameKindCount] = {{}, {}, {}, {}, {}, {}, {}, "pok"};

// By rank code: 1 "7", 2 "8", 3 "9", 4 jack, 5 queen, 6 king, 7 "10", 8 ace, 9..13 "2".."6", 14 joker.
const std::string_view kartennamen[4][kRankNameCount] = {
    {{}, "7", "8", "9", "Bube", "Dame", kKoenig.view(), "10", "As", "2", "3", "4", "5", "6", "Joker"},
    {{}, "7", "8", "9", "Unter", "Ober", kKoenig.view(), "10", "As", "2", "3", "4", "5", "6", "Joker"},
    {{},
     "7er",
     "8er",
     "9er",
     "Buben",
     "Damen",
     kKoenige.view(),
     "10er",
     "Asse",
     "2er",
     "3er",
     "4er",
     "5er",
     "6er",
     "Joker"},
    {{}, "7", "8", "9", "Jack", "Queen", "King", "10", "Ace", "2", "3", "4", "5", "6", "Joker"},
};

// The empty places hold "Null" at index 10 and "Kein Spiel" at 14; 15 to 30 stay empty.
const std::string_view farbnamen[2][kSuitNameCount] = {
    {kUeberreizt.view(),
     "Kreuz",
     "Pik",
     "Herz",
     "Karo",
     {},
     {},
     {},
     {},
     {},
     "Null",
     "Grand",
     "Ramsch",
     {},
     "Kein Spiel"},
    {kUeberreizt.view(),
     "Eichel",
     kGruen.view(),
     "Herz",
     "Schellen",
     {},
     {},
     {},
     {},
     {},
     "Null",
     "Grand",
     "Ramsch",
     {},
     "Kein Spiel"},
};
