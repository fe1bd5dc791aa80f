// In Split Limit the raises are fixed: the arrows stay hidden and disabled.
#include "scene/raise_arrows.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "scene/hud_elements.h"
#include "scene/scene_form.h"

void updateRaiseButtons() {
    const bool shown = !gs.splitlimit;
    bool up = false, down = false;
    if (gs.akspi >= 1 && gs.akspi <= 8) {
        const TPokerSeat& seat = gs.seats[gs.akspi];
        const std::int32_t cash = pk_takeCashFromChips(gs.akspi); // the chips at the seat are its money
        const std::int32_t toCall = gs.einsatz - seat.impot;
        up = shown && seat.kannerhoehen && toCall + gs.letzteerhoehung < cash && gs.letzteerhoehung < gs.maxeinsatz;
        down = shown && gs.letzteerhoehung > gs.minerhoehung;
    }
    for (int arrow = 1; arrow <= 4; ++arrow) {
        const int e = raiseButtons[arrow];
        if (!sceneapp || !hudElement(*sceneapp, ingamedi, e)) continue;
        sceneapp->SetVisible(ingamedi, e, shown ? 1 : 0);
        sceneapp->SetEnabled(ingamedi, e, (arrow % 2 == 1 ? up : down) ? 1 : 0);
    }
    cg.LayoutGameDialog();
}
