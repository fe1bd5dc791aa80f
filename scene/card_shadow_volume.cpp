#include "scene/card_shadow_volume.h"

#include "scene/card_silhouette.h"

#include <GL/gl.h>

TPointList<kSilhouettePoints> silhouetteA;
TPointList<kSilhouettePoints> silhouetteB;
TPointList<kDeckOutlinePoints> deckOutline;

namespace {

class SilhouetteSink final : public TCardMeshSink {
public:
    explicit SilhouetteSink(bool face) : face(face) {}
    void begin(unsigned) override {}
    void end() override {}
    void vertex(const TMeshVertex& v, TSilhouetteList list) override {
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
