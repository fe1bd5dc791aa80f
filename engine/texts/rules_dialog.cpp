/*
 * Carries the poker rules both ways between list lines in the dialogs and values in gs. Reading
 * maps a line to its value through the tables below and then derives the blind and bet units from
 * the base blind; writing searches the same tables for the line. A tournament takes two steps:
 * pk_readTournamentSettings stores the choices in gs.turnierwahl, and pk_readRulesDialog later
 * turns them into rules. Display options are stored apart from the rules and can refresh the table
 * at once.
 */
#include "engine/texts/rules_dialog.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/ingame_dialog.h"
#include "engine/texts/money_text.h"
#include "engine/texts/table_captions.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/cp1252.h"

#include <algorithm>

namespace {

// List lines (1-based) to rule values; a line beyond the table takes the last value.
constexpr std::int32_t kStartCapitals[] = {100, 200, 500};
constexpr std::int32_t kBigBlinds[] = {2, 4, 10};
// A plain positive interval, not a flag: in practice no hand number reaches a multiple of it.
constexpr std::int32_t kNeverRises = 100000;
constexpr std::int32_t kBlindIntervals[] = {kNeverRises, 7, 10, 15, 20, 25, 30};
constexpr int kTournamentHands = 10;
constexpr int kFieldOf160 = 4;

template <std::size_t N>
std::int32_t valueOfLine(const std::int32_t (&values)[N], int line) {
    return line >= 1 && line <= static_cast<int>(N) ? values[line - 1] : values[N - 1];
}

// The line of a value; `other` for any value the list does not hold.
template <std::size_t N>
int lineOfValue(const std::int32_t (&values)[N], std::int32_t value, int other) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value) return static_cast<int>(i) + 1;
    return other;
}

int topIndex(int dialog, int element) { return uiServices.readTopIndex(dialog, element); }

// Writes both flags on each call, so no limit survives from an earlier game; a line that is
// neither of the two clears both.
void setLimit(int line) {
    gs.splitlimit = line == liSplitLimit;
    gs.potlimit = line == liPotLimit;
}

// Reads gs.turnierwahl and no dialog, so pk_readTournamentSettings must have run before.
void readTournamentRules() {
    const std::int32_t field = gs.turnierwahl[3];
    seatCount = field == 1 || field == 2 ? 6 : 8;
    cg.spieleranz = seatCount;
    gs.chipsatz = gs.turnierwahl[1];
    appServices.loadChips();
    // Field 4 starts with 75 chips at a big blind of 2, which is 37.5 big blinds; the others start
    // with 100 at 4, which is 25.
    gs.startkapital = field == kFieldOf160 ? 75 : 100;
    gs.grundblind = field == kFieldOf160 ? 2 : 4;
    setLimit(gs.turnierwahl[2]);
    gs.blindintervall = kTournamentHands;
}

void readSingleTableRules() {
    const TRulesDialogIds& r = rulesDialog;
    // A damaged dialog state never seats more than eight players or fewer than two.
    seatCount = std::clamp(topIndex(r.dialog, r.players) + 1, 2, 8);
    cg.spieleranz = seatCount;
    gs.chipsatz = topIndex(r.dialog, r.chipSet);
    appServices.loadChips();
    gs.startkapital = valueOfLine(kStartCapitals, topIndex(r.dialog, r.startCapital));
    gs.grundblind = valueOfLine(kBigBlinds, topIndex(r.dialog, r.bigBlind));
    setLimit(topIndex(r.dialog, r.limit));
    gs.blindintervall = valueOfLine(kBlindIntervals, topIndex(r.dialog, r.blindRise));
}

void fillList(int element, const std::string (&lines)[3]) {
    // Without this a refill for another chip set would add its lines to the old ones.
    uiServices.delStrings(rulesDialog.dialog, element, false);
    for (const std::string& line : lines) uiServices.addString(rulesDialog.dialog, element, line);
}

} // namespace

void pk_readRulesDialog() {
    if (pk_isNetworkGame()) return;
    gs.dealerwahl = 1;
    if (pk_isTournament())
        readTournamentRules();
    else
        readSingleTableRules();
    // Needs the grundblind that one of the two readers has just stored.
    gs.bigblind = gs.minerhoehung = gs.kleineinheit = gs.grosseeinheit = gs.grundblind;
    // With a big blind of 4, split limit keeps kleineinheit at 4 and raises grosseeinheit to 8.
    if (gs.splitlimit && !gs.potlimit) gs.grosseeinheit = 2 * gs.bigblind;
    gs.bankanimation = uiServices.isChecked(settingsDialog.dialog, settingsDialog.bankAnimation);
    // Runs last, so nothing here overwrites what the preset stores.
    if (gs.tutorial) appServices.tutPresetGame();
}

void pk_writeRulesDialog() {
    const TSettingsDialogIds& st = settingsDialog;
    // The check box shows the short form (2); the long form (3) leaves it clear.
    uiServices.setBoolean(st.dialog, st.shortNames, gs.handnamenmodus == 2);
    uiServices.setTopIndex(st.dialog, st.speed, gs.tempo);
    uiServices.setBoolean(st.dialog, st.englishTerms, !gs.deutsch);
    const TRulesDialogIds& r = rulesDialog;
    uiServices.setTopIndex(r.dialog, r.chipSet, gs.chipsatz);
    uiServices.setTopIndex(r.dialog, r.startCapital, lineOfValue(kStartCapitals, gs.startkapital, 3));
    uiServices.setTopIndex(r.dialog, r.bigBlind, lineOfValue(kBigBlinds, gs.grundblind, 3));
    // Pot limit wins if both flags are set, as it does for grosseeinheit in pk_readRulesDialog.
    const int limit = gs.potlimit ? liPotLimit : gs.splitlimit ? liSplitLimit : liNoLimit;
    uiServices.setTopIndex(r.dialog, r.limit, limit);
    uiServices.setTopIndex(r.dialog, r.blindRise, lineOfValue(kBlindIntervals, gs.blindintervall, 7));
}

void pk_fillRulesDialog() {
    // formatMoney reads gs.chipsatz, so the choice must be stored before the money lines are
    // built.
    gs.chipsatz = topIndex(rulesDialog.dialog, rulesDialog.chipSet);
    appServices.loadChips();
    fillList(rulesDialog.startCapital, {formatMoney(100), formatMoney(200), formatMoney(500)});
    std::string blinds[3];
    for (int i = 0; i < 3; ++i) pk_blindsText(kBigBlinds[i], blinds[i]);
    fillList(rulesDialog.bigBlind, blinds);
    appServices.qjladen();
    uiServices.setCaption(settingsDialog.dialog, settingsDialog.shortNames,
                          gs.deutsch ? plat::cp("Abkürzungen (z.B. K statt König)").str()
                                     : plat::cp("Abkürzungen (z.B. K statt King)").str());
}

void pk_applyDisplayOptions() {
    const TSettingsDialogIds& st = settingsDialog;
    gs.handnamenmodus = uiServices.isChecked(st.dialog, st.shortNames) ? 2 : 3;
    gs.displayOptionValues[0] = gs.displayOptionValues[1] = 2;
    if (!appServices.refreshflag()) gs.tempo = topIndex(st.dialog, st.speed);
    // Stands after the list is read, so the tutorial's value wins whatever the list shows.
    if (gs.tutorial) gs.tempo = 1;
    // Must precede the caption below, which is chosen by it.
    gs.deutsch = !uiServices.isChecked(st.dialog, st.englishTerms);
    uiServices.setCaption(st.dialog, st.shortNames, frag(gs.deutsch ? "f_kurz1" : "f_kurz2"));
    if (spielstatus == 1 || spielstatus == 2) {
        appServices.qjladen();
        pk_updateCaptions(0);
        cg.BuildDecisionButtons(kBettingDecision);
        cg.RefreshGameDialog(1);
        placePokerButtons();
    }
    cg.LayoutGameDialog();
}

// Only stores the choices; entries 1 to 3 become rules in readTournamentRules.
void pk_readTournamentSettings() {
    const TTournamentDialogIds& t = tournamentDialog;
    gs.turnierwahl[2] = topIndex(t.dialog, t.limit);
    gs.turnierwahl[3] = topIndex(t.dialog, t.fieldSize);
    gs.turnierwahl[1] = topIndex(t.dialog, t.chipSet);
    gs.turnierwahl[4] = topIndex(t.dialog, t.difficulty);
}

// The panel stays hidden only until pk_tournamentCaptions next decides its visibility.
void pk_hideTournamentDialog() {
    poksim.lasttable = 0;
    uiServices.setDialogVisible(pokerpanel2di, false);
}

// Replaces the text. The small blind is half by integer division, exact for the listed values: 10
// gives 5.
void pk_blindsText(std::int32_t bigBlind, std::string& text) {
    text = std::string(1, '\x8E') + "  " + formatMoney(bigBlind) + ",  " + std::string(1, '\x8F') + "  " +
           formatMoney(bigBlind / 2);
}
