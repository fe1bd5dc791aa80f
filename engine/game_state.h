// TGameState (`gs`): everything a hand, a game and a tournament need, including the pending
// decision `bl`. A saved game holds its raw image, so the field order and widths below are the
// file's (154,824 bytes); areas of other card games of the engine stay zero in poker.
#pragma once

#include "engine/cards/card_list.h"
#include "engine/cards/cards.h"
#include "engine/rules/poker_table.h"
#include "engine/tournament/sim_image.h"
#include "platform/checked_array.h"
#include "platform/record.h"
#include "platform/short_string.h"

#include <cstdint>

#pragma pack(push, 1)
// One speech bubble (20 bytes).
struct TSprechblase {
    std::int32_t start;    // tick (ms) it was shown
    std::int32_t duration; // ms
    std::uint8_t reserved8[2];
    std::int16_t dialog; // GUI label that shows it (0 = no label)
    std::int16_t element;
    std::uint8_t reserved14[6];
};

// The state of a speech bubble that shows until its time is up.
inline constexpr std::uint8_t kBubbleShowing = 3;

// The speech bubbles of speakers 0..10 (236 bytes).
struct TBlasen {
    std::uint8_t anyShowing;
    plat::CArray<std::uint8_t, 0, 10> state; // 3 showing with a time-out, 0 none
    plat::CArray<TSprechblase, 0, 10> bubble;
    std::int32_t count; // bubbles shown since the last round reset
};

// One seat's skill slot (164 bytes): the level of a computer seat, 1 beginner .. 3 pro.
struct TStufe {
    std::int32_t level;
    std::int32_t unused[40];
};

// The last completed card move (22 bytes).
struct TLastMove {
    TCardEntry card;
    std::uint8_t reserved4[2];
    std::int32_t toPile;
    std::int32_t toSlot;
    std::int32_t fromPile;
    std::int32_t fromSlot;
};

// The game's phases (TGameState::phase); saved games keep these numbers.
enum GamePhase : std::uint8_t {
    kPhaseNewHand = 0,      // a new hand starts from a clean table state
    kPhaseSetUpHand = 1,    // dealer, blinds and marker chips, the hole cards
    kPhaseStartCapital = 2, // first hand of a game: the start capital from the bank to the seats
    kPhaseStreets = 4,      // the betting rounds, by zugstatus
    kPhaseHandOver = 5,     // the hand's result is shown
};

// Sub-states of the streets phase (TGameState::zugstatus).
enum StreetMove : std::uint8_t {
    kMoveApplyDecision = 3, // a decision is asked for; the next step applies it once offered
    kMoveAskNextSeat = 4,
    kMovePotPaid = 6, // the pot is paid out; the step after stores the result
    kMoveNextStreet = 8,
};

// Kinds of decision that TCG::SubmitDecision takes (TGameState::restyp); the network's input
// records carry these numbers.
enum DecisionKind : std::uint8_t {
    kDecisionCardChoice = 0, // a card of the own hand chosen
    kDecisionButton = 2,     // a button of the decision bar, or a computer player's decision
    kDecisionTablePick = 3,  // a card or stack of the table picked
    kDecisionChipStack = 6,  // a chip stack of the own place clicked
};

struct TGameState {
    float kartenmass; // card scale of the renderer (0.96 in poker)
    std::uint8_t meldansicht;
    std::uint8_t reserved5[3];
    std::int32_t spielnr;                                                // hands played in this game
    plat::CArray<plat::CArray<std::int32_t, 0, 200>, 0, 8> handergebnis; // [seat][hand] net results
    std::uint8_t reserved7248[4];
    plat::CArray<plat::ShortString<200>, 0, 200> spieltexte; // result text per hand
    std::uint8_t reserved47653[3];
    plat::CArray<std::int32_t, 0, 8> konto;  // running account per seat
    plat::CArray<std::int32_t, 0, 8> punkte; // points per seat; [1] the human's score
    std::uint8_t phase;                      // GamePhase
    std::uint8_t reserved47729[3];
    std::int32_t schritt; // step within the phase (TStrasse, then 9..12, 99)
    std::uint8_t reserved47736[4];
    std::int32_t zugzahl;         // actions applied in the current street
    std::int32_t computerComment; // written and read by the computer players' sayings
    std::uint8_t reserved47748[4];
    std::uint8_t zugstatus; // StreetMove, in kPhaseStreets
    std::uint8_t reserved47753[19];
    std::int32_t schrittzeit; // tick (ms) of the last game step
    std::int32_t vergangen;   // ms since the last game step, scaled in fast mode
    std::int32_t akspi;       // seat whose turn it is; 1 is the local human
    std::int32_t tutseat;     // tutorial: seat of the last scripted decision
    std::int32_t tutschritt;  // tutorial: step counter of the last scripted decision
    std::int32_t tutmark1;    // tutorial: seats marked (forced as hovered); 0 none
    std::int32_t tutmark2;
    std::int32_t startsitz;                              // start seat of a new game
    std::uint8_t offenekarten;                           // every seat's cards face up (tutorial only)
    plat::CArray<plat::ShortString<32>, 1, 8> tutmarker; // tutorial marker text per seat
    std::uint8_t reserved48069[3];
    std::int32_t schritte;     // hand steps since the game began
    std::int32_t handschritte; // hand steps since the hand or the betting began
    // The pending decision `bl`, part one.
    std::uint8_t wartet; // 2 while a decision of `akspi` is awaited
    std::uint8_t reserved48081[17];
    std::int16_t res_i;  // value of the last accepted decision (the raise amount)
    std::int16_t res_ii; // code of the last accepted decision (TPokerAktion)
    std::uint8_t restyp; // DecisionKind of the last accepted decision
    std::uint8_t reserved48103;
    TBlasen blasen;
    std::uint8_t ablagewartet; // 3 while the landing of the last card of a deal is awaited
    std::uint8_t sprichtnoch;  // speech busy as found by the last tick
    std::uint8_t reserved48342[12];
    std::int16_t ablagestapel; // source pile of the last card of the last deal
    std::int16_t ablageplatz;  // its slot
    std::uint8_t reserved48358[10];
    // The pending decision `bl`, part two.
    std::uint8_t entscheidungoffen; // cards or stacks may be clicked (kind 3 accepted)
    std::uint8_t kartenwahl;        // cards may be clicked (kind 0 accepted)
    std::uint8_t decisionFlag3;     // always 0 in poker
    std::uint8_t aktionsleiste;     // the action-button bar is shown
    std::int32_t cardChoiceMode;    // 11 after every button build
    std::int32_t cardChoiceMode2;   // 0 after every button build
    std::uint8_t layoutFlag;        // 0 after every button build
    std::uint8_t reserved48381[3];
    std::int32_t knopfanz; // number of action buttons 1..8
    TPileList selhand;     // cards chosen with a decision; empty in poker
    plat::ShortString<80> infotext;
    plat::CArray<plat::ShortString<80>, 1, 8> knopftext;
    std::uint8_t reserved49911;
    plat::CArray<std::int16_t, 1, 8> knopfcode;
    std::int32_t hilfekapitel; // decision kind the buttons were built for (98 betting; 0 none)
    std::uint8_t reserved49932[1568];
    plat::CArray<plat::ShortString<100>, 1, 8> spielername;
    plat::CArray<std::int32_t, 1, 8> stimme;   // voice (speech folder) per seat
    plat::CArray<std::uint8_t, 1, 8> weiblich; // female name and voice
    std::uint8_t turnier;
    std::uint8_t tutorial;
    std::uint8_t internetspiel;
    std::uint8_t simFlag;                         // flag of the tournament simulation
    plat::CArray<std::int32_t, 1, 4> turnierwahl; // chips, limit, field size 1..4, difficulty 1..3
    TSimImage simbild;
    std::uint8_t otherGames101264[12116];
    // The poker block.
    // Rules and table options.
    std::int32_t richtung; // 1 ascending seat numbers, else descending
    std::int32_t reserved113384;
    std::int32_t chipsatz;       // 1 euro cents, 2 euros, 3 dollars
    std::int32_t dealerwahl;     // 1 a random start seat 2..n; k >= 2 seat k-1
    std::int32_t startkapital;   // chip units per player
    std::int32_t grundblind;     // big blind at the start of the game
    std::int32_t blindintervall; // hands between blind rises (100000 = never)
    std::uint8_t potlimit;
    std::uint8_t splitlimit; // neither flag: No Limit
    std::uint8_t reserved113410[6];
    std::int32_t tempo;          // game speed 1..3
    std::int32_t handnamenmodus; // 2 short form, 3 long form, else the class name
    std::uint8_t bankanimation;  // animate chip exchanges with the bank
    std::uint8_t deutsch;        // 1 German poker terms, 0 English
    std::uint8_t reserved113426[2];
    std::int32_t zeitlimit; // turn time-limit level of a network game
    std::uint8_t strasse;   // TStrasse of the street last started
    std::uint8_t wettrunde; // 1 betting, 0 dealing, 2 right after the start capital
    std::uint8_t gesetzt;   // a bet stands in the current street
    std::uint8_t reserved113435;
    std::int32_t seatAfterBigBlind; // stored at every hand set-up; nothing reads it
    std::int32_t sb;
    std::int32_t bb;
    std::int32_t d;
    plat::CArray<TPokerSeat, 1, 8> seats; // the poker seats
    // Betting record of the hand.
    std::int32_t einheit;         // bet unit of the current street
    std::int32_t maxeinsatz;      // largest bet allowed for the seat to act
    std::int32_t kleineinheit;    // = the big blind
    std::int32_t grosseeinheit;   // the big blind, twice it under Split Limit
    std::int32_t minerhoehung;    // minimum raise
    std::int32_t letzteerhoehung; // size of the last raise (the all-in amount after an all-in)
    std::int32_t pot;
    std::int32_t einsatz;  // highest stake of the hand
    std::int32_t bigblind; // current big blind
    std::int32_t erhoehungen;
    std::int32_t runderhoehungen;
    std::uint8_t allin;
    std::uint8_t reserved117657[3];
    float tischwinkel; // animation angle of the table scene
    std::uint8_t kommentiert;
    std::uint8_t rundenkommentar;
    std::uint8_t reserved117666[2];
    std::int32_t displayOptionValues[2];                 // set to 2 by the display options; nothing reads them
    std::int32_t aggression;                             // table aggression of the human
    plat::CArray<std::int32_t, 0, 30> aggressionHistory; // 0 or 100 per hand, newest first
    std::uint8_t reserved117804[15600];
    std::uint8_t meldSnapshot[3224];
    std::uint8_t reserved136628[12];
    std::int32_t letzterakspi;  // seat whose turn marker is shown
    std::uint8_t spielartmenue; // game kind of the menus (7)
    std::uint8_t reserved136645[107];
    plat::CArray<TStufe, 0, 8> stufe;
    std::uint8_t otherGames138228[16570];
    TLastMove letzterzug;
    std::int16_t austeilmodus; // 1 = hand out to all seats in one step
    std::uint8_t reserved154822[2];
};
#pragma pack(pop)

KESTROVA_RECORD_SIZE(TSprechblase, 20);
KESTROVA_RECORD_OFFSET(TSprechblase, dialog, 10);
KESTROVA_RECORD_SIZE(TBlasen, 236);
KESTROVA_RECORD_OFFSET(TBlasen, bubble, 12);
KESTROVA_RECORD_OFFSET(TBlasen, count, 232);
KESTROVA_RECORD_SIZE(TStufe, 164);
KESTROVA_RECORD_SIZE(TLastMove, 22);
KESTROVA_RECORD_OFFSET(TLastMove, toPile, 6);

KESTROVA_RECORD_SIZE(TGameState, 154824);
KESTROVA_RECORD_OFFSET(TGameState, meldansicht, 4);
KESTROVA_RECORD_OFFSET(TGameState, spielnr, 8);
KESTROVA_RECORD_OFFSET(TGameState, handergebnis, 12);
KESTROVA_RECORD_OFFSET(TGameState, spieltexte, 7252);
KESTROVA_RECORD_OFFSET(TGameState, konto, 47656);
KESTROVA_RECORD_OFFSET(TGameState, punkte, 47692);
KESTROVA_RECORD_OFFSET(TGameState, phase, 47728);
KESTROVA_RECORD_OFFSET(TGameState, schritt, 47732);
KESTROVA_RECORD_OFFSET(TGameState, zugzahl, 47740);
KESTROVA_RECORD_OFFSET(TGameState, computerComment, 47744);
KESTROVA_RECORD_OFFSET(TGameState, zugstatus, 47752);
KESTROVA_RECORD_OFFSET(TGameState, schrittzeit, 47772);
KESTROVA_RECORD_OFFSET(TGameState, vergangen, 47776);
KESTROVA_RECORD_OFFSET(TGameState, akspi, 47780);
KESTROVA_RECORD_OFFSET(TGameState, tutseat, 47784);
KESTROVA_RECORD_OFFSET(TGameState, tutmark1, 47792);
KESTROVA_RECORD_OFFSET(TGameState, startsitz, 47800);
KESTROVA_RECORD_OFFSET(TGameState, offenekarten, 47804);
KESTROVA_RECORD_OFFSET(TGameState, tutmarker, 47805);
KESTROVA_RECORD_OFFSET(TGameState, schritte, 48072);
KESTROVA_RECORD_OFFSET(TGameState, handschritte, 48076);
KESTROVA_RECORD_OFFSET(TGameState, wartet, 48080);
KESTROVA_RECORD_OFFSET(TGameState, res_i, 48098);
KESTROVA_RECORD_OFFSET(TGameState, res_ii, 48100);
KESTROVA_RECORD_OFFSET(TGameState, restyp, 48102);
KESTROVA_RECORD_OFFSET(TGameState, blasen, 48104);
KESTROVA_RECORD_OFFSET(TGameState, ablagewartet, 48340);
KESTROVA_RECORD_OFFSET(TGameState, sprichtnoch, 48341);
KESTROVA_RECORD_OFFSET(TGameState, ablagestapel, 48354);
KESTROVA_RECORD_OFFSET(TGameState, ablageplatz, 48356);
KESTROVA_RECORD_OFFSET(TGameState, entscheidungoffen, 48368);
KESTROVA_RECORD_OFFSET(TGameState, aktionsleiste, 48371);
KESTROVA_RECORD_OFFSET(TGameState, cardChoiceMode, 48372);
KESTROVA_RECORD_OFFSET(TGameState, layoutFlag, 48380);
KESTROVA_RECORD_OFFSET(TGameState, knopfanz, 48384);
KESTROVA_RECORD_OFFSET(TGameState, selhand, 48388);
KESTROVA_RECORD_OFFSET(TGameState, infotext, 49182);
KESTROVA_RECORD_OFFSET(TGameState, knopftext, 49263);
KESTROVA_RECORD_OFFSET(TGameState, knopfcode, 49912);
KESTROVA_RECORD_OFFSET(TGameState, hilfekapitel, 49928);
KESTROVA_RECORD_OFFSET(TGameState, spielername, 51500);
KESTROVA_RECORD_OFFSET(TGameState, stimme, 52308);
KESTROVA_RECORD_OFFSET(TGameState, weiblich, 52340);
KESTROVA_RECORD_OFFSET(TGameState, turnier, 52348);
KESTROVA_RECORD_OFFSET(TGameState, simFlag, 52351);
KESTROVA_RECORD_OFFSET(TGameState, turnierwahl, 52352);
KESTROVA_RECORD_OFFSET(TGameState, simbild, 52368);
KESTROVA_RECORD_OFFSET(TGameState, otherGames101264, 101264);
KESTROVA_RECORD_OFFSET(TGameState, richtung, 113380);
KESTROVA_RECORD_OFFSET(TGameState, chipsatz, 113388);
KESTROVA_RECORD_OFFSET(TGameState, dealerwahl, 113392);
KESTROVA_RECORD_OFFSET(TGameState, startkapital, 113396);
KESTROVA_RECORD_OFFSET(TGameState, grundblind, 113400);
KESTROVA_RECORD_OFFSET(TGameState, blindintervall, 113404);
KESTROVA_RECORD_OFFSET(TGameState, potlimit, 113408);
KESTROVA_RECORD_OFFSET(TGameState, splitlimit, 113409);
KESTROVA_RECORD_OFFSET(TGameState, tempo, 113416);
KESTROVA_RECORD_OFFSET(TGameState, handnamenmodus, 113420);
KESTROVA_RECORD_OFFSET(TGameState, bankanimation, 113424);
KESTROVA_RECORD_OFFSET(TGameState, deutsch, 113425);
KESTROVA_RECORD_OFFSET(TGameState, zeitlimit, 113428);
KESTROVA_RECORD_OFFSET(TGameState, strasse, 113432);
KESTROVA_RECORD_OFFSET(TGameState, wettrunde, 113433);
KESTROVA_RECORD_OFFSET(TGameState, gesetzt, 113434);
KESTROVA_RECORD_OFFSET(TGameState, seatAfterBigBlind, 113436);
KESTROVA_RECORD_OFFSET(TGameState, sb, 113440);
KESTROVA_RECORD_OFFSET(TGameState, bb, 113444);
KESTROVA_RECORD_OFFSET(TGameState, d, 113448);
KESTROVA_RECORD_OFFSET(TGameState, seats, 113452);
KESTROVA_RECORD_OFFSET(TGameState, einheit, 117612);
KESTROVA_RECORD_OFFSET(TGameState, maxeinsatz, 117616);
KESTROVA_RECORD_OFFSET(TGameState, kleineinheit, 117620);
KESTROVA_RECORD_OFFSET(TGameState, grosseeinheit, 117624);
KESTROVA_RECORD_OFFSET(TGameState, minerhoehung, 117628);
KESTROVA_RECORD_OFFSET(TGameState, letzteerhoehung, 117632);
KESTROVA_RECORD_OFFSET(TGameState, pot, 117636);
KESTROVA_RECORD_OFFSET(TGameState, einsatz, 117640);
KESTROVA_RECORD_OFFSET(TGameState, bigblind, 117644);
KESTROVA_RECORD_OFFSET(TGameState, erhoehungen, 117648);
KESTROVA_RECORD_OFFSET(TGameState, runderhoehungen, 117652);
KESTROVA_RECORD_OFFSET(TGameState, allin, 117656);
KESTROVA_RECORD_OFFSET(TGameState, tischwinkel, 117660);
KESTROVA_RECORD_OFFSET(TGameState, kommentiert, 117664);
KESTROVA_RECORD_OFFSET(TGameState, rundenkommentar, 117665);
KESTROVA_RECORD_OFFSET(TGameState, displayOptionValues, 117668);
KESTROVA_RECORD_OFFSET(TGameState, aggression, 117676);
KESTROVA_RECORD_OFFSET(TGameState, aggressionHistory, 117680);
KESTROVA_RECORD_OFFSET(TGameState, reserved117804, 117804);
KESTROVA_RECORD_OFFSET(TGameState, meldSnapshot, 133404);
KESTROVA_RECORD_OFFSET(TGameState, letzterakspi, 136640);
KESTROVA_RECORD_OFFSET(TGameState, spielartmenue, 136644);
KESTROVA_RECORD_OFFSET(TGameState, stufe, 136752);
KESTROVA_RECORD_OFFSET(TGameState, otherGames138228, 138228);
KESTROVA_RECORD_OFFSET(TGameState, letzterzug, 154798);
KESTROVA_RECORD_OFFSET(TGameState, austeilmodus, 154820);
