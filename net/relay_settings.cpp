/*
 * Writes this machine's speeds into an outgoing keep-alive and takes over those in an incoming
 * one, directly into the engine's variables. Both directions do nothing when the lobby server's
 * class exchanges no speeds.
 */
#include "net/relay_settings.h"

#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "net/net_ui.h"

namespace {

struct TRelaySetting {
    int offset; // the byte the relay server sends it in
    std::int32_t* value;
    std::int32_t lowest, highest;
};

} // namespace

// Without the lobby slot the class counts as 0, so speeds are exchanged.
bool relaySpeedsExchanged() {
    const int serverClass = netUi.lobbyServerClass ? netUi.lobbyServerClass() : 0;
    return serverClass != 3 && serverClass != 7;
}

void fillRefreshSettings(TNetzMsg& refresh) {
    if (!relaySpeedsExchanged()) return;
    const std::int32_t own[] = {envparam.animSpeed, envparam.gameSpeed, envparam.dealMode, gs.tempo};
    for (int i = 0; i < 4; ++i) msgByte(refresh, 7 + i) = static_cast<std::uint8_t>(own[i]);
}

void applyRefreshSettings(TNetz& n, const TNetzMsg& m) {
    if (!relaySpeedsExchanged()) return;
    n.play.relayRefresh = msgByte(m, 18) != 0;
    // Same order as the four values sent, each four bytes further on: animSpeed goes out in +7 and
    // comes back in +11.
    const TRelaySetting settings[] = {{11, &envparam.animSpeed, 1, 6},
                                      {12, &envparam.gameSpeed, 1, 6},
                                      {13, &envparam.dealMode, 1, 2},
                                      {14, &gs.tempo, 1, 3}};
    for (const TRelaySetting& s : settings) {
        // Read as signed, so byte 255 is -1 and fails the range test; that setting keeps its value
        // while the others still apply.
        const int v = static_cast<std::int8_t>(msgByte(m, s.offset));
        if (v >= s.lowest && v <= s.highest) *s.value = v;
    }
    // Must follow the loop, so that the recomputation sees the new values.
    if (msgByte(m, 15) == 1 && netUi.recomputeSpeeds) netUi.recomputeSpeeds();
}
