#include "app/frame_step.h"

#include "app/glapp.h"
#include "engine/cards/card_flights.h"
#include "engine/cards/landed_cards.h"
#include "engine/game_object.h"
#include "engine/services/ui_services.h"
#include "scene/chip_world.h"

namespace {

constexpr int kDebugAutoplay = 15;
constexpr int kRoundsPerFrameInAutoplay = 100;

} // namespace

void gameFrameStep(Tglapp& form, bool nested) {
    handBackLandedCards();
    const bool autoplay = form.appoptions.debug(dfFastAutoplay) || form.appoptions.debug(kDebugAutoplay);
    const bool stepping = !nested && spielstatus != 0;
    for (int round = 0; round < (autoplay ? kRoundsPerFrameInAutoplay : 1); ++round) {
        if (stepping) cg.GameTick();
        if (autoplay) moveStep();
    }
    if (!form.info.freeze) moveStep();
    // Landed chips are put in order whether or not the table is drawn.
    compactChipStacks();
    // In autoplay a computer player plays the local seat.
    if (spielstatus != 0) cg.spibild[1].computer = form.appoptions.debug(kDebugAutoplay) ? 1 : 0;
}
