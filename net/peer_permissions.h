// What a host accepts from a client: a peer is outside input, so every record is judged against
// the seat its connection holds before anything reads it, and a client acts only for its own seat.
#pragma once

#include "net/netz_msg.h"

#include <string>
#include <string_view>

enum class TPeerVerdict {
    Accept, // handle (and relay) it
    Drop,   // ignore and log it
    Close,  // ignore it and close the connection: only a forged peer sends it
};

// The voices a player record may name (0: none).
constexpr int kMaxVoice = 7;

// No control byte (below 32, or 127) in the text.
bool cleanText(std::string_view text);

// The host's verdict on a record from the connection on `seat` (0: no seat yet). `mayPlay`: the
// seat is a seated human, not out, in a running game. `leads`: the seat leads a relay server's
// table, so its rules, its deck, its game start and its kick of another seat are passed on as a
// host's would be.
TPeerVerdict judgeClientRecord(const TNetzMsg& m, int seat, bool mayPlay, bool leads = false);

// The host's stamp on an accepted record: the fields that name the sender are set to what the host
// knows of the connection (chat: its seat and name; player record: the address the host sees; game
// input: its seat), so nobody speaks for another seat or redirects a reconnection.
void stampClientRecord(TNetzMsg& m, int seat, const std::string& seatName, const std::string& peerAddress);

// How the host passes a client's record on: ToAllClients, ToOtherClients, ToOne (to the seat in
// int1: the relay leader's kick), or -1 not at all. The leader of a relay table gets its rules
// back (as everyone does), not its deck or game start.
int relayRouting(const TNetzMsg& m, bool leads = false);

// Every seat number the dispatch reads from the record (+8 or int1) lies in 1..8.
bool seatFieldsInRange(const TNetzMsg& m);
