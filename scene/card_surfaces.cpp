/*
 * Decides from the query alone whether a card's face and back are drawn in a pass, and with which
 * textures. Both choosers start from an empty choice, which draws nothing, set the surfaces of the
 * normal pass and then let the shadow and reflection passes override them, so the later steps win.
 * Reduced effects thin out table cards only; the seat chooser has no such test.
 */
#include "scene/card_surfaces.h"

#include "scene/card_mesh.h"

#include <utility>

namespace {

bool isOneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// The picture of a flying card is hidden while it flies to a hand's copy from a pile that is
// not open, or back to its own pile.
bool flightHidesPicture(const TSurfaceQuery& q) {
    if (!q.flying) return false;
    if (q.toPile >= -10 && q.toPile <= -2 && !isOneOf(q.fromPile, {12, 13, 16})) return true;
    return q.toPile == q.fromPile && !isOneOf(q.fromPile, {12, 13});
}

// With reduced effects, cards hidden under others are left out, unless one of them flies or
// the card is highlighted.
bool thinnedOut(const TSurfaceQuery& q) {
    if (!q.reducedEffects || q.flying || q.nextFlying || q.highlight != 0) return false;
    switch (q.pass) {
    case kCardShadowPass:
        return q.pile != 12 && !q.topCardFree;
    case kCardReflectionPass:
        // With anz 10 the reflection keeps slots 1, 4, 8 and 10.
        return q.pile == 11 && !(q.slot == 1 || q.slot == q.anz || q.slot % 4 == 0);
    default:
        // The normal pass keeps more: with anz 10 slots 1, 2, 4, 6, 8, 9 and 10.
        return q.pile == 11 && !(q.slot == 1 || q.slot >= q.anz - 1 || q.slot % 2 == 0);
    }
}

} // namespace

TSurfaceChoice chooseTableCardSurfaces(const TSurfaceQuery& q) {
    TSurfaceChoice c;
    if (q.pile == 14 || isEmptyCardSlot(q.rank)) return c;
    if (q.netContinue && q.pile != 11) return c;
    c.faceTexture = q.cardTexture;
    c.backTexture = q.backTexture;
    if (!q.openView && flightHidesPicture(q)) c.faceTexture = q.blankTexture;

    if (q.flying)
        c.face = c.back = true;
    else if (isOneOf(q.pile, {11, 15}))
        c.back = true;
    else if (isOneOf(q.pile, {12, 13, 16}))
        c.face = true;

    if (q.openView && q.pile == 11) {
        c.backTexture = c.faceTexture;
        c.face = true, c.back = !q.flying;
    }
    // The silhouette is collected only from a face, so the shadow pass asks for exactly that
    // surface.
    if (q.pass == kCardShadowPass) c.face = true, c.back = false;
    if (q.pass == kCardReflectionPass) {
        // The mirror shows the side turned away: a resting pile 11 card with just its back becomes
        // a blank face here.
        std::swap(c.face, c.back);
        if (!q.flying) c.faceTexture = q.blankTexture;
        if (q.flying && q.pile == 11) {
            if (q.awaitingInput) c.faceTexture = q.blankTexture;
            if (q.slot == 1) c.faceTexture = 0;
        }
    }
    if ((c.face || c.back) && thinnedOut(q)) return {};
    if (q.pass == kCardReflectionPass) {
        if (q.sweep == 0)
            c.face = false;
        else
            c.back = false;
        const bool reflected = q.highDetail ? !isOneOf(q.pile, {13, 15, 16}) : q.pile == 11 || q.flying;
        if (!reflected) c.face = c.back = false;
    }
    return c;
}

TSurfaceChoice chooseSeatCardSurfaces(const TSurfaceQuery& q) {
    TSurfaceChoice c;
    if (isEmptyCardSlot(q.rank)) return c;
    c.faceTexture = q.cardTexture;
    c.backTexture = q.backTexture;
    // Returns before the pass and the sweep are looked at, so both surfaces stay chosen in every
    // pass.
    if (q.pile == 1) {
        c.face = c.back = true;
        return c;
    }
    if (q.netContinue) return c;
    // A flight in state 1 still counts as resting, so a hidden card keeps showing its back alone.
    const bool resting = !q.flying || q.flightState == 1;
    if (q.openView) {
        c.backTexture = c.faceTexture;
        c.face = true, c.back = !q.flying;
    } else if (q.sliding) {
        c.face = c.back = true;
    } else if (q.showFace) {
        c.face = true;
    } else {
        c.back = true, c.face = !resting;
    }
    if (q.pass == kCardShadowPass) c.face = true, c.back = false;
    if (q.pass == kCardReflectionPass) {
        if (q.sweep == 0)
            c.face = false;
        else
            c.back = false;
    }
    return c;
}
