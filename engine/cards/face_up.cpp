// Which hole cards are drawn face up. Seat 1, the human, is always drawn face up by the scene.
#include "engine/cards/pile_layout.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/app_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"

namespace {

// After the showdown, the cards of an opponent who was in the hand to its end.
bool shownAfterShowdown(int seat, int seatsInHand) {
    return !uiServices.debugFlag(dsOpenPiles) && seatsInHand >= 2 && seat != 1 && gs.seats[seat].imspiel == ssPlaying &&
           gs.schritt > 8;
}

bool tutorialShowsAll() { return gs.tutorial && appServices.tutorialShowsAllCards(); }

} // namespace

// The tournament's rule while the other tables play during a hand.
bool pk_showCardsRule(int seat) {
    if (tutorialShowsAll()) return true;
    if (pk_isNetworkGame() && (uiServices.isDialogVisible(spielstanddi) || netContinueFlag)) return false;
    return shownAfterShowdown(seat, pk_countInHand());
}

bool pk_isFaceUp(int seat) {
    if (seat > 8) return false;
    if (pk_isTournament() && gs.simFlag) return pk_showCardsRule(seat);
    return tutorialShowsAll() || shownAfterShowdown(seat, pk_countPlaying());
}

bool showSeatCards(int seat) { return renderPassKind != 2 && pk_isFaceUp(seat); }
