// The poker seat record and the codes of the poker table state (the rules options and the
// betting record are fields of `gs`, game_state.h). Plain data inside `gs`, so the field order
// and widths are the saved-game image.
#pragma once

#include "platform/checked_array.h"
#include "platform/record.h"
#include "platform/short_string.h"

#include <array>
#include <cstdint>

// Street codes (TCG.schritt during betting and TCG.strasse).
enum TStrasse : std::uint8_t {
    stPreflop = 1,
    stDealFlop = 2,
    stFlop = 3,
    stDealTurn = 4,
    stTurn = 5,
    stDealRiver = 6,
    stRiver = 7,
    stShowdown = 8,
};

// Action codes of a betting decision (`res_ii`).
enum TPokerAktion : std::int16_t {
    paCheck = 42,
    paFold = 43,
    paCall = 99,
    paRaise = 100, // bet or raise by res_i chips
    paAllIn = 101,
};

// Decision kind of a betting decision (TCG.hilfekapitel).
inline constexpr std::int32_t kBettingDecision = 98;

// Display codes of a seat's last action (TPokerSeat.anzeige); 0 and 11 count as not yet acted.
enum TSeatDisplay : std::uint8_t {
    sdBlindPaid = 0,
    sdCalled = 1,
    sdAllIn = 2,
    sdChecked = 3,
    sdRaised = 4,
    sdBet = 5,
    sdFolded = 7,
    sdCompared = 8,
    sdLastInHand = 9,
    sdShown = 10,
    sdNoAction = 11,
};

// Seat status (TPokerSeat.status).
enum TSeatStatus : std::uint8_t {
    ssEmpty = 0,   // no player, or out of the game
    ssPlaying = 1, // in the hand
    ssWaiting = 2, // becomes 1 when a hand starts
    ssFolded = 3,
};

// The rules dialog's limit list.
enum TLimit : std::int32_t { liSplitLimit = 1, liPotLimit = 2, liNoLimit = 3 };

#pragma pack(push, 1)
// One poker seat (520 bytes).
struct TPokerSeat {
    std::uint8_t status;  // TSeatStatus
    std::uint8_t imspiel; // status taken when the hand ended: 1 = in the hand to the end
    std::uint8_t anzeige; // TSeatDisplay
    std::uint8_t reserved3;
    std::int32_t impot;  // chips put into the pot in this hand
    std::int32_t betrag; // amount of the last bet, raise or call
    std::uint8_t sbmarke;
    std::uint8_t bbmarke;
    plat::ShortString<150> ansage;      // announcement key of the last action ("sePassen" ...)
    plat::ShortString<150> statustext;  // text at the seat's label
    plat::ShortString<150> vorigertext; // the previous statustext
    std::uint8_t reserved467;
    float ansagetimer; // progress 0..1 of the action label; 0 when a new action is announced
    std::int32_t cash; // chips at hand plus impot, taken when the seat's turn begins
    std::uint8_t kannerhoehen;
    std::uint8_t kannmitgehen;
    std::uint8_t kannallin;
    std::uint8_t reserved479;
    std::int32_t erhoehungen; // raises of this seat in this hand
    std::uint8_t allin;
    std::uint8_t gewinner; // holds a winning hand of the current settlement pass
    std::uint8_t raus;     // chips fell below the big blind in this hand
    std::uint8_t reserved487;
    std::int32_t gewinnrunde;   // settlement pass of the first win (1 main pot, 0 none)
    std::int32_t gewinn;        // chips won in this hand
    std::int32_t platz;         // final place once out (0 while playing)
    std::uint8_t handkarten[7]; // per card (2 hole, 5 board): part of the best hand
    std::uint8_t reserved507;
    float ev;              // expected value of the computer player's last estimate
    float gewinnchance;    // win chance of that estimate, 0..255
    std::int32_t raushand; // TCG.spielnr of the hand in which the player busted
};

#pragma pack(pop)
KESTROVA_RECORD_SIZE(TPokerSeat, 520);
KESTROVA_RECORD_OFFSET(TPokerSeat, impot, 4);
KESTROVA_RECORD_OFFSET(TPokerSeat, sbmarke, 12);
KESTROVA_RECORD_OFFSET(TPokerSeat, ansage, 14);
KESTROVA_RECORD_OFFSET(TPokerSeat, statustext, 165);
KESTROVA_RECORD_OFFSET(TPokerSeat, vorigertext, 316);
KESTROVA_RECORD_OFFSET(TPokerSeat, ansagetimer, 468);
KESTROVA_RECORD_OFFSET(TPokerSeat, cash, 472);
KESTROVA_RECORD_OFFSET(TPokerSeat, kannerhoehen, 476);
KESTROVA_RECORD_OFFSET(TPokerSeat, erhoehungen, 480);
KESTROVA_RECORD_OFFSET(TPokerSeat, allin, 484);
KESTROVA_RECORD_OFFSET(TPokerSeat, gewinnrunde, 488);
KESTROVA_RECORD_OFFSET(TPokerSeat, platz, 496);
KESTROVA_RECORD_OFFSET(TPokerSeat, handkarten, 500);
KESTROVA_RECORD_OFFSET(TPokerSeat, ev, 508);
KESTROVA_RECORD_OFFSET(TPokerSeat, raushand, 516);

// Per seat 1..8: the seat raised after the pre-flop, on the flop, on the turn, on the river.
// Kept outside `gs`; cleared for every hand.
extern plat::CArray<std::array<std::uint8_t, 4>, 1, 8> raiseMarks;
