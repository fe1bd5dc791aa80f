/*
 * Builds one card surface from a corner polygon, a quad strip and a second corner polygon, handing
 * each vertex to the given sink. drawCardMesh picks the subdivision, then the walker bends each
 * point and colours it for the pass. The order of the vertices matters, because the shadow outline
 * is later rebuilt from the sequence in which they reach lists A and B. The deck outline is the
 * one piece of shared state written here.
 */
#include "scene/card_mesh.h"

#include "scene/card_silhouette.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

int byDetail(int detail, const int (&values)[5], int otherwise) {
    return detail >= 1 && detail <= 5 ? values[detail - 1] : otherwise;
}

// Where a vertex of card coordinates (X, Y) lies, and its colour in the pass; `count` is the
// segment or point count of its primitive.
struct Walker {
    const TCardWork& w;
    TCardMeshSink& sink;
    bool flat; // a single-segment strip: no bend anywhere

    void vertex(float X, float Y, int count, TSilhouetteList list) const {
        TMeshVertex v{X * w.W / kMeshUnit, Y * w.H / kMeshUnit, 0, 0, 0, 1, 1, 1, 1};
        // Bending comes before shading, because the tilt passed to cardShade is derived from v.z;
        // a flat card keeps depth 0 and so tilt 0.
        if (!flat) {
            v.x += cardBendOffset(w, 1, w.bend, Y, X);
            v.y += cardBendOffset(w, 2, w.bend, Y, X);
            v.z = cardBendOffset(w, 3, w.bend, Y, X);
        }
        float rgba[4] = {1, 1, 1, 1};
        switch (w.settings.pass) {
        case kCardShadowPass:
            break;
        case kCardReflectionPass:
            v.u = 1 - X, v.v = Y;
            cardMirrorColour(w, Y, rgba);
            break;
        default:
            if (w.textureFlip) {
                v.u = 1 - X, v.v = 1 - Y;
                cardShade(w, count, static_cast<int>(std::nearbyint(count * v.z * (1.6f - X + Y) * 500)), 1 - X, 1 - Y,
                          rgba);
            } else {
                v.u = X, v.v = Y;
                cardShade(w, count, static_cast<int>(std::nearbyint(count * v.z * (1.6f + X - Y) * 500)), X, Y, rgba);
            }
            break;
        }
        v.r = rgba[0], v.g = rgba[1], v.b = rgba[2], v.a = rgba[3];
        sink.vertex(v, list);
    }

    // One rounded corner: n + 1 points of the quadratic curve whose control point is the card
    // corner (cx, cy); `clockwise` runs it from the corner's y side to its x side.
    void corner(int cornerIndex, float rx, float r, int n) const {
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n), a = t * t, b = (1 - t) * (1 - t);
            float X = 0, Y = 0;
            switch (cornerIndex) {
            case 0:
                X = rx * a, Y = r * b;
                break; // bottom-left, from (0, r) to (rx, 0)
            case 1:
                X = 1 - rx * b, Y = r * a;
                break; // bottom-right, from (1 - rx, 0) to (1, r)
            case 2:
                X = 1 - rx * a, Y = 1 - r * b;
                break; // top-right, from (1, 1 - r) to (1 - rx, 1)
            default:
                X = rx * b, Y = 1 - r * a;
                break; // top-left, from (rx, 1) to (0, 1 - r)
            }
            vertex(X, Y, n, TSilhouetteList::A);
        }
    }

    // The two corners follow each other round the card, and the closing edge joins the same two
    // points as the strip's first or last pair, so the bent parts meet without a gap.
    void polygon(int first, int second, float rx, float r, int n) const {
        sink.begin(GL_POLYGON);
        corner(first, rx, r, n);
        corner(second, rx, r, n);
        sink.end();
    }

    // The middle strip of k segments; the deck's outline is taken before it.
    void strip(float startX, float startY, float rx, float r, int k) const {
        if (w.settings.pass == kCardShadowPass && w.pile == 11 && !w.flying && w.settings.reducedEffects &&
            deckOutline.count <= 4) {
            const float x0 = startY * w.W / kMeshUnit, x1 = (startY + 1) * w.W / kMeshUnit;
            const float y0 = (startX + 0.1f) * w.H / kMeshUnit, y1 = (startX + 0.9f) * w.H / kMeshUnit;
            deckOutline.append(x0, y0, 0);
            deckOutline.append(x1, y0, 0);
            deckOutline.append(x0, y1, 0);
            deckOutline.append(x1, y1, 0);
        }
        sink.begin(GL_QUAD_STRIP);
        // B takes the left or top edge and A the opposite one. Together with the polygons' points,
        // A runs round the rest of the card, and B read backwards closes the outline.
        for (int i = 0; i <= k; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(k);
            if (w.bendAcross) {
                const float X = rx + (1 - 2 * rx) * f;
                vertex(X, 1, k, TSilhouetteList::B);
                vertex(X, 0, k, TSilhouetteList::A);
            } else {
                const float Y = r + (1 - 2 * r) * f;
                vertex(0, Y, k, TSilhouetteList::B);
                vertex(1, Y, k, TSilhouetteList::A);
            }
        }
        sink.end();
    }
};

} // namespace

int cardCornerPoints(const TCardWork& w) {
    const TCardMeshSettings& s = w.settings;
    int n = byDetail(s.detail3d, {1, 2, 3, 4, 5}, 4);
    if (!s.inGame) ++n;
    // The cap comes before the pile bonus: at detail 3 outside a game, pile 1 gets 3 + 1 + 1 = 5,
    // and with the reduced mesh 2 + 1 = 3.
    if (s.reducedMesh) n = std::min(n, 2);
    if (w.pile == 1 || w.pile == 11) ++n;
    if (w.pile == 11 && w.deckBelowTop && !w.flying) n = std::min(n, 4);
    return n;
}

int cardStripSegments(const TCardWork& w) {
    const TCardMeshSettings& s = w.settings;
    int k = w.pile == 1 ? byDetail(s.detail3d, {2, 5, 6, 10, 16}, 4) : byDetail(s.detail3d, {2, 3, 4, 6, 12}, 4);
    if (!s.inGame) k += 2;
    // Such cards keep their full subdivision in the shadow pass. Elsewhere the caps apply before
    // the extra segment: at detail 5 in a game, pile 1 has 16 + 1 = 17 segments, and with
    // lowEffects 2 + 1 = 3.
    const bool unlimited = s.pass == kCardShadowPass && (w.pile == 1 || (w.flying && w.flightState == 1));
    if (!unlimited) {
        if (s.reducedMesh) k = std::min(k, 3);
        if (s.lowEffects) k = std::min(k, 2);
    }
    if ((w.pile == 1 || w.pile == 11) && k > 1) ++k;
    // One segment makes drawCardMesh treat the whole card as flat, so its bend is ignored.
    if ((w.pile > 10 && !w.flying) && !(w.pile == 12 && s.highDetail)) k = 1;
    return k;
}

float cardBendOffset(const TCardWork& w, int kind, float bend, float Y, float X) {
    const float b = (1 - w.Q) * bend;
    // The back is turned by 180 degrees, so X and the sign of the depth are reversed to let it
    // follow the face's curve.
    if (w.surface) X = 1 - X;
    const float sign = w.surface ? -1.0f : 1.0f;
    if (!w.bendAcross) {
        // t runs from -1 to 1 along the height and is 0 in the middle, which stays put. With bend
        // 10, no taper and Q 0, the face's ends shift by 0.1 in depth and by 100 / 6400 = 0.016
        // inwards, which offsets some of the curve's extra length.
        const float b2 = (1 - w.taper * X) * b, t = (Y - 0.5f) * 2;
        if (kind == 1) return 0;
        if (kind == 2) return -t * t * t * b2 * b2 / 400 / 16;
        return sign * t * t * b2 / 100;
    }
    const float b2 = (1 - w.taper * Y) * b * w.W / w.H, t = (X - 0.5f) * 2;
    if (kind == 1) return -t * t * t * b2 * b2 / 400 / 16;
    if (kind == 2) return 0;
    return sign * t * t * b2 / 100;
}

void cardShade(const TCardWork& w, int count, int tilt, float a, float s, float rgba[4]) {
    const TCardMeshSettings& o = w.settings;
    const float gray = static_cast<float>(o.gray);
    float b;
    if (o.plainShade) {
        b = 1 - (1.08f - s) * w.L * 0.25f;
    } else {
        const float c = w.L * (1.08f - 1.5f * s);
        if (w.pile == 1) {
            b = w.surface ? std::clamp((s - 0.55f) * 2.7f, 0.5f, 0.7f)
                          : std::clamp((s - 0.55f) * 2.7f, 0.2f, 0.85f) + 0.09f - a * s * 0.5f;
            b = (gray / 120 + 1.08f) * (b - (w.slot == 2 ? 0.25f : 0.32f));
            if (o.blight == 2) b += 0.1f;
        } else {
            // Darkest at the foot: with gray 40 and L 1, s = 0 gives 1 - 0.26 - 0.28 = 0.47 and s
            // = 1 gives 0.98, before the 0.1 added below.
            b = 1 - 0.22f * c * c * (gray - 2) / 38 - 0.29f * (0.95f - s);
        }
        if (w.pile == 12 && o.highDetail) {
            // Dividing m by k cancels the count that went into the tilt, so apart from rounding
            // the shading does not depend on the subdivision. Either sign of tilt darkens.
            const float m = static_cast<float>(tilt), k = static_cast<float>(count);
            const float slotShift = (static_cast<float>(w.slot) - 1.2f) / 25;
            if (count <= 0)
                b -= 0.075f;
            else if (m < 0)
                b += (m / k * 0.03f) * gray / 45 - slotShift;
            else
                b -= std::min(m / k * 0.03f, 0.7f) * gray / 45 + slotShift;
        }
        b += 0.1f;
    }
    if (o.fullBright) b = 1;
    // Mode 3 fades by alpha and keeps the brightness; the others handled here give colour and
    // alpha one common value: A 0.5 and b 0.8 make 0.32 + 0.13 = 0.45.
    if (o.cardFadeMode != 2 && w.A < 1) {
        if (o.cardFadeMode == 3) {
            rgba[0] = rgba[1] = rgba[2] = b, rgba[3] = w.A;
        } else {
            const float v = w.A * b * 0.8f + (w.A + b) * 0.1f;
            rgba[0] = rgba[1] = rgba[2] = rgba[3] = v;
        }
        return;
    }
    const float a2 = 1 - (1 - w.A) * 1.5f;
    b = b * a2 * 0.8f + (b + a2) * 0.1f;
    if (o.blight == 2) b *= 0.82f;
    rgba[0] = rgba[1] = rgba[2] = b, rgba[3] = 1;
}

void cardMirrorColour(const TCardWork& w, float s, float rgba[4]) {
    const TCardMeshSettings& o = w.settings;
    const float a = static_cast<float>(o.reflection) / 99;
    float alpha = a * (w.E1 * s + w.E2 * (1 - s));
    if (w.pile == 1)
        alpha = a * (1 - s) * (1 - s) * 0.5f;
    else if (w.pile >= 2 && w.pile <= o.seatCount)
        alpha = o.schritt <= 7 ? 2.7f * a * s : 2.7f * a * (1 - s);
    alpha = std::max(alpha, 0.0f);
    const bool board = w.pile == 12 && o.highDetail;
    rgba[0] = rgba[1] = rgba[2] = board ? 0.84f : 0.94f;
    rgba[3] = board ? 0.6f * alpha : alpha;
}

void drawCardMesh(const TCardWork& w, TCardMeshSink& sink) {
    const int n = cardCornerPoints(w), k = cardStripSegments(w);
    const Walker walk{w, sink, k == 1};
    // rx is scaled by H / W so that a corner is as wide as it is high: corner 6 on a card of 178
    // by 290 gives 0.06 * 290 = 17.4 and 0.098 * 178 = 17.4.
    const float r = w.corner / 100, rx = r * w.H / w.W;
    if (!w.bendAcross) {
        walk.polygon(0, 1, rx, r, n);
        walk.strip(0, r, rx, r, k);
        walk.polygon(2, 3, rx, r, n);
    } else {
        walk.polygon(3, 0, rx, r, n);
        walk.strip(rx, 0, rx, r, k);
        walk.polygon(1, 2, rx, r, n);
    }
}
