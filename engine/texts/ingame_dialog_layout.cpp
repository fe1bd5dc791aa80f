// Geometry of the in-game dialog: the poker buttons' widths and places by the poker terms, the
// dialog stacked above the bottom edge by the screen's aspect class, and the seat labels.
#include "engine/cards/pile_layout.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/app_services.h"
#include "engine/services/player_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/ingame_dialog.h"
#include "talmu/window_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TButtonPlace {
    int x, width;
};

// The four poker buttons with German and with English poker terms.
constexpr plat::CArray<TButtonPlace, 1, 4> kGermanPlaces{{{20, 80}, {110, 140}, {260, 130}, {438, 100}}};
constexpr plat::CArray<TButtonPlace, 1, 4> kEnglishPlaces{{{20, 80}, {110, 110}, {230, 110}, {390, 80}}};

constexpr int kRowHeight = 46;
constexpr int kButtonHeight = 45;
constexpr int kDialogBottom = 580;
constexpr int kCaptionCharWidth = 13;
constexpr int kTournamentPanelWidth = 225; // on 4:3: the leaders' lines of shortened names and their cash

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

bool wideScreen() { return uiServices.is169() || uiServices.is1610(); }

// 1.0 on 4:3, 0.75 on 16:9, 0.8333 on 16:10 (16:10 wins when both are set).
double aspectFactor() {
    if (uiServices.is1610()) return 0.8333;
    if (uiServices.is169()) return 0.75;
    return 1.0;
}

int pokerButtonIndex(int element) {
    for (int k = 1; k <= 4; ++k)
        if (pokerButtons[k] == element) return k;
    return 0;
}

// The visible action buttons of the dialog in element id order.
std::vector<int> visibleButtons() {
    std::vector<int> ids{ingameSingleButton};
    for (int e : pokerButtons) ids.push_back(e);
    std::sort(ids.begin(), ids.end());
    std::vector<int> shown;
    for (int e : ids)
        if (e > 0 && uiServices.isVisible(ingamedi, e)) shown.push_back(e);
    return shown;
}

// The caption widens the call and the raise button.
int buttonWidth(int k, double f) {
    int width = roundHalfEven(kButtonHeight * f);
    if (k == 2 || k == 3) {
        const int length = static_cast<int>(gs.knopftext[k].size());
        const int extra = length > 2 ? kCaptionCharWidth * length : 0;
        width = roundHalfEven((0.8 * f + 0.2) * (width + extra + 5));
    }
    return width;
}

} // namespace

void TCG::LayoutGameDialog() {
    const double f = aspectFactor();
    const bool wide = wideScreen();
    const bool splitLimit = gs.splitlimit && !gs.potlimit;
    const std::vector<int> buttons = visibleButtons();
    int row = 0;
    for (int e : buttons) {
        const int k = pokerButtonIndex(e);
        int x = 0;
        int y = kRowHeight * row;
        if (k == 1) y = 44;
        if (k == 2 || k == 3) x = roundHalfEven(kRowHeight * f);
        if (k == 4 && splitLimit) y = 92;
        uiServices.placeBox(ingamedi, e, x, y, buttonWidth(k, f), kButtonHeight);
        ++row;
    }
    const int dialogY = kDialogBottom - kRowHeight * static_cast<int>(buttons.size());
    uiServices.placeDialog(ingamedi, wide ? 410 : 380, dialogY, 0, -1);
    const int topX = uiServices.is1610() ? 48 : uiServices.is169() ? 75 : 15;
    uiServices.placeDialog(toppanel2di, topX, -1, -1, -1);
    // The tournament panel holds the field's line and the five leaders: it ends at the window
    // frame (its laid-out 305 reached past the window and over the resize button), left of it
    // where that narrowing would cut its lines.
    const int tournamentWidth = roundHalfEven(kTournamentPanelWidth * f);
    uiServices.placeDialog(pokerpanel2di, std::min(wide ? 611 : 579, kWindowFrameRight - tournamentWidth), -1,
                           tournamentWidth, -1);
    uiServices.placeDialog(creditsdi, wide ? 540 : 480, -1, -1, -1);
}

void placePokerButtons() {
    const auto& places = gs.deutsch ? kGermanPlaces : kEnglishPlaces;
    for (int k = 1; k <= 4; ++k) uiServices.placeElement(ingamedi, pokerButtons[k], places[k].x, places[k].width);
}

void TCG::SetupTableForGame(std::uint8_t loadHelp) {
    roundCommentFlags[0] = 0;
    roundCommentFlags[1] = 0;
    if (loadHelp) appServices.loadHelpTopic("pokeri");
    placePokerButtons();
    appServices.qjladen();
    if (pk_isTournament()) uiServices.setDialogVisible(pokerpanel2di, true);
}

void TCG::RelayoutHands() {
    SetupTableForGame(1);
    initTableLayout(false);
    // Only the hands shown at the showdown take its pose; the others keep the table layout's.
    for (int p = 1; p <= seatCount; ++p) {
        if (!showSeatCards(p)) continue;
        TPilePose pose{};
        getSeatHandPose(p, pose);
        spi[p].layoutPose = pose;
        spi[p].currentPose = pose;
    }
    appServices.setksize();
}

void updateGameButtons() {
    for (int p = 1; p <= seatCount; ++p)
        uiServices.setVisible(ipanel.dialog, ipanel.labels[p], gs.seats[p].anzeige != sdFolded);
}
