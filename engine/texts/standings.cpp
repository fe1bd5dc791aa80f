// The standings table: five cells per row (mark, place, name, the hand's result or the stakes,
// the chips), seats ranked by their chips; equal chips share a place and a seat that went out
// keeps the place it was given then.
#include "engine/texts/standings.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "engine/texts/rules_dialog.h"
#include "engine/texts/table_captions.h"
#include "engine/tournament/poker_simulator.h"
#include "talmu/window_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr char kDisconnectedMark = static_cast<char>(141);
constexpr int kNoOneOut = 9;
constexpr int kCells = 5; // cells per row

int rounded(double v) { return static_cast<int>(std::nearbyint(v)); }

std::vector<int> rankedSeats() {
    std::vector<int> order;
    for (int p = 1; p <= seatCount; ++p) order.push_back(p);
    // Bubble passes over neighbours keep equal seats in seat order.
    for (int pass = 1; pass < seatCount; ++pass)
        for (std::size_t i = 1; i < order.size(); ++i)
            if (comparePlayersForRanking(order[i], order[i - 1])) std::swap(order[i], order[i - 1]);
    return order;
}

std::string points(std::int32_t value) {
    std::string text;
    cg.FormatPoints(value, text);
    return text;
}

struct TRow {
    int place;
    std::string cash; // the fifth cell
    bool cashShown;
};

TRow seatRow(int seat, int position, int place, int previousCash, bool networkSession) {
    const TPokerSeat& s = gs.seats[seat];
    if (pk_isTournament()) {
        place = poksim.PlaceOfPlayer(seat);
    } else {
        if (networkSession && netServices.isDisconnectedSeat(seat, true)) place = position;
        if (s.cash < previousCash) place = position;
        if (s.raushand >= 1 && s.platz > place) place = s.platz;
        if (networkSession && netServices.seatPlace(seat) > 0) place = netServices.seatPlace(seat);
    }
    if (pk_isSeated(seat) && s.cash >= gs.bigblind) return {place, "!" + formatMoney(s.cash), true};
    if (networkSession && netServices.isEmptySeat(seat)) return {place, "", false};
    if (networkSession && netServices.isDisconnectedSeat(seat, true) && s.raushand < 1)
        return {place, "!(" + formatMoney(s.cash) + ")", false};
    return {place, frag("f_ausgeschieden"), false};
}

std::string infoLine() {
    std::string line = frag("f_ssnach1") + std::to_string(gs.spielnr) +
                       (gs.spielnr == 1 ? frag("f_ssnach2") : frag("f_ssnach3")) + "\r";
    if (gs.blindintervall > 0 && gs.spielnr % gs.blindintervall == 0) {
        std::string blinds;
        pk_blindsText(gs.bigblind, blinds);
        line += frag("f_blindsup") + blinds + ".";
    }
    return line;
}

} // namespace

bool comparePlayersForRanking(int a, int b) {
    const bool aSeated = pk_isSeated(a);
    const bool bSeated = pk_isSeated(b);
    if (aSeated && bSeated) return gs.seats[b].cash < gs.seats[a].cash;
    if (aSeated != bSeated) return aSeated;
    return gs.seats[a].platz < gs.seats[b].platz;
}

void layoutTournamentResultDialog() {
    const double aspect = uiServices.aspect();
    const double f = 4.0 / (3.0 * aspect);
    const bool wide = uiServices.is169() || uiServices.is1610();
    const int missing = pk_isNetworkGame() ? 8 - netServices.countOccupiedSeats() : 8 - seatCount;
    const bool watching = pk_isNetworkSession() && pk_isBust(1);
    const int s = watching ? 96 : 24 * missing;
    // The dialog as laid out reaches past the window's right and bottom edges: it moves left to
    // end at the window frame, and its frame ends at the bottom edge, below the button.
    constexpr int kFrameBottom = 600;
    const int width = rounded(650 * f), y = 252 + s;
    const int x = std::min(rounded(292 * 3 * aspect / 4), kWindowFrameRight - width);
    uiServices.placeDialog(spielstanddi, x, y, width, std::min(398, kFrameBottom - y));
    const int listX = rounded(45 * f) + (wide ? 20 : 0);
    const int listWidth = rounded((wide ? 435 : 425) * f);
    // The title stands inside the dialog's top edge, the headline's two lines (the blinds going
    // up) below it and the list's header row below them: headline and list 8 units lower than
    // laid out, the list as much shorter.
    constexpr int kBelowTheTitle = 8;
    uiServices.placeBox(spielstanddi, i_sd_stand, listX, 83 + kBelowTheTitle, listWidth, 210 - s - kBelowTheTitle);
    uiServices.setListShape(spielstanddi, i_sd_stand, kCells, watching ? 4 : 20);
    // The arrows stand at the list's right edge, the scroll thumb 2 units further right.
    for (int n = 1; n <= 3; ++n)
        uiServices.placeBox(spielstanddi, uiServices.childElement(spielstanddi, i_sd_stand, n),
                            listX + listWidth + (n == 3 ? 2 : 0), -1, -1, -1);
    uiServices.placeBox(spielstanddi, i_sd_info, -1, 12 + kBelowTheTitle, -1, -1);
    uiServices.placeBox(spielstanddi, kStandingsButton, rounded(180 * f), 303 - s, rounded(160 * f), -1);
    uiServices.setVisible(spielstanddi, i_sd_runde, false);
    for (int n = 1; n <= 3; ++n)
        uiServices.setVisible(spielstanddi, uiServices.childElement(spielstanddi, i_sd_runde, n), false);
}

void scrollStandingsToEnd() {
    const int top =
        uiServices.listLines(spielstanddi, i_sd_stand) - uiServices.listVisibleLines(spielstanddi, i_sd_stand);
    uiServices.setTopIndex(spielstanddi, i_sd_stand, top > 0 ? top : 0);
    // The clicks on the down arrow and the thumb place the thumb for the new position.
    for (int n = 2; n <= 3; ++n)
        uiServices.clickElement(spielstanddi, uiServices.childElement(spielstanddi, i_sd_stand, n));
}

void hideOtherBubbles() {
    for (int seat = 1; seat <= 8; ++seat) {
        const TSprechblase& bubble = gs.blasen.bubble[seat];
        if (seat == gs.akspi || gs.blasen.state[seat] != kBubbleShowing || bubble.dialog <= 0 || bubble.element <= 0)
            continue;
        uiServices.setVisible(bubble.dialog, bubble.element, false);
    }
    if (pk_isTournament()) pk_tournamentCaptions();
}

void TCG::ShowStandings(int mode) {
    uiServices.delStrings(spielstanddi, i_sd_stand, true);
    uiServices.delStrings(spielstanddi, i_sd_runde, true);
    layoutTournamentResultDialog();
    for (int p = 1; p <= seatCount; ++p) pk_takeCashFromChips(p);
    const std::vector<int> order = rankedSeats();
    const bool session = pk_isNetworkSession();
    const bool netOver = pk_isNetworkGame() && pk_countSeated(false) <= 1;
    auto cell = [](const std::string& text) { uiServices.addString(spielstanddi, i_sd_stand, text); };

    cell("!");
    cell("!" + frag("f_platz"));
    cell("Name");
    cell(mode == 1 ? "!" + frag("f_spiel") : netOver ? std::string("!") : "!" + frag("f_impot"));
    cell("!Cash");

    int place = 1;
    int previousCash = 0;
    int skipped = 0;
    int firstOut = kNoOneOut;
    int humanPosition = 0;
    for (int i = 1; i <= static_cast<int>(order.size()); ++i) {
        const int seat = order[i - 1];
        if (seat == 1) humanPosition = i;
        const TRow row = seatRow(seat, i, place, i == 1 ? gs.seats[seat].cash : previousCash, session);
        place = row.place;
        previousCash = gs.seats[seat].cash;
        if (session && netServices.isEmptySeat(seat)) {
            ++skipped;
            continue;
        }
        if (place < 1) continue;
        std::string name;
        PlayerDisplayName(seat, true, name, "");
        const bool disconnected = session && netServices.isDisconnectedSeat(seat, true);
        cell(disconnected ? std::string("!") + kDisconnectedMark + " " : std::string("!"));
        cell("!" + std::to_string(place) + ".");
        cell(name);
        if (mode == 1)
            cell("!" + points(lastResult.net[seat]));
        else
            cell(netOver ? std::string("!") : "!" + points(gs.seats[seat].impot));
        cell(row.cash);
        if (!row.cashShown && firstOut == kNoOneOut && gs.seats[seat].raushand >= 1) firstOut = i - skipped;
    }
    for (int k = 0; k < kCells; ++k) cell("");
    uiServices.setHighlight(spielstanddi, i_sd_stand, std::to_string(humanPosition) + std::to_string(firstOut));
    uiServices.setCaption(spielstanddi, i_sd_info, infoLine());
    scrollStandingsToEnd();
    if (session && pk_isBust(1) && netServices.hasSavedListPosition()) {
        uiServices.setTopIndex(spielstanddi, i_sd_stand, 0);
        uiServices.setTopIndex(spielstanddi, uiServices.childElement(spielstanddi, i_sd_stand, 3), 0);
    }
    if (mode != 1 || !session) return;
    if (pk_countSeated(false) <= 1) {
        netServices.stopTurnTimer();
        uiServices.setCaption(spielstanddi, kStandingsButton, "Ende");
    } else if (!pk_isBust(1)) {
        uiServices.setCaption(spielstanddi, kStandingsButton, "Weiter");
    }
}
