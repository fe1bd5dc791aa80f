// Every machine shows its own player at local seat 1 while the records name common net seats:
// the rotation between them, and the session's questions about a local seat's slot.
#pragma once

#include "net/netz.h"
#include "platform/checked_array.h"

#include <cstdint>

// The rotation for own net seat `own` at a table of `seats` seats, each result in 1..seats.
int rotateToLocal(int netSeat, int own, int seats);
int rotateToNet(int localSeat, int own, int seats);

// The rotation of the game's session (the identity outside a network session).
int localSeat(int netSeat);
int netSeat(int localSeat);

// The seat order table: seatCount .. 1 (one 16-bit entry per seat).
extern plat::CArray<std::int16_t, 1, 8> reverseSeatOrder;
void fillReverseSeatOrder();

// The slot of a local seat in the game's session; nullptr outside 1..8 or without a session.
TNetzSeat* slotOfLocalSeat(int localSeat);
bool isHumanState(TNetzSeatState s);

bool isDisconnectedSeat(int localSeat, bool notSeatOne);
bool isHumanSeat(int localSeat);
bool isEmptySeat(int localSeat);
// Some local seat is seated, not out and human.
bool anyLiveHumanSeat();
// 1 + the seats seated and not out: the final place of a player who leaves now. A seat whose chips
// are in the running hand's pot, or on their way back to it, is not out; a lost seat is out once
// its place is counted, or when it is one of `placing` (bit s for net seat s), placed now.
int leaverPlace(unsigned placing = 0);
