/*
 * Moves the table's rules between the set-up dialog, netRules, the rules string and the engine's
 * settings, then starts the game and reports this machine's progress between hands. Before rules
 * are used they are read back from the dialog, so its lists override netRules; received rules are
 * written back to it for the same reason. startNetGame applies the set-up, clears what an earlier
 * game left and starts the engine's game. After a hand, netResultBoxClick reports sync value 4 and
 * continueNetHand value 1.
 */
#include "net/net_game.h"

#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/hand_sync.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "net/seat_rotation.h"
#include "net/turn_timer.h"

namespace {

// The order must match the rule choice indexes, since entry i is read into and written from
// netRules.choices[i].
constexpr std::int32_t TNetSetupIds::*kChoiceLists[kRuleChoices] = {
    &TNetSetupIds::zeit,     &TNetSetupIds::einsatz,    &TNetSetupIds::blinds,  &TNetSetupIds::steigen,
    &TNetSetupIds::variante, &TNetSetupIds::maxspieler, &TNetSetupIds::waehrung};

// Until the dialog exists, reading and writing it do nothing and netRules stands as it is.
bool setupBuilt() { return netSetup.dialog != 0 && uiServices.readTopIndex; }

// The dialog's lists, where they exist, are the rules.
void readSetupDialog() {
    if (!setupBuilt()) return;
    for (int i = 0; i < kRuleChoices; ++i)
        if (const int e = netSetup.*kChoiceLists[i]) netRules.choices[i] = uiServices.readTopIndex(netSetup.dialog, e);
    // Element numbers are indexed from 1 and rule seats from 0: the list of seat 3 fills seats[2].
    // An element number of 0 means there is no list, and the old level stays.
    for (int s = 1; s <= 8; ++s)
        if (netSetup.staerke[s])
            netRules.seats[s - 1].level = uiServices.readTopIndex(netSetup.dialog, netSetup.staerke[s]);
}

void writeSetupDialog() {
    if (!setupBuilt() || !uiServices.setTopIndex) return;
    for (int i = 0; i < kRuleChoices; ++i)
        if (const int e = netSetup.*kChoiceLists[i]) uiServices.setTopIndex(netSetup.dialog, e, netRules.choices[i]);
    for (int s = 1; s <= 8; ++s)
        if (netSetup.staerke[s])
            uiServices.setTopIndex(netSetup.dialog, netSetup.staerke[s], netRules.seats[s - 1].level);
}

int choice(TRuleChoice c) { return netRules.choices[c]; }

} // namespace

std::string rulesStringOf(TNetz& n) {
    readSetupDialog();
    // Works on a copy, so seat kinds and substitute flags from the session do not get into
    // netRules.
    TTableRules r = netRules;
    for (int s = 1; s <= 8; ++s) {
        r.seats[s - 1].kind = rulesSeatKind(n.seats[s].state);
        r.seats[s - 1].substitute = n.seats[s].substitute;
    }
    return buildRulesString(r);
}

bool applyRulesString(TNetz& n, const std::string& text, int senderSeat) {
    // Parsed into a local first, so a broken string changes neither netRules nor the seats.
    TTableRules r;
    if (!parseRulesString(text, r)) {
        n.Log("rules refused: " + rulesStringFault(text));
        return false;
    }
    // The leader of a relay game keeps its own choices, levels and view of the seats that are no
    // clients: the rules come back to it from the relay server, which knows only who joined.
    const bool relayChef = n.IsChef() && !n.isHost;
    if (relayChef) readSetupDialog();
    // The leader's own name stays when the string came from its own seat or a name is already set;
    // otherwise the received one is taken.
    const bool keepName = relayChef && (senderSeat == n.ownSeat || !netRules.gameName.empty());
    // Copied before netRules is overwritten, as the leader's choices, levels and name are restored
    // from it.
    const TTableRules own = netRules;
    if (relayChef) {
        r.choices = own.choices;
        for (int s = 0; s < 8; ++s) r.seats[s].level = own.seats[s].level;
    }
    if (keepName) r.gameName = own.gameName;
    netRules = r;
    for (int s = 1; s <= 8; ++s) {
        const TNetzSeatState state = seatStateOfKind(r.seats[s - 1].kind);
        // For a relay leader only changes to or from a client count: a seat it set to computer
        // stays so when reported free, but becomes a client when someone joins.
        if (!relayChef || n.seats[s].state == SeatClient || state == SeatClient) n.seats[s].state = state;
        n.seats[s].substitute = r.seats[s - 1].substitute;
    }
    writeSetupDialog();
    n.slotCount = 8;
    if (netUi.refreshSeatDialog) netUi.refreshSeatDialog(false, false);
    if (!keepName) uiServices.setCaption(netSetup.dialog, 1, r.gameName);
    return true;
}

void applyNetSetup(TNetz& n) {
    readSetupDialog();
    gs.zeitlimit = choice(rcZeit);
    // Choices 1 and 2 give 100 and 200; any other value falls to 500. The blinds below follow the
    // same pattern with 2, 4 and 10.
    gs.startkapital = choice(rcEinsatz) == 1 ? 100 : choice(rcEinsatz) == 2 ? 200 : 500;
    gs.grundblind = choice(rcBlinds) == 1 ? 2 : choice(rcBlinds) == 2 ? 4 : 10;
    static constexpr int kIntervals[] = {100000, 7, 10, 15, 20, 25};
    const int rise = choice(rcSteigen);
    // The list counts from 1: choice 2 gives 7 and choice 6 gives 25, while values outside 1 to 6
    // give 30 without touching the array.
    gs.blindintervall = rise >= 1 && rise <= 6 ? kIntervals[rise - 1] : 30;
    gs.splitlimit = choice(rcVariante) == 1;
    gs.potlimit = choice(rcVariante) == 2;
    gs.chipsatz = choice(rcWaehrung);
    if (appServices.loadChips) appServices.loadChips();
    gs.bigblind = gs.minerhoehung = gs.kleineinheit = gs.grosseeinheit = gs.grundblind;
    // Only split limit doubles the larger unit: a base blind of 4 gives units of 4 and 8.
    if (gs.splitlimit) gs.grosseeinheit = 2 * gs.grundblind;
    seatCount = 8;
    // The first closed seat ends the table: with seat 5 closed seatCount is 4, even if seat 6 is
    // open.
    for (int s = 1; s <= std::min(n.slotCount, 8); ++s)
        if (n.seats[s].state == SeatClosed) {
            seatCount = s - 1;
            break;
        }
    cg.spieleranz = seatCount;
    // Net seat 1 is the same player on every machine, so all start with the same dealer although
    // their local seat numbers differ.
    gs.dealerwahl = gs.sb = localSeat(1);
    int computers = 0;
    for (int i = 1; i <= seatCount; ++i) {
        const int e = localSeat(i);
        TNetzSeat& slot = n.seats[i];
        switch (slot.state) {
        case SeatClient:
        case SeatHost:
            cg.spibild[e].computer = i == n.ownSeat ? scLocalHuman : scRemoteHuman;
            gs.seats[e].status = ssPlaying;
            break;
        case SeatFree:
        case SeatClosed:
            cg.spibild[e].computer = scComputer;
            gs.seats[e].status = ssEmpty;
            break;
        case SeatComputer:
            // Numbered in net seat order, so equal seat states give the same computer names on
            // each machine.
            slot.name = "Computer " + std::to_string(++computers);
            slot.level = netRules.seats[i - 1].level;
            gs.stufe[e].level = slot.level;
            cg.spibild[e].computer = scComputer;
            gs.seats[e].status = ssPlaying;
            break;
        case SeatDisconnected:
            break;
        }
    }
    // Runs after the switch so that the computer names given there are copied too.
    for (int i = 1; i <= seatCount; ++i) gs.spielername[localSeat(i)] = n.seats[i].name;
    applySeatVoices(n);
    envparam.deckKind = 1; // the one card sheet, as the table loader chooses it
}

// Without a built dialog or its list the voice is 4.
void setOwnVoice() {
    const bool female =
        setupBuilt() && netSetup.geschlecht != 0 && uiServices.readTopIndex(netSetup.dialog, netSetup.geschlecht) == 1;
    gs.stimme[1] = female ? 1 : 4;
    if (netz && netz->ownSeat >= 1 && netz->ownSeat <= 8) netz->seats[netz->ownSeat].voice = gs.stimme[1];
}

void applySeatVoices(const TNetz& n) {
    // A voice of 0 means none was received, and the local seat keeps the one it has.
    for (int s = 1; s <= seatCount; ++s)
        if (s != n.ownSeat && isHumanState(n.seats[s].state) && n.seats[s].voice != 0)
            gs.stimme[localSeat(s)] = n.seats[s].voice;
}

int networkSeatLevel(int local) {
    const TNetzSeat* slot = slotOfLocalSeat(local);
    // An unknown seat or a level outside 1 to 3 falls back to 2.
    return slot && slot->level >= 1 && slot->level <= 3 ? slot->level : 2;
}

void startNetGame(TNetz& n) {
    n.play.countdownOn = false;
    if (netUi.lobbyNotify) netUi.lobbyNotify(kLobbyGameStarts);
    if (appServices.loadenv) appServices.loadenv(false, false);
    // Comes after loadenv so that the table's rules have the last word over loaded settings.
    applyNetSetup(n);
    if (netUi.invisibleDialog && netSetup.dialog) netUi.invisibleDialog(netSetup.dialog);
    TNetzPlay& p = n.play;
    p.spectator = p.gameEndShown = p.autoContinue = false;
    p.ownSync = p.syncComplete = 0;
    p.savedListPosition = -1;
    // Leave places, pending flags and sync values of an earlier game would otherwise count in this
    // one.
    for (int s = 1; s <= 8; ++s) p.seats[s] = TPlaySeat{};
    ClearTurnLimits(n);
    resetSyncMarks(n);
    spielstatus = 1;
    n.SendGameStart(0);
    cg.NewGame(kPokerKind, 0);
}

void netResultBoxClick(TNetz& n) {
    uiServices.setDialogVisible(meldungdi, false);
    // Decided before the timer line below: a bust player becomes a spectator and gets no time
    // limit for going on.
    if (pk_isBust(1)) n.play.spectator = true;
    n.play.ownSync = 4;
    sendSync(n, false);
    if (!n.play.spectator) StartTurnTimer(n, 0);
    cg.ShowStandings(1);
    uiServices.callDialog(spielstanddi);
}

void continueNetHand(TNetz& n) {
    netContinueFlag = 1;
    // Lost seats keep their mark; the other labels are emptied before updateSyncMarks draws them
    // anew.
    for (int p = 1; p <= seatCount; ++p)
        if (!isDisconnectedSeat(p, false)) uiServices.setCaption(ipanel.dialog, ipanel.statusLabels[p], "");
    updateSyncMarks(n);
    uiServices.setDialogVisible(spielstanddi, false);
    n.play.turnTimerOn = false;
    // The digest is taken before the sync is sent, so the report goes out with the state this
    // machine holds now.
    n.play.ownDigest = buildStateDigest();
    n.play.ownSync = 1;
    // Told at once rather than at the wait's next resend: the table goes on a cycle sooner. The
    // leader checks after its own send too, so that when it is the last to go on it deals at once.
    sendSync(n, false);
    updateSyncMarks(n);
}
