#include "engine/texts/table_captions.h"

#include "engine/cards/piles.h"
#include "engine/rules/hand_eval.h"
#include "engine/rules/hand_names.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/action_words.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "engine/tournament/poker_simulator.h"

#include <string>

namespace {

constexpr int kPotCaption = 1; // elements of the poker panel
constexpr int kStakeCaption = 2;
constexpr int kTournamentPanelLeaders = 1; // elements of the tournament panel
constexpr int kTournamentPanelField = 2;
const std::string kAbsentMark(1, '\x84'); // a human's seat that is connected but not seated

int chipsOf(int seat) { return chipServices.placeChipValue(seat); }

bool noAnnouncement(const TPokerSeat& s) { return s.ansage.empty() || s.ansage == "leer"; }

// The amount of the last bet or raise follows its word once the seat has chips in the pot.
std::string withAmount(const TPokerSeat& s, std::string text) {
    if (s.impot != 0) text += formatMoney(s.betrag);
    return text;
}

// At the showdown: the hand of a seat whose cards are shown (the human's always), unless the
// seat lost and is out.
std::string showdownText(int seat) {
    std::string text;
    if (pk_isFaceUp(seat) || seat == 1) {
        TCardList cards{};
        pk_playerCards(seat, cards);
        THandEval eval;
        evaluateHand(cards, false, eval);
        text = handName(eval);
    }
    if (chipsOf(seat) < gs.bigblind && !gs.seats[seat].gewinner) text = frag("f_ausgeschieden2");
    return text;
}

// The label of a seat in the hand; it may advance the seat's display code.
std::string seatLabelText(int seat) {
    TPokerSeat& s = gs.seats[seat];
    if (s.status != ssPlaying && s.status != ssFolded) return {};
    if (pk_countPlaying() == 1 && pk_isPlaying(seat)) {
        s.anzeige = sdLastInHand;
        return frag("f_gewinnt2");
    }
    switch (s.anzeige) {
    case sdBlindPaid:
        if (chipsOf(seat) == 0) s.anzeige = sdAllIn; // the blind took all its chips: all-in from the next refresh
        return {};
    case sdCalled:
        return actionText(awCalled);
    case sdAllIn:
        return actionText(awAllIn);
    case sdChecked:
        return actionText(awChecked);
    case sdRaised:
        return withAmount(s, actionText(awRaised) + " ");
    case sdBet:
        return withAmount(s, actionText(awBet) + " ");
    case sdFolded:
        return noAnnouncement(s) ? std::string() : actionText(awFolded);
    case sdCompared:
        return showdownText(seat);
    default:
        return {};
    }
}

void showLabel(int seat, const std::string& text) {
    const int label = ipanel.statusLabels[seat];
    if (!text.empty()) uiServices.setCaption(ipanel.dialog, label, text);
    uiServices.setVisible(ipanel.dialog, label, !text.empty());
}

// A lost player's label keeps what its loss wrote there (the lost mark, or nothing when the
// player was out already) for the rest of the game.
bool lostSeat(int seat) { return pk_isNetworkGame() && netServices.isDisconnectedSeat(seat, false); }

void refreshSeatLabel(int seat) {
    if (lostSeat(seat)) return;
    TPokerSeat& s = gs.seats[seat];
    std::string text = seatLabelText(seat);
    netServices.seatStatusMark(text, seat);
    s.vorigertext = s.statustext.view();
    s.statustext = text;
    if (gs.blasen.state[seat] == kBubbleShowing) return; // the speech bubble stands in its place
    if (pk_isNetworkGame() && text.empty() && !pk_isSeated(seat) && netServices.isHumanSeat(seat)) text = kAbsentMark;
    showLabel(seat, text);
}

void refreshNetworkMarks() {
    if (!pk_isNetworkGame()) return;
    for (int seat = 1; seat <= 8; ++seat) {
        if (lostSeat(seat)) continue;
        std::string mark;
        netServices.seatStatusMark(mark, seat);
        uiServices.setCaption(ipanel.dialog, ipanel.statusLabels[seat], mark);
        if (!mark.empty()) uiServices.setVisible(ipanel.dialog, ipanel.statusLabels[seat], true);
    }
}

// The seat panel with every status label hidden until its text is known.
void prepareSeatPanel() {
    const int d = ipanel.dialog;
    uiServices.setDialogVisible(d, true);
    for (int seat = 1; seat <= 8; ++seat) {
        if (!lostSeat(seat)) uiServices.setVisible(d, ipanel.statusLabels[seat], false);
        uiServices.setEnabled(d, ipanel.statusLabels[seat], true);
    }
    for (int part : ipanel.optionalParts) uiServices.setVisible(d, part, false);
    for (int marker : ipanel.turnMarkers) uiServices.setTexture(d, marker, ipanel.turnMarkerTexture);
}

} // namespace

void pk_updateCaptions(int mode) {
    if (mode == kCaptionsNetworkMarks) return refreshNetworkMarks();
    prepareSeatPanel();
    uiServices.setCaption(pokerpaneldi, kPotCaption, "Pot: " + formatMoney(gs.pot));
    uiServices.setCaption(pokerpaneldi, kStakeCaption, "Einsatz: " + formatMoney(gs.einsatz));
    for (int seat = 1; seat <= seatCount; ++seat) refreshSeatLabel(seat);
    pk_tournamentCaptions();
    if (!pk_isNetworkGame()) uiServices.setVisible(ipanel.dialog, ipanel.networkPart, false);
}

void pk_tournamentCaptions() {
    if (!pk_isTournament()) return;
    // The field's size at the top, the first five places below it.
    uiServices.setCaption(pokerpanel2di, kTournamentPanelField, poksim.StatusText(1));
    uiServices.setCaption(pokerpanel2di, kTournamentPanelLeaders, poksim.StatusText(2));
    const bool covered = uiServices.isDialogVisible(spielstanddi) || uiServices.isDialogVisible(hilfedi) ||
                         uiServices.isDialogVisible(spielmenuedi) || uiServices.messageBoxVisible();
    uiServices.setDialogVisible(pokerpanel2di, !covered);
}
