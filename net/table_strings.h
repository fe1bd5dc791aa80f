// The two texts that carry a network table between machines: the rules string (the set-up's
// choices, the eight seats and the game name; sent by the host) and the deck string (the top of
// the shuffled deck; sent by the leading machine at each hand start). A received string is
// checked whole before anything is changed; a refused one changes nothing.
#pragma once

#include "engine/cards/piles.h"
#include "net/netz.h"

#include <array>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------------------------
// Rules string: positions 1..7 the choices, 8..31 three digits per seat, 32.. the game name.

// The set-up dialog's choice lists in string order, each counted from 1.
enum TRuleChoice : int {
    rcZeit = 0,       // "Zeitbegrenzung" 1..7
    rcEinsatz = 1,    // "Einsatz" 1..3
    rcBlinds = 2,     // "Blinds" 1..3
    rcSteigen = 3,    // "Blinds steigen" 1..7
    rcVariante = 4,   // "Spielvariante" 1..3
    rcMaxSpieler = 5, // "Max. Spielerzahl" 1..7
    rcWaehrung = 6,   // "Spielwährung" 1..3
};
inline constexpr int kRuleChoices = 7;
inline constexpr std::array<int, kRuleChoices> kRuleChoiceEntries = {7, 3, 3, 7, 3, 7, 3};

// Seat kinds as the string writes them (the session's own states are numbered differently).
enum TRulesSeatKind : std::uint8_t {
    rsComputer = 1,
    rsClient = 2,
    rsHost = 3,
    rsFree = 4,
    rsClosed = 5,
    rsDisconnected = 6,
};

struct TRulesSeat {
    int kind = rsFree; // TRulesSeatKind
    int level = 1;     // the computer level choice 1..3
    bool substitute = false;
};

struct TTableRules {
    std::array<int, kRuleChoices> choices{1, 1, 1, 1, 1, 1, 1};
    std::array<TRulesSeat, 8> seats{}; // net seats 1..8 at indexes 0..7
    std::string gameName;              // at most 32 characters
};

inline constexpr std::size_t kRulesDigits = 31;
inline constexpr std::size_t kGameNameLength = 32;

// The session state of a seat kind and back; a state without a kind writes 0.
int rulesSeatKind(TNetzSeatState state);
TNetzSeatState seatStateOfKind(int kind);

std::string buildRulesString(const TTableRules& rules);
// Why a received rules string is refused ("" when it is sound).
std::string rulesStringFault(const std::string& text);
// Fills `out` from a sound string (the name cut to 32); a refused string leaves it unchanged.
bool parseRulesString(const std::string& text, TTableRules& out);

// The parsed rules as the host probe describes a table.
struct tPokerRegelStruktur {
    std::array<std::int32_t, kRuleChoices> settings{};
    std::int32_t computerSeats = 0; // kind 1
    std::int32_t humanSeats = 0;    // kinds 2 and 3
    std::int32_t freeSeats = 0;     // kind 4
    std::string hostName;           // not filled by the parser
    std::string gameName;
};
bool parseRulesString(const std::string& text, tPokerRegelStruktur& out);

// ---------------------------------------------------------------------------------------------
// Deck string: the card count in three digits, then rank and suit bytes of slots 25..count.

inline constexpr int kDeckSize = 52;      // a new poker deck
inline constexpr int kDeckFirstSent = 25; // slots 1..24, the bottom of the deck, stay at home

// The pair order of the string: pair i carries the card of slot f(i). With m = count - 2
// seated + 1 the four cards above the hands' cards travel first.
int deckSlotOfPair(int pair, int count, int seated);

// The plain string (pair i carries slot i) and the one the leading machine sends.
std::string buildDeckString(const TSpieler& pile);
std::string buildRotatedDeckString(const TSpieler& pile, int seated);
// Why a received deck string is refused ("" when it is sound).
std::string deckStringFault(const std::string& text);
// Sets the pile's count and slots 25.. from a sound string, reading pair i into slot f(i)
// (seated 0 reads a plain string); a refused string leaves the pile unchanged.
bool parseDeckString(TSpieler& pile, const std::string& text, int seated);
