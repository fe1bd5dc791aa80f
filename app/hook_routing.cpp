/*
 * Brings the hook's clicks and mouse presses to the code that answers them. beforeClick may
 * rewrite the clicked dialog and element, and routeClick then looks up the handler in one table.
 * The previous click's time, dialog and element are kept between calls to tell a double click on
 * the lobby list. Mouse presses go another way: what the pointer has picked on the table becomes a
 * decision for the game object, if it is waiting for input. A new screen aspect has the dialogs
 * laid out first and the chips placed last.
 */
#include "app/hook_routing.h"

#include "app/developer_panels.h"
#include "app/extras_clicks.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/ingame_clicks.h"
#include "app/ingame_menu.h"
#include "app/lobby_clicks.h"
#include "app/lobby_wiring.h"
#include "app/menu_clicks.h"
#include "app/menu_dialogs.h"
#include "app/net_clicks.h"
#include "app/net_poker_ui.h"
#include "app/net_setup.h"
#include "app/trace_panel.h"
#include "app/tutorial.h"
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/texts/dialog_ids.h"
#include "platform/rounding.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"
#include "scene/picking.h"

#include <vector>

namespace {

constexpr std::uint32_t kDoubleClickMs = 300;
constexpr int kLobbySelect = 1;

using TClickHandler = void (*)(Tglapp& form, int e);

// One row of the routing: the dialog and its handler; a row without a handler takes the click
// and does nothing with it (the save dialog: its only opener is never enabled in poker).
struct TRoute {
    // An address rather than a value: the table is built once, but the id is read at each click,
    // so an id assigned later is still found.
    const std::int32_t* dialog;
    TClickHandler handler;
    // Outside a network game such a row is passed over and the search goes on.
    bool onlyInNetworkGame = false;
};

// These four add the dialog's id, because each of the two handlers behind them serves a pair of
// dialogs.
void inGameBarClick(Tglapp& form, int e) { handleInGameClick(form, ingamedi, e); }
void standingsClick(Tglapp& form, int e) { handleInGameClick(form, spielstanddi, e); }
void singleGameMenuClick(Tglapp& form, int e) { seatMenusClick(form, einzelspieldi, e); }
void tournamentMenuClick(Tglapp& form, int e) { seatMenusClick(form, turniermenuedi, e); }

// In the order the hook tests them.
const std::vector<TRoute>& routes() {
    static const std::vector<TRoute> table = {
        {&helppaneldi, helpPanelClick},
        {&speicherndi, nullptr},
        {&ladendi, loadDialogClick},
        {&ingamedi, inGameBarClick},
        {&clusterpaneldi, clusterPanelClick},
        {&infopaneldi, infoPanelClick},
        {&firstpaneldi, firstPanelClick},
        {&spielstanddi, standingsClick},
        {&hilfedi, helpClick},
        {&meldungdi, netResultBoxButton, true},
        {&bestenlistedi, highscoresClick},
        {&creditsdi, creditsClick},
        {&neuesspieldi[7], rulesDialogClick},
        {&einstellungendi, settingsDialogClick},
        {&spielerdi, seatsDialogClick},
        {&optionendi, optionsMenuClick},
        {&spielmenuedi, gameMenuClick},
        {&turnierdi, tournamentDialogClick},
        {&netzmenuedi, netMenuClick},
        {&tutorialpaneldi, tutButtonClick},
        {&einleitendi, hostingClick},
        {&internetlobbydi, lobbyDialogClick},
        {&netzspieledi, lanGamesClick},
        {&teilnehmendi, joinDialogClick},
        {&chatpaneldi, chatPanelClick},
        {&netzlobbydi, setupDialogClick},
        {&spielstartendi, gameTypesClick},
        {&tutorialdi, lessonMenuClick},
        {&extrasdi, extrasMenuClick},
        {&startmenuedi, startMenuClick},
        {&tracepaneldi, tracePanelClick},
        {&einzelspieldi, singleGameMenuClick},
        {&turniermenuedi, tournamentMenuClick},
    };
    return table;
}

// The element of the click before, so that a double click is two clicks on the lobby's list: a
// click on the list just after one on a button (the welcome's OK, "Raum betreten") chose a line
// the player had not picked.
int lastClickDialog = 0, lastClickElement = 0;

bool isLobbyDoubleClick(Tglapp& form, int d, int e, std::uint32_t now) {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ms. Exactly 300 ms still counts as a double click.
    if (now - lastClickTick > kDoubleClickMs || d != internetlobbydi || d == 0 || e != i_il_liste || e == 0 ||
        lastClickDialog != d || lastClickElement != e || gs.internetspiel == 0)
        return false;
    int selected = 0;
    form.ReadSelIndex(d, e, selected);
    // An empty list or one without a selected line gives the double click nothing to act on.
    return form.ElementRecord(d, e).rows > 0 && selected > 0;
}

// The bank and every seat's chips stand anew at their places.
void reposeChips() {
    auto repose = [](int place) {
        tChipPlace& p = chipPlaces[place];
        // A seat's pile follows the pose the layout gave that seat; the bank keeps the one it has.
        // This comes before the poses below are computed.
        if (isSeatPlace(place)) p.pilePose = spi[place].layoutPose;
        chipPose(0, place, place, true, 0, false, p.pose);
        for (int t = 0; t < kChipTypeCount; ++t) chipPoseByType(1, t, place, true, 0, p.stacks[t].colPose[0]);
    };
    repose(kChipPlaceBank);
    for (int seat = 1; seat <= seatCount; ++seat) repose(seat);
}

} // namespace

void beforeClick(Tglapp& form, int& d, int& e) {
    // Both values are changed in the caller, so the routing that follows sees a click on the start
    // menu.
    if (d == firstpaneldi && e == 1 && spielstatus == 0) {
        d = startmenuedi;
        e = i_sm_beenden;
    }
    const std::uint32_t now = plat::ticks();
    // Must come before the three assignments below, which overwrite the previous click it is
    // compared with. The second click is remembered as well, so list clicks at 0, 200 and 400 ms
    // select twice.
    if (isLobbyDoubleClick(form, d, e, now)) lobbyListButtonClick(kLobbySelect);
    lastClickTick = now;
    lastClickDialog = d;
    lastClickElement = e;
}

void routeClick(Tglapp& form, int d, int e) {
    if (d == form.appoptions.di_fps) return;
    // The framework's own graphics dialog is not in the table; its settings are taken over and the
    // chips laid out again.
    if (d == form.appoptions.di_tlmgrafik) {
        form.TLMOptionFromDialog(false);
        layoutAllChips();
        return;
    }
    for (const TRoute& route : routes()) {
        // The first matching row ends the search, even one without a handler. Id 0 is refused, or
        // a click without a dialog would match a row whose id is still 0.
        if (*route.dialog != d || d == 0) continue;
        if (route.onlyInNetworkGame && !pk_isNetworkGame()) continue;
        if (route.handler) route.handler(form, e);
        return;
    }
}

void mouseDownHandling(Tglapp& form) {
    if (pickedTableSlot != 0 && aStatus == asEingabe) {
        cg.SubmitDecision(kDecisionTablePick, pickedTablePile, pickedTableSlot, 0);
        // Cleared so that a second press cannot submit the same pick again.
        pickedTablePile = 0;
        pickedTableSlot = 0;
    }
    // Runs at every press, whether or not the game waits for input.
    animhandler.ClickStack();
    // Poker never lets the player choose several cards, so a hand card is always played.
    if (pickedCard != 0 && aStatus == asEingabe) {
        form.InvsbDialog(buttonpaneldi);
        cg.SubmitDecision(kDecisionCardChoice, 0, pickedCard, 0);
        // Leaves the input state at once, so another press during the animation plays no second
        // card.
        aStatus = asAnimation;
    }
}

void relayoutGame(Tglapp& form) {
    if (form.DialogRecord(netzlobbydi).visible && pk_isNetworkGame()) refreshSeatDialog(form, false, false);
    cg.LayoutGameDialog();
    if (form.DialogRecord(spielstanddi).visible) cg.ShowStandings(0);
    // Both elements must exist, as the voice choice is placed by the right edge of the name field.
    if (i_el_geschlecht != 0 && i_el_name != 0) {
        // The correction depends on the screen shape. With a name field at 100 and 200 wide, the
        // voices start at 275 on 16:9, at 260 on 16:10 and at 235 otherwise.
        const int d = form.appoptions.is169 ? 15 : form.appoptions.is1610 ? 0 : -25;
        const TTLMElement& name = form.ElementRecord(einleitendi, i_el_name);
        TTLMElement& voices = form.ElementRecord(einleitendi, i_el_geschlecht);
        voices.x = plat::checkedNarrow<std::int16_t>(name.x + name.width + d - 40);
        // The first child is shifted by 35 at an aspect of 4/3; at 16/9 the result is 26.25,
        // rounded to 26. Without children nothing is moved.
        if (const int cell = voices.childcount >= 1 ? voices.children[0] : 0)
            form.ElementRecord(einleitendi, cell).x =
                plat::checkedNarrow<std::int16_t>(voices.x + plat::roundHalfEven(35 / form.appoptions.aspect * 4 / 3));
    }
    // While a hand is being set up the table is not laid out from here.
    if (gs.phase != kPhaseSetUpHand) initTableLayout(false);
    // Comes last because it reads the seats' layout poses.
    reposeChips();
}
