// The start of a game or of its next hand.
#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/texts/score_columns.h"
#include "engine/tournament/poker_simulator.h"

void TCG::NewGame(std::uint8_t kind, std::int32_t continueGame) {
    // The other tables of a tournament play only between hands of a running game: a new game
    // has not read its rules nor set up its field yet.
    if (pk_isTournament() && continueGame != 0) poksim.PlayRound(true);
    if (!pk_isNetworkGame()) {
        spieleranz = seatCount;
        spielart = kind;
        spibild[1].computer = scLocalHuman;
        for (int p = 2; p <= 8; ++p) spibild[p].computer = scComputer;
    }
    layoutScoreColumns();
    if (kind == kPokerKind) pk_newGame(continueGame == 0);
    if (continueGame == 0) {
        gs.spielnr = 0;
        for (int p = 1; p <= seatCount; ++p) gs.konto[p] = 150;
    }
    gs.schritte = 0;
    gs.wartet = 0;
    gs.blasen.anyShowing = 0;
    gs.ablagewartet = 0;
    chipServices.reset();
    for (int i = 1; i <= 10; ++i) gs.blasen.state[i] = 0;
    gs.phase = kPhaseNewHand;
    if (netServices.blocked()) {
        gs.schritt = 0;
        gs.phase = kPhaseHandOver;
    }
}
