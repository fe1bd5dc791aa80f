// A new game or the next hand: chips and deck, the rules, the round reset, the network hand
// start, the start seat and the seats' per-hand state, and the players who went out.
#include "engine/hand/new_hand.h"

#include "engine/cards/card_list.h"
#include "engine/game_object.h"
#include "engine/hand/hand_flow.h"
#include "engine/hand/hand_steps.h"
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/net_services.h"
#include "engine/services/player_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/random.h"

namespace {

constexpr int kDigestLength = 64; // the whole digest of eight seats fits

void setUpChipPlaces() {
    chipServices.initPlaceChips(kChipPlaceBank, false, kChipTypeMarker);
    chipServices.initPlaceChips(kChipPlacePot, false, kChipTypeMarker);
    for (int p = 1; p <= seatCount; ++p) chipServices.initPlaceChips(p, false, kChipTypeMarker);
}

void clearTable() {
    for (int i = 1; i <= 8; ++i) uiServices.setCaption(ipanel.dialog, ipanel.labels[i], "");
    // With no hand counted, pk_stepResetHand goes to the start capital instead of straight to the
    // blinds.
    gs.spielnr = 0;
    gs.handschritte = 0;
    if (pk_isNetworkSession()) netServices.setHandStartMark(-1);
    chipServices.clearChipsAndHands();
    newDeck();
    spi[spiTisch].anz = 0;
    spi[13].anz = 0;
    setUpChipPlaces();
}

// This digest goes out before the rules are read and the round flags are reset;
// synchroniseHandStart builds a fresh one for the checksum comparison.
void announceHandToPeers(bool newGame) {
    if (!netServices.startFlag()) netServices.setHandSyncRequest(0);
    std::string digest;
    netServices.buildStateDigest(digest);
    netServices.setDigestText(digest);
    netServices.sendSync(false);
    if (newGame) netServices.clearSeatCounters();
}

// Every machine of a network table starts the hand in step; the leading machine shares its deck.
void synchroniseHandStart(bool newGame) {
    // The request stays raised through transferSync and is taken back before the checksums are
    // compared. It is raised for a new game or when seat 1 is bust.
    if (newGame || pk_isBust(1)) netServices.setHandSyncRequest(1);
    pk_logHandState("to");
    std::string digest;
    netServices.buildStateDigest(digest);
    netServices.log(std::to_string(gs.spielnr) + ". CHECKSUM:" + digest);
    // substr takes what there is when the digest is shorter, so no length test is needed.
    netServices.setOwnSeatDigest(digest.substr(0, kDigestLength));
    netServices.transferSync(1);
    netServices.setHandSyncRequest(0);
    netServices.compareChecksums();
}

void resetSeatsForHand(bool newGame, bool network) {
    for (int p = 1; p <= seatCount; ++p) {
        TPokerSeat& s = gs.seats[p];
        if (newGame) {
            // In a network game the seat status is left alone here, so empty seats stay empty and
            // are skipped below.
            if (!network) s.status = ssPlaying;
            // Cleared before the test for empty seats, so that they lose an old place as well.
            s.platz = 0;
        }
        if (s.status == ssEmpty) continue;
        pk_clearSeatMarks(s);
        // A seat that went out is set to playing too, which is why pk_newGame calls
        // pk_recordEliminations after this loop for a next hand.
        s.status = ssPlaying;
        uiServices.setVisible(ipanel.dialog, ipanel.labels[p], true);
        s.gewinnchance = 0;
        s.ev = 0;
        s.raushand = 0;
    }
}

// The simulated tables of a tournament field: (other tables, seats per table).
void setUpTournamentField() {
    // Choice 1 simulates 4 * 6 = 24 other players; a value other than 1 to 3 gives the largest
    // field, 19 * 8 = 152.
    switch (gs.turnierwahl[3]) {
    case 1:
        poksim.SetupTables(4, 6);
        break;
    case 2:
        poksim.SetupTables(7, 6);
        break;
    case 3:
        poksim.SetupTables(9, 8);
        break;
    default:
        poksim.SetupTables(19, 8);
        break;
    }
}

} // namespace

// The sorted deck is written as the pile's order list, restoreOrder lays the pile out from it, and
// only then is it shuffled; restoring afterwards would bring the sorted order back.
void newDeck() {
    TCardList deck{};
    buildFullDeck(deck);
    TSpieler& talon = spi[spiTalon];
    cardListToPileList(deck, talon.order);
    restoreOrder(talon);
    shufflePile(talon);
}

void pk_newGame(bool newGame) {
    const bool network = pk_isNetworkGame();
    uiServices.setCaption(toppaneldi, kTopPanelHandText, "");
    murmurCounter = plat::random(10);
    bluffShowdown = 0;
    strongShowdown = 0;
    // Must come before the digest is built and the rules are read, so that both start from an
    // emptied table and hand number 0.
    if (newGame) clearTable();
    if (network) announceHandToPeers(newGame);
    if (!network) netServices.clearLostConnection();
    pk_reloadTable();
    pk_addDebugTrail("pknewgame" + std::to_string(pk_countSeated(false)));
    if (newGame) gs.aggression = 0;
    gs.entscheidungoffen = 0;
    gs.kartenwahl = 0;
    gs.decisionFlag3 = 0;
    gs.aktionsleiste = 0;
    gs.hilfekapitel = 1;
    gs.reserved113384 = 0;
    // Player 0 marks the snapshot as not taken; while learning is on, decide() then takes one at
    // the next decision.
    situationSnapshot.player = 0;
    playerServices.clearPending();
    if (newGame) {
        pk_readRulesDialog();
        netServices.resetSyncMarks();
    }
    pk_updateTableScale();
    // A local game resets the round before the deck is built. A network game does so only after
    // the hand start has been synchronised and the connection checked.
    if (!network) cg.ResetRound();
    pokerCardOrder();
    if (network)
        synchroniseHandStart(newGame);
    else
        newDeck();

    // Leaving here skips the round reset, the start seat and the seats' reset, none of which is of
    // use without the other machines.
    if (netServices.lostConnection()) {
        gs.schritt = 0;
        gs.phase = kPhaseHandOver;
        return;
    }
    if (network) cg.ResetRound();
    gs.simFlag = 0;
    poksim.newPlayerJoined = 0;
    if (network) netServices.ageChatBubbles(20);
    // clearTable has done this already, but ResetRound has since set seatCount from spieleranz, so
    // the places are set up again for the seats now in play.
    if (newGame) setUpChipPlaces();
    gs.kommentiert = 0;
    gs.richtung = 1;
    // The start seat is the one before the chosen dealer: choice 4 gives seat 3. In a network game
    // choice 1 wraps round to the last seat, while locally it stands for a random seat.
    if (newGame) {
        // A network table starts at the seat before net seat 1 on every machine; a random start
        // seat would differ between them.
        if (network)
            gs.startsitz = gs.dealerwahl > 1 ? gs.dealerwahl - 1 : cg.spieleranz;
        else
            gs.startsitz = gs.dealerwahl == 1 ? plat::random(cg.spieleranz - 1) + 2 : gs.dealerwahl - 1;
        gs.akspi = gs.startsitz;
    }
    // Runs after ResetRound, which sets seatCount and hides the panel elements; the labels of
    // occupied seats are shown again here.
    resetSeatsForHand(newGame, network);
    if (!newGame) {
        pk_recordEliminations(false);
        pk_addDebugTrail("pokraus" + std::to_string(pk_countSeated(false)));
    }
    // The field is built once per game and last, when the rules dialog has been read; later hands
    // keep playing on the same tables.
    if (newGame && pk_isTournament()) setUpTournamentField();
}
