// The result of a hand: it is recorded (hand counter, per-hand results, accounts, placings and
// points), the standings are filled, the result box is shown and play goes on. A result shown
// again after loading a game is shown only: nothing is recorded a second time.
#include "engine/game_object.h"
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/standings.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"

namespace {

constexpr int kLastHandColumn = 200;
constexpr int kTournamentBoxLayout = 101;
constexpr int kPlainBoxLayout = 100;
constexpr const char* kHistogramFile = "data\\sim.txt";

void recordHand(const TGameResult& result) {
    const std::int32_t n = ++gs.spielnr;
    const int column = n > kLastHandColumn ? kLastHandColumn : n;
    for (int p = 1; p <= seatCount; ++p) {
        gs.handergebnis[p][column] = result.net[p];
        gs.konto[p] += result.net[p];
    }
    gs.spieltexte[column] = result.text;
}

// Places, points and placing texts of every seat; the field is the seats, the occupied network
// seats or the whole tournament. A seat that went out keeps its place at the table until the
// next hand starts, so the result box and the showdown labels still show it.
void recordPlacings(bool fast) {
    pk_recordEliminations(true);
    const bool session = pk_isNetworkSession();
    if (!session && !fast) gs.seats[1].platz = pk_countSolventAtNextBlind();
    if (session && gs.seats[1].platz == 0) gs.seats[1].platz = 1;
    const std::int32_t d = pk_effectiveDifficulty();
    for (int p = 1; p <= seatCount; ++p) {
        std::int32_t place = gs.seats[p].platz;
        std::int32_t field = seatCount;
        std::int32_t textField = seatCount;
        if (session) {
            textField = netServices.countOccupiedSeats();
        } else if (pk_isTournament()) {
            place = poksim.FinalPlace(p);
            field = textField = (poksim.lasttable + 1) * seatCount;
        }
        gs.punkte[p] = pk_tournamentPoints(place, field, d);
        std::string text;
        pk_placingText(place, textField, d, text);
        gs.spieltexte[p] = text;
    }
}

void hidePanelsForTheBox() {
    uiServices.setDialogVisible(helppaneldi, false);
    uiServices.setDialogVisible(tutorialpaneldi, false);
    hideOtherBubbles();
}

// Autoplay goes on by itself: a new game after the last hand while the series runs, else the
// next hand. A finished series folds the counted chip changes of the fast mode into sim.txt,
// shows its score and starts the next series with a new game.
void continueAutoplay(TCG& cg, bool gameOver, bool fast) {
    pk_addDebugTrail("");
    uiServices.setDialogVisible(spielstanddi, false);
    spielstatus = 1;
    if (gameOver && !pokc.LimitReached()) {
        pokc.NextMatch();
    } else {
        if (pokc.LimitReached()) {
            if (fast) {
                poksim.NormaliseHistogram();
                poksim.LoadFile(kHistogramFile);
                poksim.StoreHistogram();
                poksim.SaveFile(kHistogramFile);
            }
            pokc.ShowResult();
            pokc.Init();
        }
        pokc.NextRound();
    }
    cg.NewGame(kPokerKind, gameOver ? 0 : 1);
    if (gameOver) gs.bigblind = gs.grundblind;
}

// The result box waits modelessly while the chat panel is open in a network session, unless
// the human who went out reads the standings from there; the chat then belongs to the box.
bool resultBoxModeless() {
    bool modeless = pk_isNetworkSession() && uiServices.isDialogVisible(chatpaneldi);
    if (uiServices.isDialogVisible(spielstanddi) && pk_isBust(1) &&
        uiServices.dialogCaller(chatpaneldi) == spielstanddi)
        modeless = false;
    if (modeless) uiServices.setDialogCaller(chatpaneldi, meldungdi);
    return modeless;
}

// A network game shows the small result box without waiting (or goes on by itself for a
// player who only watches); the next hand starts at once while a human seat is alive.
void continueNetworkGame(bool gameOver, const std::string& potText) {
    if (pk_isNetworkGame() && !gameOver && !netServices.turnTimerRunning()) netServices.startTurnTimer(0);
    netServices.setSyncState(3);
    netServices.sendSync(false);
    if (netServices.autoContinue()) {
        uiServices.callHook(meldungdi, kResultBoxButton);
    } else {
        uiServices.setCaption(meldungdi, kResultBoxButton, frag("f_weiter2"));
        uiServices.customMsgbox(meldungdi, i_me_text, potText);
        if (uiServices.isDialogVisible(chatpaneldi)) uiServices.setKeyDialog(chatpaneldi);
    }
    if (netServices.anyLiveHumanSeat()) {
        spielstatus = 1;
        cg.NewGame(kPokerKind, 1);
    }
}

} // namespace

void TCG::ShowResult(const TGameResult& result, bool reshow) {
    gs.phase = kPhaseHandOver;
    const bool fast = uiServices.debugFlag(dsFastMode);
    if (!reshow) {
        recordHand(result);
        recordPlacings(fast);
    }
    std::string potText;
    if (!fast) pk_potText(potText);
    const bool gameOver = reshow ? pk_gameOver() : pk_nextBlindLevel();
    const std::string button = gameOver ? frag("f_ende") : frag(fast ? "f_weiter2" : "f_weiter");
    if (fast) {
        scrollStandingsToEnd();
        std::string summary;
        pk_summaryText(summary);
        uiServices.setCaption(spielstanddi, i_sd_info, summary);
    } else {
        ShowStandings(1);
    }
    uiServices.setCaption(spielstanddi, kStandingsButton, button);

    if (fast || uiServices.debugFlag(dsAutoplayNoBox)) {
        continueAutoplay(*this, gameOver, fast);
        return;
    }
    hidePanelsForTheBox();
    const bool modeless = resultBoxModeless();
    if (pk_isNetworkSession()) {
        continueNetworkGame(gameOver, potText);
        return;
    }
    if (!reshow && !gs.tutorial) {
        if (pk_isTournament()) uiServices.setDialogVisible(pokerpanel2di, false);
        uiServices.msgbox(potText, frag("f_spielergebnis"), 1, frag("f_weiter"),
                          pk_isTournament() ? kTournamentBoxLayout : kPlainBoxLayout, modeless);
        uiServices.skipFrame();
    }
    if (spielstatus != 0 || reshow) uiServices.callDialog(spielstanddi);
}
