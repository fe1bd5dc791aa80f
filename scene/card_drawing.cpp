/*
 * Draws one surface of one card in the current render pass. placeCard first combines the slot's
 * data, its flight and the head-up fades into a placement without drawing; drawCard then sets
 * texture, blending and lighting, builds the modelview matrix and emits the mesh. In the shadow
 * pass the mesh fills the shared silhouette lists instead, and the shadow volume is extruded from
 * them while the card's matrix is still current. renderPassKind is read at several stages and has
 * to stay the same throughout one call.
 */
#include "scene/card_drawing.h"

#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"
#include "scene/card_gl_sink.h"
#include "scene/card_mesh.h"
#include "scene/card_shadow_volume.h"
#include "scene/card_silhouette.h"
#include "scene/frame_passes.h"
#include "scene/hud_elements.h"
#include "scene/pile_drawing.h"
#include "scene/scene_form.h"
#include "scene/scene_options.h"
#include "scene/seat_hit_tests.h"
#include "talmu/application.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kPileUnit = 502; // pile units per table unit

bool isSeatPile(int pile) { return pile >= 1 && pile <= 8; }
bool isTablePile(int pile) { return pile > 10 || pile < -10; }
bool inSeatRange(int pile) { return pile >= -seatCount && pile <= seatCount; }

// A fade of the head-up panel; before the panel has the element, `missing` stands for it.
float hudFade(int element, float missing) {
    const TTLMElement* el = sceneapp ? hudElement(*sceneapp, ipanel.dialog, element) : nullptr;
    return el ? el->fade.alpha : missing;
}
bool hudShown(int element) {
    return !sceneapp || !hudElement(*sceneapp, ipanel.dialog, element) || sceneapp->isVisible(ipanel.dialog, element);
}
// A seat's name plate, which the fold hides, carries the fade of its folded cards; its turn
// marker (the per-place label of the head-up panel) their lift.
int seatPlate(int pile) { return pile >= 1 && pile <= 26 ? ipanel.labels[pile] : 0; }
int turnMarker(int pile) { return isSeatPile(pile) ? ipanel.turnMarkers[pile] : 0; }

TCardMeshSettings meshSettings() {
    const TTLMOptions& o = sceneOptions();
    TCardMeshSettings s;
    s.pass = renderPassKind;
    s.detail3d = o.detail3d;
    s.inGame = spielstatus != 0;
    s.reducedMesh = reducedCardMesh != 0;
    s.lowEffects = o.lowEffects();
    s.reducedEffects = o.reducedEffects();
    s.highDetail = cardDetailSwitch != 0;
    s.plainShade = o.debug(dsNoEffects);
    s.fullBright = o.debug(dsTestMode);
    s.gray = envparam.gray;
    s.blight = envparam.blight;
    s.reflection = envparam.reflection;
    s.cardFadeMode = envparam.cardFadeMode;
    s.seatCount = seatCount;
    s.schritt = gs.schritt;
    return s;
}

// The alphas of the reflection at the card's two ends fall off with its height over the table.
void reflectionEnds(TCardPlacement& p, const TCardFlight& f, int pile) {
    TCardWork& w = p.work;
    const bool flying = f.flying != 0;
    // What the E1 end loses: 1 for a card resting at a seat, 0 for one resting elsewhere; in
    // flight it slides from one to the other with the progress.
    float lead = 0;
    if (flying && f.toPile != -pile)
        lead = isSeatPile(pile) ? 1 - f.progress : f.progress;
    else if (!flying && isSeatPile(pile))
        lead = 1;
    // A damaged param.txt may give 0: the fade then runs over one unit.
    const float reach = static_cast<float>(std::max(envparam.ref_weg, 1));
    const float d = p.z - p.y;
    auto end = [&](float minus) {
        // Below 0.2 the slope is gentler, and the floor is 0.1. With reach 100 and minus 0, d =
        // 120 gives 0.5; d = 216 gives 0.1, then 0.4, cut to the plateau of 0.2; d = 300 gives
        // -0.25, then 1 - 300 / 360 = 0.17.
        float e = 1 - d / reach / 2.4f - minus;
        if (e < 0.2f) e = std::min(1 - d / reach / (2.4f * 1.5f) - minus, 0.2f);
        return std::max(e, 0.1f);
    };
    w.E1 = end(lead);
    w.E2 = end(0);
    if (flying && isSeatPile(pile) && f.toPile == spiTisch) {
        w.E1 *= f.progress;
        w.E2 *= f.progress;
    }
}

// The light on a card: full at the seats, none on the table piles, crossing over in flight.
float lightFactor(const TCardFlight& f, int pile) {
    float l = pile <= seatCount ? 1.0f : 0.0f;
    if (f.flying && f.toPile != pile && f.toPile != -pile) {
        if (inSeatRange(f.toPile))
            l = f.progress;
        else if (inSeatRange(pile))
            l = 1 - f.progress;
    }
    return l;
}

// The pose of the pile frame: the card's pile, or for a card in the air the way from its
// source pile to its target pile.
TPilePose pileFrame(const TCardDraw& card, const TCardPlacement& p, const TCardFlight& f) {
    TPilePose frame{};
    if (card.slot < 0) return frame;
    if (!p.inAir) {
        tlm_getplayerpos(card.pile, card.slot, frame);
        return frame;
    }
    // The card waits for the first fifth of the flight, then moves linearly. At t = 0.6, w is 0.5:
    // a mask below 0x808 puts position and angles at 0.5, one from 0x808 to below 0x1010 puts both
    // at 0.75, and a higher one leaves the position at 0.5 while the angles run ahead at 0.75.
    const float t = std::min(p.progress, 1.0f);
    const float w = t < 0.2f ? 0 : (t - 0.2f) / 0.8f;
    const float u = f.mask >= 0x808 ? std::clamp(1.5f * w, 0.0f, 1.0f) : w;
    const float v = f.mask >= 0x1010 ? w : u;
    TPilePose from{}, to{};
    tlm_getplayerpos(f.fromPile, f.fromSlot, from);
    tlm_getplayerpos(f.toPile, f.toSlot, to);
    auto mix = [](float a, float b, float k) { return a * (1 - k) + b * k; };
    return {mix(from.x, to.x, v),   mix(from.y, to.y, v),   mix(from.z, to.z, v),
            mix(from.a1, to.a1, u), mix(from.a2, to.a2, u), mix(from.a3, to.a3, u)};
}

// The shares of the 0.65 H pivot shift taken before and after the card's rotations.
struct PivotShares {
    float before, after;
};
// The shares add up to 1, so without rotation the card lands on the same spot either way; only the
// pivot differs. With the shift after the rotations a seat's card swings about a point 0.65 H
// below its centre, with it before them a table card turns about its centre. Flights between the
// two swap the shares in their first half: progress 0.25 gives each 0.5.
PivotShares pivotShares(int pile, const TCardFlight& f) {
    const float d = std::min(2 * f.progress, 1.0f);
    const bool flying = f.flying != 0;
    if (isTablePile(pile)) {
        if (!flying || isTablePile(f.toPile)) return {1, 0};
        return {1 - d, d};
    }
    if (flying && isTablePile(f.toPile)) return {d, 1 - d};
    return {0, 1};
}

void applyMirror() {
    glRotatef(-13.54f, 1, 0, 0);
    glRotatef(20.7f, 0, 1, 0);
    glRotatef(-23.4f, 0, 0, 1);
    // OpenGL calls multiply on the right, so a flip in eye space has to be done on the matrix read
    // back. Indices 1, 5 and 9 are its y row; the translation in 13 stays, which mirrors the scene
    // about the height of the current origin.
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    m[1] = -m[1], m[5] = -m[5], m[9] = -m[9];
    glLoadMatrixd(m);
}

// A card that the hop flag sends over the table in an arc.
void applyHop(const TCardFlight& f) {
    if (f.sourceFlag != 1 || !(f.progress > 0.2f && f.progress <= 1)) return;
    // The sine is 0 at progress 0.2, 1 at 0.6 and 0 again at 1, so the arc starts when pileFrame
    // lets the card go and meets the target without a jump.
    const float s = std::sin(kPi * (f.progress - 0.2f) / 4 * 5);
    TPilePose source{};
    tlm_getplayerpos(f.fromPile, f.fromSlot, source);
    glTranslatef(s * (620 - source.x) / 3 * (1.5f - f.progress) / kPileUnit, 0, 0);
    const float b = s * -(600 + source.z) / 1.5f * (1.5f - f.progress);
    glTranslatef(0, -b / kPileUnit / 4, b / kPileUnit);
}

// Steps 11 to 23 of the card's transform: camera, pile frame, pose, pivot, rotations.
void applyTransform(const TCardDraw& card, const TCardPlacement& p, const TCardFlight& f) {
    const TCardWork& w = p.work;
    const bool mirror = renderPassKind == kCardReflectionPass;
    // OpenGL applies the last call to a vertex first, so this reads from the bottom up: the mesh
    // is centred, turned, set into its pile and then seen by the camera. Swapping a rotation with
    // a shift moves the card.
    setTableCamera();
    glTranslatef(-1.196f, -0.285f, -2.6f);
    if (mirror) applyMirror();
    applyHop(f);
    glRotatef(35, 1, 0, 0);
    if (mirror) glTranslatef(mirrorAdjust[1], mirrorAdjust[2] + 1.0854f, mirrorAdjust[3]);

    const TPilePose frame = pileFrame(card, p, f);
    glTranslatef(frame.x / kPileUnit, -frame.y / kPileUnit, frame.z / kPileUnit);
    glRotatef(frame.a1 - 10, 1, 0, 0);
    glRotatef(frame.a2 + 6, 0, 1, 0);
    glRotatef(frame.a3, 0, 0, 1);
    if (f.flying) glTranslatef(0, -f.tilt / kPileUnit, 0);

    glTranslatef((p.x + w.W / 2) / kPileUnit, -(p.y + w.H / 2) / kPileUnit, p.z / kPileUnit);
    const PivotShares pivot = pivotShares(card.pile, f);
    const float shift = 0.65f * w.H / kPileUnit;
    glTranslatef(0, shift * pivot.before, 0);

    const float q = w.Q;
    glRotatef((1 - q) * p.angleZ, 0, 0, 1);
    glRotatef(p.angleX + (card.pile == 1 ? 40 * q : 0), 1, 0, 0);
    glRotatef((1 - q) * p.angleY, 0, 1, 0);
    if (card.pile == 1 && q > 0) glTranslatef(0, 0, -65 * q / kPileUnit);

    const float h = seatHighlight(card.pile, card.slot);
    if (h > 0) {
        if (card.pile == spiTisch) glTranslatef(0, 0, 8 * h / kPileUnit);
        const float rock = std::sin(gs.tischwinkel / 18 * kPi) * h;
        glRotatef(rock * (card.pile == 1 ? 0.9f : 2.2f), 1, 0, 0);
    }
    if (f.group > 0) {
        // The squared sine is 0 at both ends of the flight and 1 halfway, so the depth offset
        // vanishes at take-off and landing; group 7 reaches half of shift.
        const float s = std::sin(kPi * f.progress);
        glTranslatef(0, 0, -static_cast<float>(f.group) * s * s * shift / 14);
    }
    glTranslatef(0, shift * pivot.after, 0);
    if (w.surface) glRotatef(180, 0, 1, 0);
    glTranslatef(-w.W / 2 / kMeshUnit, -(w.H + p.heightExtension) / 2 / kMeshUnit, 0);
}

// The reflected back of an opponent's card is the mirror picture of the back in use, if any.
std::int32_t surfaceTexture(const TCardDraw& card) {
    if (renderPassKind != kCardReflectionPass || card.surface != 1 || card.pile < 2 || card.pile > seatCount ||
        card.texture != backtex)
        return card.texture;
    // cardDesign counts from 1, the table from 0; a design outside 1 to 9, or one without a
    // mirrored texture, keeps the ordinary back.
    const int entry = envparam.cardDesign - 1;
    if (entry < 0 || entry > 8 || backtexsr[entry] == 0) return card.texture;
    return backtexsr[entry];
}

} // namespace

TCardPlacement placeCard(const TCardDraw& card) {
    TCardPlacement p;
    TCardWork& w = p.work;
    TCardSlot slot{};
    getPileSlot(card.pile, card.slot, false, slot);
    p.flight = slot.flight;
    const TCardFlight& f = p.flight;
    const bool flying = f.flying != 0;
    const std::uint8_t pass = renderPassKind;
    // In flight states 2 and 3 the card travels between two pile frames and the flight supplies
    // its whole pose; in other states it stays in its own frame and the flight adds offsets.
    p.inAir = flying && (f.state == 2 || f.state == 3);
    p.progress = f.progress;
    p.x = card.x, p.y = card.y, p.z = card.z;
    p.angleX = card.angleX, p.angleY = card.angleY, p.angleZ = card.angleZ;
    float bend = card.bend, taper = card.taper;
    bool bendAcross = card.bendAcross != 0;

    // A folded seat's cards slide away as its name plate fades.
    if (card.folded && card.pile <= seatCount) {
        // A missing plate counts as fully shown, which leaves Q at 0 and the cards in place. At q
        // = 1, pile 1 has x = 150, y reduced by 450 and z at a tenth less 56.
        w.Q = 1 - hudFade(seatPlate(card.pile), 1);
        const float q = w.Q;
        if (card.pile == 1) {
            p.y -= 450 * q;
            p.x = (1 - q) * p.x + 150 * q;
            p.z = (1 - 0.9f * q) * p.z - 56 * q;
        } else {
            p.y += 450 * q;
        }
    }
    // An opponent's cards lift while its turn marker shows.
    if (card.pile > 1 && card.pile <= seatCount) {
        // Scaled by 1 - Q so that a folding seat loses its lift; without a marker r is 0.
        const float r = (1 - w.Q) * hudFade(turnMarker(card.pile), 0);
        bend -= 6 * r;
        p.angleX += 20 * r;
        taper = (1 - r) * taper + 0.45f * r;
        p.z += (card.slot == 2 ? 88 : 84) * r;
    }

    w.W = card.width * gs.kartenmass * 1.03f;
    w.H = card.height * gs.kartenmass * 0.96f;
    // A card flying from spiTalon to spiTisch grows to exactly the factors used for spiTisch
    // below, so its size does not jump on landing: progress 0.5 gives 1.025 in width and 1.07 in
    // height.
    if (card.pile == spiTalon && flying && f.toPile == spiTisch) {
        w.W *= 1 + 0.05f * f.progress;
        w.H *= 1 + 0.14f * f.progress;
    }
    if (card.pile == spiTisch) w.W *= 1.05f, w.H *= 1.14f;
    w.corner = sceneOptions().detail3d == 1 ? card.corner / 2 : card.corner;

    if (card.folded) w.A = hudShown(seatPlate(card.pile)) ? hudFade(seatPlate(card.pile), 1) : 0;
    if (pass == kCardNormalPass) w.L = lightFactor(f, card.pile);

    if (flying && !p.inAir) {
        p.x += f.x, p.y += f.y, p.z += f.z;
        bend += f.bendValue1;
        taper += f.bendValue2;
        p.angleX += f.a1, p.angleY += f.a2, p.angleZ += f.a3;
    }
    // Assigned, not added: this replaces the fold-away and lift changes made above to position,
    // angles, bend and taper, so it has to come after them. Q and A stay in force.
    if (p.inAir) {
        p.x = f.x, p.y = f.y, p.z = f.z;
        p.heightExtension = f.spin;
        p.angleX = f.a1, p.angleY = f.a2, p.angleZ = f.a3;
        bendAcross = f.bend != 0;
        bend = f.bendValue1;
        taper = f.bendValue2;
    }

    w.bend = bend;
    w.taper = taper;
    w.bendAcross = bendAcross;
    w.faceSurface = card.surface == 0;
    // Mirroring reverses which side faces the viewer, so the reflection pass builds the mesh for
    // the opposite side; faceSurface keeps the side as requested.
    w.surface = (card.surface != 0) != (pass == kCardReflectionPass);
    w.pile = card.pile;
    w.slot = card.slot;
    w.flying = flying;
    w.flightState = f.state;
    w.deckBelowTop = card.pile == spiTalon && card.slot < spi[spiTalon].anz;
    w.slotZ = slot.pose.z;
    w.settings = meshSettings();
    if (pass == kCardReflectionPass) reflectionEnds(p, f, card.pile);
    const bool toOpenPile = f.toPile == 11 || f.toPile == 15;
    w.textureFlip =
        (card.pile == 11 || card.pile == 15 || (flying && toOpenPile)) && !(flying && f.toPile >= -6 && f.toPile <= -2);
    // Shadow and reflection go once alpha falls to 0.5, while the card itself is drawn until alpha
    // reaches 0.
    if (card.folded) p.visible = pass == kCardNormalPass ? w.A > 0 : w.A > 0.5f;
    return p;
}

void drawCard(const TCardDraw& card) {
    const TCardPlacement p = placeCard(card);
    const TCardFlight& f = p.flight;
    const std::uint8_t pass = renderPassKind;
    // The mesh walk only appends to these lists, and an empty list is what makes
    // drawCardShadowVolume draw nothing for an invisible card.
    silhouetteA.clear();
    silhouetteB.clear();

    if (card.texture != 0) {
        if (pickingActive) {
            glLoadName(static_cast<GLuint>(currentPickName));
            glDisable(GL_TEXTURE_2D);
        } else {
            glEnableIfAllowed(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(surfaceTexture(card)));
            glDisable(GL_BLEND);
        }
    }
    if (card.folded) {
        glEnableIfAllowed(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (pass == kCardReflectionPass) {
        glEnableIfAllowed(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 0.5f);
    }
    // Set after the other blend modes so that it wins: factors 0 for the source and 1 for the
    // destination leave the colours on screen unchanged.
    if (card.texture == 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ONE);
        glDisable(GL_TEXTURE_2D);
    }

    applyTransform(card, p, f);
    if (pass == kCardReflectionPass || card.pile == 1)
        glDisable(GL_LIGHTING);
    else
        glEnableIfAllowed(GL_LIGHTING);

    if (p.visible) {
        if (pass == kCardShadowPass) {
            collectCardSilhouette(p.work);
        } else {
            TCardGLSink sink;
            drawCardMesh(p.work, sink);
        }
    }
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (pass == kCardShadowPass) drawCardShadowVolume(p.work);
}
