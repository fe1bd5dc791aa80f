// The decision buttons of the seat to act: the decision record (captions, codes and flags;
// the computer players answer with these codes) and the in-game dialog that shows them to the
// local human.
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/net_services.h"
#include "engine/services/scene_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/action_words.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/ingame_dialog.h"
#include "engine/texts/money_text.h"
#include "talmu/texture_cells.h"

namespace {

struct TButton {
    std::string caption;
    std::int16_t code = 0;
};

// knopfanz ends as the number of leading non-empty captions, at least 1.
void setButtons(TGameState& s, const plat::CArray<TButton, 1, 8>& buttons) {
    s.knopfanz = 8;
    for (int k = 8; k >= 2; --k)
        if (buttons[k].caption.empty()) s.knopfanz = k - 1;
    for (int k = 1; k <= 8; ++k) {
        s.knopftext[k] = buttons[k].caption;
        s.knopfcode[k] = buttons[k].code;
    }
    s.infotext = "";
    s.aktionsleiste = 1;
}

// The picture of a poker button by the action its code stands for: a cell of the framework's
// element atlas.
int actionPicture(std::int16_t code) {
    switch (code) {
    case paFold:
        return kFoldCell;
    case paCheck:
        return kCheckIcon;
    case paCall:
        return kCallCell;
    case paRaise:
        return kRaiseCell;
    default:
        return kAllInCell;
    }
}
constexpr int kGermanDialogWidth = 548;
constexpr int kEnglishDialogWidth = 480;
constexpr int kDialogHeight = 53;
constexpr int kUnplacedElementY = 10; // elements of the bar created without a place
constexpr int kDialogY = 546;
constexpr float kButtonTextScale = 1.5f;

void showPokerButtons() {
    const TPokerSeat& seat = gs.seats[gs.akspi];
    const plat::CArray<std::string, 1, 4> hints{
        {actionText(awFoldButton), actionText(awCallButton), actionText(awBetButton), actionText(awAllInButton)}};
    const plat::CArray<bool, 1, 4> enabled{{true, seat.kannmitgehen != 0, seat.kannerhoehen != 0, seat.kannallin != 0}};
    for (int k = 1; k <= 4; ++k) {
        const int e = pokerButtons[k];
        uiServices.setVisible(ingamedi, e, true);
        uiServices.setSpecial(ingamedi, e, actionPicture(gs.knopfcode[k]));
        uiServices.setHint(ingamedi, e, hints[k]);
        uiServices.setEnabled(ingamedi, e, enabled[k]);
        uiServices.setCaption(ingamedi, e, gs.knopftext[k].str());
        uiServices.setScale(ingamedi, e, kButtonTextScale);
    }
}

void showSingleButton() {
    uiServices.setVisible(ingamedi, ingameSingleButton, true);
    uiServices.setCaption(ingamedi, ingameSingleButton, gs.knopftext[1].str());
    uiServices.setScale(ingamedi, ingameSingleButton, kButtonTextScale);
}

void hideDialogElements() {
    uiServices.setVisible(ingamedi, ingameSingleButton, false);
    for (int e : pokerButtons) uiServices.setVisible(ingamedi, e, false);
    for (int e : raiseButtons) uiServices.setVisible(ingamedi, e, false);
    uiServices.setVisible(ingamedi, ingameInfoText, false);
}

// The local human's buttons: the group of the button count, the raise-adjust buttons of a
// betting decision and the info text; then the dialog opens unless noShow.
void showButtons(std::uint8_t noShow) {
    hideDialogElements();
    if (gs.hilfekapitel == kBettingDecision) sceneServices.updateRaiseButtons();
    if (gs.knopfanz == 4) showPokerButtons();
    if (gs.knopfanz == 1) showSingleButton();
    if (!gs.infotext.empty()) {
        uiServices.setCaption(ingamedi, ingameInfoText, gs.infotext.str());
        uiServices.setVisible(ingamedi, ingameInfoText, true);
        uiServices.setEnabled(ingamedi, ingameInfoText, true);
    }
    if (noShow) return;
    uiServices.showDialog(ingamedi);
    // An open chat keeps its line taking the keys, and hidden it gives them back to the buttons.
    if (pk_isNetworkGame() && uiServices.isDialogVisible(chatpaneldi)) {
        netServices.openChatInput();
        uiServices.setDialogCaller(chatpaneldi, ingamedi);
    }
}

} // namespace

void TCG::BuildDecisionButtons(std::int32_t kind) {
    gs.entscheidungoffen = 1;
    gs.kartenwahl = 1;
    gs.decisionFlag3 = 0;
    gs.aktionsleiste = 0;
    gs.cardChoiceMode = 11;
    gs.cardChoiceMode2 = 0;
    gs.layoutFlag = 0;
    if (kind != kBettingDecision) return;
    gs.entscheidungoffen = 0;
    gs.kartenwahl = 0;
    const std::int32_t toCall = gs.einsatz - gs.seats[gs.akspi].impot;
    plat::CArray<TButton, 1, 8> buttons{};
    buttons[1] = {"!", paFold};
    buttons[2] = toCall == 0 ? TButton{"!", paCheck} : TButton{"!" + formatMoney(toCall), paCall};
    buttons[3] = {"!" + formatMoney(gs.letzteerhoehung), paRaise};
    buttons[4] = {"!", paAllIn};
    setButtons(gs, buttons);
    gs.hilfekapitel = kBettingDecision;
}

void TCG::RefreshGameDialog(std::uint8_t noShow) {
    uiServices.placeDialog(ingamedi, -1, kDialogY, gs.deutsch ? kGermanDialogWidth : kEnglishDialogWidth,
                           kDialogHeight);
    uiServices.lowerUnplacedElements(ingamedi, kUnplacedElementY);
    const bool humanHere = spibild[gs.akspi].computer == scLocalHuman;
    if (uiServices.debugFlag(dsFastMode) || !humanHere || gs.tutorial) {
        // Nothing is shown; the hand must not see the previous code.
        gs.letzterakspi = gs.akspi;
        gs.res_ii = 0;
    } else {
        uiServices.setKeyElement(ipanel.labels[1]);
        aStatus = asEingabe;
        if (gs.aktionsleiste) showButtons(noShow);
    }
    updateGameButtons();
    LayoutGameDialog();
}
