// Small functions over the poker seats that the hand, the settlement, the captions, the
// computer players, the scene and the network layer ask all the time: is a seat playing,
// seated, bust; how many are; is the street complete; who comes next. Seats are
// 1..seatCount; a seat's chips are the value of its chip place.
#pragma once

#include "engine/game_object.h"

#include <string>

// Accessors of the table state.
inline bool pk_isTournament() { return gs.turnier != 0; }
inline bool pk_useGermanTerms() { return gs.deutsch != 0; }
inline std::int32_t pk_startCapital() { return gs.startkapital; }
inline std::int32_t pk_dealerSeat() { return gs.d; }
inline bool isCentCurrency() { return gs.chipsatz == 1; }

// This machine hosts or is a client; the session also counts after a lost connection.
bool pk_isNetworkGame();
bool pk_isNetworkSession();
// In a network game the seats not seated (seatCount - pk_countSeated(false)), else 0.
int pk_countAbsentSeats();

bool pk_isPlaying(int seat); // status 1
bool pk_inHand(int seat);    // imspiel 1
// 1 <= seat <= seatCount, status <> 0 and, in a network game, not disconnected.
bool pk_isSeated(int seat);
// Chips below the big blind (or disconnected in a network game), once the game has begun.
bool pk_isBust(int seat);
// The seat's money taken from its chips (the value of its chip place) into its cash; the
// layers above read a seat's money but leave writing it to the engine.
std::int32_t pk_takeCashFromChips(int seat);
// Every playing seat other than `seat` is all-in (true when there is none).
bool pk_othersAllIn(int seat);

int pk_countPlaying();
int pk_countInHand();
int pk_countAllIn();
int pk_countOthersWhoRaised(int seat);
int pk_countSeated(bool connectedOnly);
// The same, without the disconnection test for seat 1.
int pk_countSeatedB(bool connectedOnly);
int pk_countSeatedNotOut();

// Without owingOnly: fewer than two seats can still bet. With it: nobody owes chips or must
// still act.
bool pk_fewActors(bool owingOnly);
// The betting street is complete (always outside a betting street). A seat with anzeige 0
// (the blind pre-flop) or 11 has still to act.
bool pk_roundComplete();
// No seat pile is sliding.
bool pk_noPileSliding();

// The n-th seat from `akspi` in play direction that qualifies (akspi is not changed). A walk
// that finds no qualifying seat in a full round of seats stops and gives `akspi`.
int pk_nextSeat(int n, bool skipFolded, bool checkStatus);
int pk_previousSeat(int n, bool skipFolded, bool checkStatus);
// akspi := pk_nextSeat(1, false, false).
void pk_setNextActor();

// Every bust seat still in the game gets the place below the players left (players busting
// in the same hand share it); unless keepSeats they leave the table.
void pk_recordEliminations(bool keepSeats);

// 1.0, 1.7 or 2.8 for TCG.tempo 1 (and any other value), 2 or 3.
double pk_speedFactor();
// The human no longer plays in the hand (in developer mode also at animation speed 6).
bool pk_fastAfterFold();
inline constexpr bool pk_constTrue() { return true; }

// The network debug trail: "," + text appended, or cleared by an empty text.
extern std::string debugTrail;
void pk_addDebugTrail(const std::string& text);

// Removes the placeholder marker chips at the bottom of the seats' marker stacks (the chip
// world walks seats 1..seatCount).
void pk_dropMarkerPlaceholders();
