// The hand-start barrier of a network table and the state digest: every machine waits in
// nested frames until all players are ready and the leading machine has dealt and sent its
// deck; the host then compares the machines' digests and blocks a table that drifted apart.
#pragma once

#include "net/netz.h"

#include <cstdint>
#include <string>

// The hand counter, "_", the net seats of the seat to act, dealer, big and small blind, "_",
// and each net seat's chips followed by ".".
std::string buildStateDigest();
// The hand counter a digest starts with (the digits before the first "_"), -1 without one.
std::int64_t digestHand(const std::string& digest);

// The machine leading the table and its seat (the host; in relay mode the lowest client).
bool isChef(const TNetz& n);
int chefSeat(const TNetz& n);

void resetSyncMarks(TNetz& n);
// The own state (sync value, go flag, digest, remaining turn seconds) to the others.
void sendSync(TNetz& n, bool go);
// The leader's test whether every human seat is ready for the same hand.
void updateSyncMarks(TNetz& n);
// A received _STATE of a seat.
void receiveSyncState(TNetz& n, const TNetzMsg& m);
// The transfer wait of a hand start (kind 1; other kinds only log).
void transferSync(TNetz& n, int kind);
// The host's comparison of the digests from the second hand on.
void compareChecksums(TNetz& n);
// A client told by its host that the table drifted: blocked, message 29.
void receiveBlock(TNetz& n);
// Ends the network game once: when the engine says so or at most one player is seated.
void checkNetGameEnd(TNetz& n, bool end);
