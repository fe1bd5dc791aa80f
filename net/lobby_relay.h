// The relay lobby client: a lobby request URL turned into one 124-byte request record, sent to a
// relay lobby server over TCP, and its answer rows turned back into the text an HTTP answer holds.
// Runs on a lobby request thread.
#pragma once

#include "net/netz_msg.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The action code of a lobby ACTION name (compared without regard to case); 0 when unknown.
std::uint8_t lobbyActionCode(std::string_view action);

// The request record of a URL "<host>?ACTION=..&PARAM1=..&LOCAL=..": the action as sub-type, PARAM1
// as text (or, with hostOnly, the host part), a one-digit LOCAL at byte +11.
TNetzMsg relayRequestOf(std::string_view url, bool hostOnly);

// Collects answer rows until the "END" row, whose sub-type is the status.
class TRelayAnswer {
public:
    static constexpr int kMaxRows = 101;
    // Takes one good record; answers whether it was the "END" row.
    bool take(const TNetzMsg& row);
    bool finished() const { return finished_; }
    // "<status>|" + the rows' texts joined by "#".
    std::string text() const;

private:
    std::array<std::string, kMaxRows> rows_{};
    int rowCount_ = 0;
    int status_ = 0;
    bool finished_ = false;
};

struct TRelayResult {
    bool success = false; // the "END" row arrived
    bool error = false;   // no connection, a socket error or a record with bad marks
    std::string text;     // the answer text on success
};

// TPseudoNMHttp.Get: one relay request to the URL's host at `port`, the player's name as tag,
// answered within limitMs (7050 ms in the game).
TRelayResult relayGet(std::string_view url, const std::string& playerName, std::uint16_t port, int limitMs);
