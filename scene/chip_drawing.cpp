// The chip pass. Index
// [SECTION] Columns and levels of detail
// [SECTION] Work poses: at rest, fading and flying
// [SECTION] Colours
// [SECTION] The walk over the places
// [SECTION] OpenGL
#include "scene/chip_drawing.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "scene/chip_animator.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/gl_list_cache.h"
#include "scene/scene_form.h"
#include "scene/seat_hit_tests.h"
#include "scene/shadow_volume_batch.h"
#include "talmu/application.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

constexpr float kLayoutUnit = 502; // layout units per scene unit
constexpr int kPlaceOrder[] = {kChipPlaceBank, kChipPlacePot, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kTypeOrder[] = {kChipTypeMarker, 4, 3, 2, 1, 0};

bool isMarker(const tChip& chip) { return chip.type == kChipTypeMarker; }

const tChipStack& stackOf(const tChip& chip) { return chipPlaces[chip.place].stacks[chip.type]; }

// Tells whether a stack breaks into columns of 33 chips; a seat's stacks other than type 4 break
// at 66.
bool is33Column(int place, bool is100) { return !isSeatPlace(place) || is100; }

} // namespace

// [SECTION] Columns and levels of detail

bool isColumnTop(const tChip& chip) {
    // Indexes start at 0, so columns of 33 end at 32 and 65. A chip also counts as a top when the
    // one above it has left the stack or is lifted, because a side drawn for the whole column has
    // to stop there.
    const tChipStack& stack = stackOf(chip);
    const int i = chip.index;
    const bool columnEnd = is33Column(chip.place, chip.type == 4) ? (i == 32 || i == 65) : (i == 65 || i == 131);
    return columnEnd || i == stack.count - 1 || (i + 1 < stack.count && stack.chips[i + 1].state != csInStack);
}

// Markers never count as inner, so each one is drawn by itself. A chip that is flying or lifted is
// not inner either.
bool isInnerChip(const tChip& chip) {
    if (isMarker(chip)) return false;
    return chip.index != stackOf(chip).count - 1 && !isColumnTop(chip) && chip.state == csInStack;
}

// Chips below this one in its column, which is also how far a column top's side reaches down. At a
// seat index 70 of a low stack gives 4 and index 135 gives 3. In columns of 33 index 40 gives 7;
// from 67 on the third column counts on from 66, so index 100 gives 34, unless the stack is kept
// in column 1, where it gives 1.
int columnPosition(int index, int place, bool is100) {
    if (!is33Column(place, is100)) return index <= 132 ? index % 66 : index - 132;
    if (index <= 66) return index % 33;
    const bool keptInColumn1 = is100 && place >= 2 && place <= seatCount - 1 && pk_isSeated(place + 1);
    return keptInColumn1 ? index % 33 : index - 66;
}

namespace {

// The mirror at reduced effect detail draws a stack in groups of three from the bottom: how a
// chip takes part (skipped, alone, or as the top of its group).
enum class TMirrorPart { skipped, single, group };

// With 8 chips the groups start at 0 and 3, and chips 6 and 7 are drawn alone; with 7 chips only
// chip 6 is left over, with 9 none. The lowest chip stands for its group, because in the mirror
// its side reaches down over the images of the two above it.
TMirrorPart mirrorPart(const tChip& chip) {
    const int top = stackOf(chip).count - 1, i = chip.index;
    if (i % 3 == 0 && i + 2 <= top) return TMirrorPart::group;
    const int rest = top % 3;
    if (i == top && (rest == 0 || rest == 1)) return TMirrorPart::single;
    if (i == top - 1 && rest == 1) return TMirrorPart::single;
    return TMirrorPart::skipped;
}

// [SECTION] Work poses: at rest, fading and flying

tChipPose add(tChipPose a, const tChipPose& b, float scale = 1) {
    a.x += b.x * scale, a.y += b.y * scale, a.z += b.z * scale;
    a.rx += b.rx * scale, a.ry += b.ry * scale, a.rz += b.rz * scale;
    return a;
}

// Blends each component on its own, angles included, so a turn from 350 to 10 degrees goes back
// through 340 degrees rather than forward through 20.
tChipPose blend(const tChipPose& a, const tChipPose& b, float t) {
    const float u = 1 - t;
    return {u * a.x + t * b.x,   u * a.y + t * b.y,   u * a.z + t * b.z,
            u * a.rx + t * b.rx, u * a.ry + t * b.ry, u * a.rz + t * b.rz};
}

// A slot's pose on the table: its own pose, its place's, and its column's at the chip scale.
tChipPose onTable(const tChipPose& own, int place, int type, int slot) {
    const tChipStack& stack = chipPlaces[place].stacks[type];
    // The column number indexes colPose, so it is held to the three columns there are. Only the
    // column's offset grows with the table scale; the chip's and the place's poses are added
    // unscaled.
    const int column = std::clamp(stackColumn(place, type, slot), 0, 2);
    return add(add(own, chipPlaces[place].pose), stack.colPose[column], envparam.tableScale);
}

tChipPose restingPose(const tChip& chip, bool lowest) {
    tChipPose own = chip.pose;
    const tChipStack& stack = stackOf(chip);
    // A second marker lying above a placeholder takes the placeholder's pose, so it does not float
    // over an empty slot.
    if (isMarker(chip) && chip.index == 1 && stack.chips[0].state == csPlaceholder) own = stack.chips[0].pose;
    // Lowest effects drop the chip's own offset and turn but keep its height. The stack then
    // stands straight, as it must when one body is drawn for a whole column.
    if (lowest) own.x = own.y = own.rz = 0;
    return onTable(own, chip.place, chip.type, chip.index);
}

// Where a flight ends: its destination slot (a marker aims above the markers lying there).
tChipPose destinationPose(const tChip& chip, const tChipFlight& f) {
    tChipPose own;
    if (isMarker(chip)) {
        // The count is read at every call, so the aim follows markers that arrive or leave during
        // the flight. Slot 2 with one marker lying there gives height position 1.
        const int markers = chipPlaces[f.toPlace].stacks[kChipTypeMarker].count;
        chipPose(2, f.toSlot - markers, f.toPlace, false, isSeatPlace(f.toPlace) ? 4 : 3, false, own);
    } else {
        own = chipRestPose(f.toPlace, f.toType, f.toSlot, chip.value);
    }
    return onTable(own, f.toPlace, f.toType, f.toSlot);
}

tChipPose flyingPose(const tChip& chip, const tChipFlight& f, bool lowest) {
    // Progress can pass 1 while a chip waits to land; the clamp holds it at its destination.
    const float t = std::min(f.progress, 1.0f), u = 1 - t;
    tChipPose work = blend(restingPose(chip, lowest), destinationPose(chip, f), t);
    constexpr double pi = 3.14159265358979;
    // Two lifts add up over the straight path: an arc that peaks at 100 halfway, and a rise to 150
    // that is complete at t = 0.2 and falls again from 0.8. Halfway the chip is 250 above the
    // line; at both ends the lift is 0, so start and landing do not jump.
    work.z += 400 * t * u;
    if (t < 0.2f)
        work.z += static_cast<float>(150 * std::sin(2.5 * pi * t));
    else if (t > 0.8f)
        work.z += static_cast<float>(150 * std::sin(2.5 * pi * (1 - t)));
    else
        work.z += 150;
    // One full turn over the flight, so the marker lands the way up its destination pose says.
    if (f.kind == fkMarker) work.ry -= 360 * t;
    return work;
}

// Alphas of a chip exchanged with the bank: it fades out at its source, high chips faster, and
// fades in at its destination; at the destination's height 0 it shows at once.
float fadeOutAlpha(float z, float p) { return std::max(1 - (z / 400 + 1) * p, 0.0f); }
// At height 400 a source is gone at progress 0.5 and a target is complete at 0.5. A source at
// height 0 lasts until progress 1. The test for z > 0 also avoids the division by zero.
float fadeInAlpha(float z, float p) { return z > 0 ? std::min((400 / z + 1) * p, 1.0f) : 1.0f; }

// [SECTION] Colours

float greyFactor(int gray) { return gray < 1 ? 1.0f : 14.0f / gray + 0.7f; }

} // namespace

// Works out the grey a chip is drawn with and sets `mirror` in every layer, 1 outside the
// reflection. Coins take their brightness in full, chips and markers only 30 percent of its loss:
// brightness 0.5 gives 0.85.
float chipGrey(const tChip& chip, const TChipLook& look, float height, float& mirror) {
    const bool coin = isCentCurrency() && !isMarker(chip);
    float g = coin ? chip.brightness : 1 - 0.3f * (1 - chip.brightness);
    mirror = 1;
    if (look.layer == kChipLayerMirror) {
        const float weg = static_cast<float>(std::max(look.refWeg, 1));
        // The reflection fades with height and ends at 2.4 times refWeg: height 120 with refWeg
        // 100 leaves 0.5, then scaled by the reflection setting. The mirror returns early, without
        // the dimming by place and the jitter below.
        mirror = std::clamp(1 - height / weg / 2.4f, 0.0f, 1.0f) * look.reflection / 99.0f;
        return std::min(g * greyFactor(look.gray), 1.0f);
    }
    if (coin && !look.coinsAsChips) {
        if (chip.place == kChipPlaceBank) g *= 0.88f;
        if (chip.place >= 2 && chip.place <= seatCount) {
            const float pileX = chipPlaces[chip.place].pilePose.x;
            // Coins darken evenly towards the left: a pile at x 0 keeps 0.85, at 300 0.925 and
            // from 600 on all of it.
            if (pileX <= 600) g *= 0.85f + 0.15f * pileX / 600;
        }
        g *= 2;
    } else {
        g *= 0.9f;
    }
    // The cap comes before the jitter, so chips that reach full grey still differ from one another
    // by index and place.
    g = std::min(g * greyFactor(look.gray), 1.0f);
    const float j = static_cast<float>(chipJitter(chip.index, chip.place, 13));
    return g * (look.blight == 2 ? 0.75f + 0.22f * j : 0.85f + 0.25f * j);
}

namespace {

// [SECTION] The walk over the places

struct TPlaceWalk {
    // Both references belong to the caller of collectChips. The sweep picks the chips, chip()
    // sorts them by state and flight kind, resting() decides what the layer leaves out or merges,
    // and emit() writes the draw record.
    const TChipLook& look;
    std::vector<TChipDraw>& out;

    int detailClass(bool atRest) const {
        switch (look.layer) {
        case kChipLayerMirror:
            // Only chips at rest lose detail in the mirror; a flying one keeps the finest class.
            if (!atRest) return 0;
            return look.lowestEffects ? 3 : look.reducedEffects ? 2 : 1;
        case kChipLayerShadow:
            return look.lowestEffects ? 3 : look.reducedEffects ? 2 : 0;
        case kChipLayerPick:
            return 3;
        default:
            return 0;
        }
    }

    void emit(const tChip& chip, const tChipPose& work, float alpha, bool atRest, bool covered, bool columnTop,
              bool wholeColumn, bool blended) const {
        if (alpha <= 0) return;
        // A shadow has no half strength, so a fading chip casts one only from alpha 0.6 on.
        if (look.layer == kChipLayerShadow && alpha < 0.6f) return;
        TChipDraw d;
        d.place = chip.place;
        d.work = work;
        d.alpha = alpha;
        d.wholeColumn = wholeColumn;
        d.blended = blended;
        const bool marker = isMarker(chip);
        TChipBody& b = d.body;
        b.layer = look.layer;
        b.solid = chipSolid(chip.type, isCentCurrency(), envparam.tableScale);
        b.segments = chipSegments(detailClass(atRest), look.detail3d, chip.place, seatCount, marker);
        b.tiles = marker ? 3 : 5;
        // A marker's value is its id and picks one of three tiles; the clamp keeps a stray value
        // inside the atlas.
        b.tile = marker ? std::clamp<int>(chip.value, 0, 2) : chipOrdinal(chip.type) - 1;
        if (look.layer != kChipLayerShadow && look.layer != kChipLayerPick) {
            b.faceTexture = static_cast<unsigned>(marker ? ti_chips2 : envtex.chipFace);
            b.edgeTexture = static_cast<unsigned>(marker ? ti_chipk2 : envtex.chipEdge);
        }
        b.covered = covered;
        b.columnTop = columnTop;
        // The position matters only to a column top; 0 for the rest lets equal bodies share one
        // compiled list.
        b.columnPosition = columnTop ? columnPosition(chip.index, chip.place, chip.type == 4) : 0;
        float mirror = 1;
        d.grey = chipGrey(chip, look, work.z, mirror);
        b.mirror = mirror;
        // Reflections under 1 percent would not show, so the chip is left out altogether.
        if (look.layer == kChipLayerMirror && mirror < 0.01f) return;
        // The names match the animator's hoverId: ordinal 3 is 13 at seat 1 and 23 at the bank.
        // Chips elsewhere keep the default name.
        if (look.layer == kChipLayerPick && (chip.place == 1 || chip.place == kChipPlaceBank))
            d.pickName = chipOrdinal(chip.type) + (chip.place == 1 ? 10 : 20);
        out.push_back(d);
    }

    // A chip at rest (or lifted by the hover, or at the source of a fade) in this layer.
    void resting(const tChip& chip, const tChipPose& work, float alpha, bool fading) const {
        const bool reduced = look.reducedEffects || look.lowestEffects;
        bool covered = reduced && isInnerChip(chip);
        switch (look.layer) {
        case kChipLayerMirror: {
            // With full effects, and during a fade, every chip is mirrored by itself through the
            // emit at the end.
            if (!reduced || fading) break;
            const TMirrorPart part = mirrorPart(chip);
            if (part == TMirrorPart::skipped) return;
            if (part == TMirrorPart::group) {
                // Groups that start above position 25 of their column are not reflected.
                if (columnPosition(chip.index, chip.place, chip.type == 4) > 25) return;
                emit(chip, work, alpha, true, covered, true, false, false);
                return;
            }
            break;
        }
        case kChipLayerShadow:
            if (!reduced) break;
            // The column top's volume is stretched down over the chips below it, so the inner ones
            // cast none of their own.
            if (covered) return;
            emit(chip, work, alpha, true, false, isColumnTop(chip), false, fading);
            return;
        case kChipLayerPick:
        case kChipLayerNormal: {
            const bool wholeColumns =
                look.layer == kChipLayerPick || (!isMarker(chip) && (look.lowestEffects || look.detail3d <= 2));
            if (!wholeColumns) break;
            // The column top's side covers the inner chips, so they are dropped here. Markers in
            // the pick layer come through too, each as its own body.
            if (isInnerChip(chip)) return;
            const bool top = isColumnTop(chip);
            emit(chip, work, alpha, true, false, top, top && look.layer == kChipLayerNormal, fading);
            return;
        }
        default:
            return;
        }
        emit(chip, work, alpha, true, covered, false, false, fading);
    }

    void chip(const tChip& chip, bool flyingSweep) const {
        if (chip.state == csPlaceholder || chip.state == csGone) return;
        // Every chip belongs to exactly one of the two sweeps, so none is collected twice.
        if ((chip.state == csFlying) != flyingSweep) return;
        if (chip.state == csInStack) {
            resting(chip, restingPose(chip, look.lowestEffects), 1, false);
            return;
        }
        int index;
        // A chip marked as flying for which no flight is found is drawn where it lies instead of
        // vanishing.
        if (!animhandler.flightOf(chip.place, chip.type, chip.index, index)) {
            resting(chip, restingPose(chip, look.lowestEffects), 1, false);
            return;
        }
        const tChipFlight& f = animhandler.flights[index];
        switch (f.kind) {
        case fkFade: {
            const tChipPose source = restingPose(chip, look.lowestEffects);
            // A fade collects the chip twice, at its source and at its destination, and emit drops
            // whichever has alpha 0. The destination goes straight to emit, so it is never merged
            // into a column.
            resting(chip, source, fadeOutAlpha(source.z, f.progress), true);
            const tChipPose target = destinationPose(chip, f);
            emit(chip, target, fadeInAlpha(target.z, f.progress), true, false, false, false, true);
            return;
        }
        case fkMove:
        case fkMarker: {
            const tChipPose work = flyingPose(chip, f, look.lowestEffects);
            emit(chip, work, 1, false, false, false, false, false);
            return;
        }
        default: // lifted, hovering, lowering: drawn where it lies
            resting(chip, restingPose(chip, look.lowestEffects), 1, false);
            return;
        }
    }

    void sweep(bool flying) const {
        // Flying chips of the normal layer are taken from the top of the stack down, all others
        // from the bottom up.
        const bool downwards = flying && look.layer == kChipLayerNormal;
        for (int place : kPlaceOrder) {
            if (place <= 8 && place > seatCount) continue;
            for (int type : kTypeOrder) {
                const tChipStack& stack = chipPlaces[place].stacks[type];
                // The clamp keeps the loop inside the chip array whatever the count says.
                const int n = std::clamp(stack.count, 0, kStackCapacity);
                for (int k = 0; k < n; ++k) chip(stack.chips[downwards ? n - 1 - k : k], flying);
            }
        }
    }
};

} // namespace

// Replaces the contents of `out`. Resting chips come first and moving ones after them, so a
// blended fade is drawn over the stacks already in the picture. A layer outside 0 to 3 leaves the
// list empty.
void collectChips(const TChipLook& look, std::vector<TChipDraw>& out) {
    out.clear();
    if (look.layer < 0 || look.layer > kChipLayerMirror) return;
    const TPlaceWalk walk{look, out};
    walk.sweep(false);
    walk.sweep(true);
}

// [SECTION] OpenGL

namespace {

class TGlChipSink final : public TChipSink {
public:
    void begin(unsigned primitive, unsigned texture) override {
        // The texture has to be bound before glBegin, since OpenGL refuses a bind between glBegin
        // and glEnd.
        if (texture) glBindTexture(GL_TEXTURE_2D, texture);
        glBegin(primitive);
    }
    void vertex(const TChipVertex& v) override {
        // Vertices without their own colour take the one chipColour set, which lets one compiled
        // body serve chips of different greys.
        if (v.coloured) glColor4f(v.r, v.g, v.b, v.a);
        glTexCoord2f(v.u, v.v);
        glVertex3f(v.x, v.y, v.z);
    }
    void end() override { glEnd(); }
};

// The chip frame: x and y span the table, z points up. It is the same for every chip of a pass,
// so the pass reads it once and loads it for each chip.
void readChipFrame(double frame[16]) {
    // Needs the modelview matrix mode to be current. The four moves after the tilt add up to
    // (-0.04, 2.75, -2.37) along the tilted axes; the move before it works along the untilted
    // ones, so it cannot be merged with them.
    setTableCamera();
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-0.1f, -0.7f, 0);
    glTranslatef(-1.62f, 3.15f, -2.57f);
    glTranslatef(1.68f, -2.1f, 0);
    readModelviewMatrix(frame);
}

// The chip's pose in the chip frame.
void loadChipMatrix(const TChipDraw& d, const double frame[16]) {
    // Loads an absolute matrix, so nothing carries over from the chip before and no push or pop is
    // needed.
    glLoadMatrixd(frame);
    const tChipPose& w = d.work;
    if (d.body.layer == kChipLayerMirror) {
        // This half turn and the one in drawChipBody cancel for the body itself but leave its
        // position mirrored: a chip at height z ends up at -(z + thickness), with y unchanged.
        glRotatef(-180, 1, 0, 0);
        glTranslatef(w.x / kLayoutUnit, -w.y / kLayoutUnit, w.z / kLayoutUnit + d.body.solid.thickness);
        glRotatef(-w.rz, 0, 0, 1);
        glRotatef(-w.rx, 1, 0, 0);
        glRotatef(-w.ry, 0, 1, 0);
    } else {
        glTranslatef(w.x / kLayoutUnit, w.y / kLayoutUnit, w.z / kLayoutUnit);
        glRotatef(w.rz, 0, 0, 1);
        glRotatef(w.rx, 1, 0, 0);
        glRotatef(w.ry, 0, 1, 0);
    }
    // Given last, so it turns the body around its own axis before the pose applies.
    if (d.wholeColumn) glRotatef(d.place == 1 ? -10 : -30, 0, 0, 1);
}

// Each layer sets the states it depends on, because the layer drawn before may have left others.
// The mirror and normal layers break out of the switch to turn lighting and textures back on,
// which the early returns skip.
void chipColour(const TChipDraw& d) {
    const float g = d.grey;
    switch (d.body.layer) {
    case kChipLayerShadow:
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        return;
    case kChipLayerPick:
        glDisable(GL_BLEND);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        return;
    case kChipLayerMirror:
        glEnableIfAllowed(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(g, g, g, d.body.mirror * d.alpha);
        break;
    default:
        if (d.blended && d.alpha < 0.9999f) {
            glEnableIfAllowed(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(g, g, g, d.alpha);
        } else {
            glDisable(GL_BLEND);
            glColor4f(g, g, g, g);
        }
        break;
    }
    glEnableIfAllowed(GL_LIGHTING);
    glEnableIfAllowed(GL_TEXTURE_2D);
}

// The shadow volumes go to the frame's batch, in the chip's frame.
class TVolumeChipSink final : public TChipSink {
public:
    // Keeps the matrix pointer, not a copy, so the array has to outlive the sink.
    TVolumeChipSink(const double m[16], bool cullFront) : m(m), cullFront(cullFront) {}
    void begin(unsigned primitive, unsigned) override { beginVolumeStrip(primitive, m, cullFront); }
    void vertex(const TChipVertex& v) override { volumeVertex(v.x, v.y, v.z); }
    void end() override { endVolumeStrip(); }

private:
    const double* m;
    bool cullFront;
};

// The shadow volume's side to cull and its light vector, from where the chip's top lies; `m`
// becomes the chip's modelview.
bool prepareShadowVolume(TChipBody& body, double m[16]) {
    // Reads the chip's origin and a point 0.1 up its axis in eye coordinates, then steps back, so
    // `m` and OpenGL both end with the chip's own matrix. If the upper point is no nearer to the
    // fixed point, the chip counts as facing.
    glTranslatef(0, 0, 0.1f);
    readModelviewMatrix(m);
    const double p1[3] = {m[12], m[13], m[14]};
    glTranslatef(0, 0, -0.1f);
    readModelviewMatrix(m);
    const double p0[3] = {m[12], m[13], m[14]};
    auto far = [](const double p[3]) {
        const double dx = 10 - p[0], dy = 10 - p[1], dz = 20 - p[2];
        return dx * dx + dy * dy + dz * dz;
    };
    const bool facing = far(p1) >= far(p0);
    double inverse[16] = {};
    invertMatrix3(m, inverse);
    inverse[12] = p0[0], inverse[13] = p0[1], inverse[14] = p0[2];
    // Ten times the way from the light point (40, 30, 30) to the chip, turned into the chip's
    // frame. Together with the factor 11 in the volume, this puts each far point about ten light
    // distances behind its near one.
    transformVec3(inverse, body.light, static_cast<float>(-10 * (40 - p0[0])), static_cast<float>(-10 * (30 - p0[1])),
                  static_cast<float>(-10 * (30 - p0[2])));
    return facing == (shadowSide == 1);
}

void drawChipBody(TChipDraw& d) {
    if (d.body.layer == kChipLayerMirror) glRotatef(180, 1, 0, 0);
    if (d.body.layer == kChipLayerShadow) {
        double m[16];
        // Has to run before the walk, which reads the light vector written into the body here.
        const bool cullFront = prepareShadowVolume(d.body, m);
        TVolumeChipSink sink(m, cullFront);
        walkChipBody(d.body, sink);
        return;
    }
    TGlChipSink sink;
    const TChipBody& b = d.body;
    // Vertex colours of the mirror's column tops follow their heights: those are drawn as they
    // come; every other body is one of a few forms, each compiled once.
    if (b.layer == kChipLayerMirror && b.columnTop) {
        walkChipBody(b, sink);
        return;
    }
    using TKey = std::tuple<int, float, float, int, int, int, bool, bool, int, unsigned, unsigned>;
    static TGlListCache<TKey> bodies(1024);
    // Holds what the walk reads for these bodies, textures included, as their binds are part of
    // the walk. Grey and alpha are set outside it and stay out of the key. A new field that
    // changes the geometry must be added here, or chips would share a wrong list.
    const TKey key{b.layer,   b.solid.radius, b.solid.thickness, b.segments,    b.tiles,      b.tile,
                   b.covered, b.columnTop,    b.columnPosition,  b.faceTexture, b.edgeTexture};
    bodies.draw(key, [&b, &sink] { walkChipBody(b, sink); });
}

TChipLook lookOf(TTLMApplication& form, int layer) {
    const TTLMOptions& o = form.appoptions;
    TChipLook look;
    look.layer = layer;
    look.detail3d = o.detail3d;
    look.reducedEffects = o.reducedEffects();
    look.lowestEffects = o.lowEffects();
    look.coinsAsChips = o.debug(dsDebugCounter);
    look.gray = envparam.gray;
    look.blight = envparam.blight;
    look.reflection = envparam.reflection;
    look.refWeg = envparam.ref_weg;
    return look;
}

} // namespace

void drawChips(int layer) {
    if (cg.spielart != kPokerKind || !sceneapp) return;
    TTLMApplication& form = *sceneapp;
    // Both calls run in every layer before any chip is read, as the indexes and column tops are
    // taken from the stacks they leave behind. The housekeeping layer needs nothing more.
    switchSeatCarriers();
    compactChipStacks();
    if (layer == kChipLayerHousekeeping) return;
    static std::vector<TChipDraw> chips; // kept between frames: no allocation in a steady frame
    collectChips(lookOf(form, layer), chips);
    glMatrixMode(GL_MODELVIEW);
    double frame[16];
    readChipFrame(frame);
    for (TChipDraw& d : chips) {
        // The name is loaded before the body, because OpenGL does not allow it between glBegin and
        // glEnd.
        if (layer == kChipLayerPick) glLoadName(static_cast<GLuint>(d.pickName));
        loadChipMatrix(d, frame);
        chipColour(d);
        drawChipBody(d);
    }
    // Blending may still be on from the last chip. The modelview is not restored, so whatever
    // draws next has to load its own.
    glDisable(GL_BLEND);
}
