/*
 * Collects a card's outline by running the mesh into the silhouette lists, then stretches that
 * outline away from a light point into a shadow volume. collectCardSilhouette has to run before
 * drawCardShadowVolume, with the card's transform still current; an empty list A ends the work
 * early. The volume is computed in the card's own frame, so the light is brought there through the
 * inverse of the saved matrix, and the strips go to the frame's batch.
 */
#include "scene/card_shadow_volume.h"

#include "scene/card_silhouette.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"
#include "scene/shadow_volume_batch.h"

#include <GL/gl.h>

namespace {

// The volume goes to the frame's batch, in the card's frame.
class VolumeSink final : public TCardMeshSink {
public:
    explicit VolumeSink(bool cullFront) : cullFront(cullFront) {}
    void begin(unsigned primitive) override { beginVolumeStrip(primitive, cardModelview, cullFront); }
    void end() override { endVolumeStrip(); }
    void vertex(const TMeshVertex& v, TSilhouetteList) override { volumeVertex(v.x, v.y, v.z); }

private:
    bool cullFront;
};

class SilhouetteSink final : public TCardMeshSink {
public:
    explicit SilhouetteSink(bool face) : face(face) {}
    void begin(unsigned) override {}
    void end() override {}
    void vertex(const TMeshVertex& v, TSilhouetteList list) override {
        // The back adds no points, so the two surfaces of a card do not both cast a volume.
        if (!face) return;
        (list == TSilhouetteList::A ? silhouetteA : silhouetteB).append(v.x, v.y, v.z);
    }

private:
    bool face;
};

} // namespace

void collectCardSilhouette(const TCardWork& w) {
    SilhouetteSink sink(w.faceSurface);
    drawCardMesh(w, sink);
}

int deckWallPoints(const TCardWork& w) {
    return w.settings.reducedEffects && w.pile == 11 && w.slot > 1 && !w.flying &&
                   deckOutline.count == kDeckOutlinePoints
               ? 10
               : 0;
}

void emitCardShadowVolume(const TCardWork& w, const double light[3], TCardMeshSink& sink) {
    if (silhouetteA.count == 0) return;
    if (w.pile == 11 && w.slot <= 1 && !w.flying) return; // the bottom of the deck casts nothing
    static constexpr int kWallCorner[10] = {1, 2, 2, 1, 1, 3, 4, 4, 3, 3};
    const int a = silhouetteA.count, b = silhouetteB.count, e = deckWallPoints(w);
    const bool deckWalls = w.pile == 11 && w.settings.reducedEffects;
    sink.begin(GL_QUAD_STRIP);
    // The lists are read from index 1: A forwards, B backwards, then A's first point closes the
    // ring. With a = 12 and b = 5, j = 13 reads point 5 of B, j = 17 its point 1 and j = 18 point
    // 1 of A.
    for (int j = 1; j <= a + b + 1 + e; ++j) {
        TSilhouettePoint p;
        if (j <= a) {
            p = silhouetteA.points[j];
        } else if (j <= a + b) {
            p = silhouetteB.points[b + 1 - (j - a)];
        } else if (j == a + b + 1) {
            p = silhouetteA.points[1];
        } else {
            const int k = j - (a + b + 1);
            // The ten wall points form two separate strips of five.
            if (k == 1 || k == 6) {
                sink.end();
                sink.begin(GL_QUAD_STRIP);
            }
            const TSilhouettePoint& corner = deckOutline.points[kWallCorner[k - 1]];
            const bool raised = k == 3 || k == 4 || k == 6 || k == 7;
            p = {corner.x, corner.y, raised ? w.slotZ / 502 : 0.0f};
        }
        if (p.x == -10) continue;
        if (deckWalls) p.y *= 0.99f;
        const TMeshVertex near{p.x, p.y, p.z, 0, 0, 1, 1, 1, 1};
        // Equals p + 10 * (p - l), where l is the light point relative to the card in its own
        // frame and light holds -10 * l. For p.x = 1 and l.x = 2 this is 11 - 20 = -9.
        const TMeshVertex far{static_cast<float>(11 * p.x + light[0]),
                              static_cast<float>(11 * p.y + light[1]),
                              static_cast<float>(11 * p.z + light[2]),
                              0,
                              0,
                              1,
                              1,
                              1,
                              1};
        sink.vertex(near, TSilhouetteList::A);
        sink.vertex(far, TSilhouetteList::A);
    }
    sink.end();
}

TLightPoint cardLightPoint(int pile, int slot) {
    if (pile == 1 && slot == 1) return {40, 40, 60};
    if (pile == 1 && slot == 2) return {40, 40, 30};
    return {40, 70, 45};
}

void saveCardModelview() {
    glPushMatrix();
    glGetDoublev(GL_MODELVIEW_MATRIX, cardModelview);
    glPopMatrix();
}

void drawCardShadowVolume(const TCardWork& w) {
    if (silhouetteA.count == 0) return;
    // Probing 0.1 along the card's normal tells whether its front faces the fixed point (10, 10,
    // 20), which together with shadowSide sets the culling.
    glTranslatef(0, 0, 0.1f);
    saveCardModelview();
    const double p1[3] = {cardModelview[12], cardModelview[13], cardModelview[14]};
    glTranslatef(0, 0, -0.1f);
    // Saved again once the shift is undone, because the inverse below and the volume sink both
    // read cardModelview.
    saveCardModelview();
    const double p0[3] = {cardModelview[12], cardModelview[13], cardModelview[14]};
    const double eye[3] = {10, 10, 20};
    auto distance2 = [&eye](const double(&p)[3]) {
        return (eye[0] - p[0]) * (eye[0] - p[0]) + (eye[1] - p[1]) * (eye[1] - p[1]) +
               (eye[2] - p[2]) * (eye[2] - p[2]);
    };
    const bool facing = distance2(p1) < distance2(p0);

    const TLightPoint lp = cardLightPoint(w.pile, w.slot);
    const double lightPoint[3] = {lp.x, lp.y, lp.z};
    double inverse[16] = {};
    invertMatrix3(cardModelview, inverse);
    double light[3];
    transformVec3(inverse, light, static_cast<float>(-10 * (lightPoint[0] - p0[0])),
                  static_cast<float>(-10 * (lightPoint[1] - p0[1])), static_cast<float>(-10 * (lightPoint[2] - p0[2])));
    VolumeSink sink(facing == (shadowSide == 1));
    emitCardShadowVolume(w, light, sink);
}
