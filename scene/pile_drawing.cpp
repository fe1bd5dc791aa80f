#include "scene/pile_drawing.h"

#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "scene/card_silhouette.h"
#include "scene/card_surfaces.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/picking.h"
#include "scene/scene_form.h"
#include "scene/scene_options.h"
#include "scene/seat_hit_tests.h"

#include <cmath>

namespace {

constexpr int kTablePileOrder[] = {16, 15, 13, 12, 11}; // pile 14 is never drawn

std::int32_t faceTexture(const TCardEntry& card) {
    if (card.suit < 1 || card.suit > 4 || card.rank < 1 || card.rank > 32) return 0;
    return cardtex[card.suit][card.rank];
}

// What the surface choice needs to know of a slot, the pass and the settings.
TSurfaceQuery queryOf(const TSpieler& pile, int slot, int sweep) {
    const TCardSlot& s = pile.slots[slot];
    TSurfaceQuery q;
    q.pile = pile.nr;
    q.slot = slot;
    q.anz = pile.anz;
    q.rank = s.card.rank;
    q.flying = s.flight.flying != 0;
    q.flightState = s.flight.state;
    q.toPile = s.flight.toPile;
    q.fromPile = s.flight.fromPile;
    q.nextFlying = slot < kPileSlots && pile.slots[slot + 1].flight.flying != 0;
    q.topCardFree = isTopCardFree(pile.nr, slot);
    q.highlight = seatHighlight(pile.nr, slot) > 0;
    q.sliding = pile.slide.sliding != 0;
    q.pass = renderPassKind;
    q.sweep = sweep;
    q.reducedEffects = sceneOptions().reducedEffects();
    q.highDetail = cardDetailSwitch != 0;
    q.netContinue = pk_isNetworkGame() && netContinueFlag != 0;
    q.awaitingInput = aStatus == asEingabe;
    q.openView = sceneOptions().debug(dsOpenPiles);
    q.cardTexture = faceTexture(s.card);
    q.backTexture = backtex;
    q.blankTexture = s0tex;
    return q;
}

// The card at its slot's pose; the back lands on a whole-number x.
TCardDraw atSlotPose(const TCardSlot& s, int pile, int slot) {
    TCardDraw d;
    d.bendAcross = s.pose.bend;
    d.x = s.pose.x, d.y = s.pose.y, d.z = s.pose.z;
    d.width = static_cast<float>(cardPicSize[1]);
    d.height = static_cast<float>(cardPicSize[2]);
    d.bend = s.pose.bend2;
    d.taper = s.pose.bend1;
    d.angleX = s.pose.a1, d.angleY = s.pose.a2, d.angleZ = s.pose.a3;
    d.pile = pile;
    d.slot = slot;
    return d;
}

void drawSurfaces(const TSurfaceChoice& c, TCardDraw d, const std::function<void(const TCardDraw&)>& draw) {
    if (c.face) {
        d.texture = c.faceTexture;
        d.surface = 0;
        draw(d);
    }
    if (c.back) {
        d.texture = c.backTexture;
        d.surface = 1;
        d.x = std::nearbyint(d.x);
        draw(d);
    }
}

// The developer's open view lays piles 11 and 15 out in a row.
void layOutInRow(TCardSlot& s, int slot) {
    float angle = static_cast<float>(slot * 20 - 180);
    while (angle > 180) angle -= 360;
    s.pose.a3 = angle;
    s.pose.z = static_cast<float>(slot * 5);
}

void drawTablePiles(int sweep, const std::function<void(const TCardDraw&)>& draw) {
    for (int number : kTablePileOrder) {
        TSpieler& pile = spi[number];
        deckOutline.clear();
        if (pile.anz <= 0) continue;
        const int anz = std::min(pile.anz, kPileSlots);
        for (int i = 0; i < anz; ++i) {
            const int slot = sweep == 1 ? i + 1 : anz - i;
            TCardSlot& s = pile.slots[slot];
            if (isEmptyCardSlot(s.card.rank)) continue;
            if (sceneOptions().debug(dsOpenPiles) && (number == 11 || number == 15)) layOutInRow(s, slot);
            const TSurfaceChoice c = chooseTableCardSurfaces(queryOf(pile, slot, sweep));
            if (!c.face && !c.back) continue;
            if (renderPassKind == kCardNormalPass && number == spiTisch && !cardDetailSwitch) {
                s.pose.bend2 = 0;
                s.pose.z = -97;
            }
            currentPickName = cardPickName(number, slot);
            drawSurfaces(c, atSlotPose(s, number, slot), draw);
        }
    }
}

// A seat's card at its slot's pose, or turned up towards the viewer.
TCardDraw seatCardPose(const TSpieler& pile, int slot, bool folded) {
    const TCardSlot& s = pile.slots[slot];
    TCardDraw d = atSlotPose(s, pile.nr, slot);
    d.folded = folded;
    const bool sliding = pile.slide.sliding != 0;
    if (sceneOptions().debug(dsOpenPiles) && pile.nr != 1) return d;
    if (pile.nr > seatCount || (!pk_isFaceUp(pile.nr) && !sliding)) return d;
    const float a = sliding ? pile.slide.progress : 1.0f;
    const TTurnUpOffset o = turnUpOffset(slot, a, gs.tutorial && gs.offenekarten);
    d.bendAcross = 0;
    d.x += o.x, d.y += o.y, d.z += o.z;
    d.bend += o.bend;
    d.taper = o.taper;
    d.angleX += o.angleX, d.angleY += o.angleY, d.angleZ += o.angleZ;
    return d;
}

void drawSeats(int sweep, const std::function<void(const TCardDraw&)>& draw) {
    for (int number = 1; number <= std::min(cg.spieleranz, 10); ++number) {
        const TSpieler& pile = spi[number];
        deckOutline.clear();
        if (pile.anz <= 0) continue;
        const int anz = std::min(pile.anz, kPileSlots);
        const bool backwards = number == 1 && renderPassKind == kCardReflectionPass;
        const bool folded = number <= 8 && gs.seats[number].status == ssFolded;
        for (int i = 0; i < anz; ++i) {
            const int slot = backwards ? anz - i : i + 1;
            const TCardSlot& s = pile.slots[slot];
            if (isEmptyCardSlot(s.card.rank)) continue;
            TSurfaceQuery q = queryOf(pile, slot, sweep);
            q.showFace = showSeatCards(number);
            const TSurfaceChoice c = chooseSeatCardSurfaces(q);
            if (!c.face && !c.back) continue;
            currentPickName = cardPickName(number, slot);
            drawSurfaces(c, seatCardPose(pile, slot, folded), draw);
        }
    }
}

} // namespace

std::int32_t cardPickName(int pile, int slot) {
    if (pile == 1) return kPickHandCards + slot;
    // The names of a pile reach only 199 slots: from slot 200 on a card is named as slot 1.
    if (pile >= 11 && pile <= 13) return pile * kPickPileCards + (slot >= kPickPileCards ? 1 : slot);
    return 0;
}

TTurnUpOffset turnUpOffset(int slot, float share, bool tutorialFan) {
    TTurnUpOffset o;
    if (tutorialFan) {
        const float k = static_cast<float>(slot - 1);
        o = {5 * k - 5, 370 - 20 * k, -40 - 7.5f * k, 7.4f - 0.1f * k, 0.5f - 0.05f * k, -150, 4 * k - 8, 15 * k - 30};
    } else if (slot == 1) {
        o = {-5, 370, -40, 7.4f, 0.5f, -150, -8, -20};
    } else {
        o = {5, 330, -55, 7.2f, 0.4f, -150, 0, 10};
    }
    const float a = share;
    return {o.x * a,      o.y * a,     o.z * a + 60 * a * (1 - a), o.bend * a, o.taper, o.angleX * a,
            o.angleY * a, o.angleZ * a};
}

void drawPilesWith(const std::function<void(const TCardDraw&)>& draw) {
    tablePileCount = 6;
    cardDetailSwitch = sceneOptions().detail3d >= 3;
    if (sceneOptions().debug(dsNoCards)) return;
    const int firstSweep = renderPassKind == kCardReflectionPass ? 0 : 1;
    for (int sweep = firstSweep; sweep <= 1; ++sweep) {
        drawTablePiles(sweep, draw);
        drawSeats(sweep, draw);
    }
}

void drawPiles(int) { drawPilesWith(drawCard); }
