// The event side of network poker: the dispatcher through which the session and the game hook
// reach the game, the network marks of the seat labels, a lost seat's final place, and the
// question before a network game is left.
#pragma once

#include "net/netz.h"

#include <string>

// Glyph bytes of the seat marks.
inline constexpr char kGlyphReady = '\x7e';
inline constexpr char kGlyphWaiting = '\x7f';
inline constexpr char kGlyphOut = '\x84';
inline constexpr char kGlyphLost = '\x8d';
inline constexpr char kGlyphClock = '\xe1';

void netEvent(TNetz& n, int code, const std::string& text);
// One network tick (every 3rd frame): the start countdown in set-up, the turn limits and the
// turn-time actions (events 25, 26) and the redrawn seat marks (27).
void netPokerTick(TNetz& n);

// The network mark of local seat a's label written into `text` (left as it is where no rule applies).
void seatStatusMark(const TNetz& n, std::string& text, int a);
// The local handling of a lost net seat: its slot lost and its label marked at once; its final
// place (the first loss's) waits for placeLostSeats.
bool recordSeatLoss(TNetz& n, int netSeat);
// The final places of the seats lost since the last hand start, counted where every machine is at
// the same point of the game: the leading machine as it deals, the others as its go arrives (the
// losses it heard of before dealing reach them before its deal), and every machine at the game's
// end. A lost seat counts as still in until then, so the order of a loss and a hand's end on one
// machine changes no place.
void placeLostSeats(TNetz& n);
// Relay mode: the seat losses held while a hand was set up are counted (by the network tick).
void countHeldLosses(TNetz& n);
void markOthersDisconnected(TNetz& n);
// True when the player may leave the running network game.
bool confirmLeaveNetGame(TNetz& n);
