#include "app/frame_step.h"

#include "app/glapp.h"
#include "engine/cards/card_flights.h"
#include "engine/cards/landed_cards.h"
#include "engine/game_object.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/display.h"
#include "platform/window.h"
#include "scene/chip_world.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/menu_background.h"
#include "scene/picking.h"

namespace {

constexpr int kRoundsPerFrameInAutoplay = 100;

// Picking every n-th game frame by the frame rate.
int pickInterval(float fps) { return fps > 105 ? 4 : fps > 65 ? 3 : fps > 45 ? 2 : 1; }

// The card under the mouse, 0 none; also marks the chip stack under it.
int cardUnderMouse(Tglapp& form, plat::Point cursor) {
    if (spielstatus == 2 || form.appoptions.pickmode != 1) return 0;
    if (form.active == spielstanddi && form.DialogRecord(spielstanddi).visible) return 0;
    int card = pickCard(cursor.x - form.Left(), cursor.y - form.Top());
    if (!gs.entscheidungoffen) pickedTableSlot = 0;
    if (card >= 1 && card <= spi[1].anz && !cardsClickable()) card = 0;
    return card;
}

void pickStep(Tglapp& form) {
    if (cg.framenr % pickInterval(form.info.fps) != 0) return;
    const plat::Point cursor = plat::globalMousePosition();
    cg.mauszelle = cursor.x / 2 + cursor.y / 2 * 64;
    if (form.info.fps < 40 && cg.mauszelle == cg.pickzelle) return;
    cg.pickzelle = cg.mauszelle;
    pickedCard = cardUnderMouse(form, cursor);
}

int renderMode(const TTLMOptions& o) {
    if (o.mirror && o.shadows) return rmReflectionShadows;
    if (o.mirror) return rmReflection;
    return o.shadows ? rmShadows : rmPlain;
}

} // namespace

void gameFrameStep(Tglapp& form, bool nested) {
    handBackLandedCards();
    const bool autoplay = form.appoptions.debug(dsFastMode) || form.appoptions.debug(dsAutoplay);
    const bool stepping = !nested && spielstatus != 0;
    for (int round = 0; round < (autoplay ? kRoundsPerFrameInAutoplay : 1); ++round) {
        if (stepping) cg.GameTick();
        if (autoplay) moveStep();
    }
    if (!form.info.freeze) moveStep();
    // Landed chips are put in order whether or not the table is drawn.
    compactChipStacks();
    const bool drawing = plat::glContextReady();
    if (spielstatus == 0) {
        if (drawing) drawMenuBackground();
        return;
    }
    // In autoplay a computer player plays the local seat.
    cg.spibild[1].computer = form.appoptions.debug(dsAutoplay) ? 1 : 0;
    if (drawing) pickStep(form);
    ++cg.framenr;
    if (!drawing) return;
    if (form.appoptions.debug(dsFastMode))
        drawChips(6);
    else
        renderFrame(renderMode(form.appoptions), false);
}
