// Shaded frames of windows, name plates and speech bubbles: the cut-corner frame, the bent
// window of the "Gebogen" style and the rounded bubble with its tail. All draw in the
// caller's transform at 1/497 GL unit a design unit, from the shape's top-left corner.
#include "talmu/application.h"

#include "platform/rounding.h"

#include <GL/gl.h>
#include <array>
#include <cmath>

namespace {

constexpr float kUnit = 497;

// A point of a frame ring: its corner (0 or 1 each) and its offset from that corner.
struct TRingPoint {
    // All four are fractions of the frame's width and height; X runs from 0 at the left to 1 at
    // the right, Y from 0 at the bottom to 1 at the top.
    float cx, cy, dx, dy;
    float X() const { return cx + dx; }
    float Y() const { return cy + dy; }
    // Moved outward by m units of the ring's scales a (x) and b (y).
    std::array<float, 2> outset(float m, float a, float b) const {
        // Corner 0 moves to -m * a and corner 1 to 1 + m * a, while the rounding offset stays
        // unscaled. With w 200, a 0.01 and m 1, the sides lie at -2 and 202 design units.
        return {(1 + 2 * m * a) * cx - m * a + dx, (1 + 2 * m * b) * cy - m * b + dy};
    }
    // The outer edge of the drop shadow, which falls to the lower right.
    std::array<float, 2> shadowEdge(float a, float b) const {
        // The edge reaches 12 a beyond the left side but 24 a beyond the right, and 9.6 b above
        // the top but 14.4 b below the bottom.
        return {(1 + 36 * a) * cx - 12 * a + dx, (1 + 24 * b) * cy - 14.4f * b + dy};
    }
};

using TColour = plat::CArray<float, 1, 4>;

} // namespace

// Fills the body as a polygon, then lays strips around it for the bevel, the dark edge and the
// shadow. On return the caller's matrix has moved down by the frame's height, in the style 3
// branch as well, so later drawing starts from the bottom edge in either style.
void TTLMApplication::paintcustomround(int, int x, int, float w, float h, int radius, float alpha, bool compact) {
    if (appoptions.windowstyle == 3) {
        paintcustomroundNew(1, x, 0, plat::roundHalfEven(w), plat::roundHalfEven(h), alpha);
        glTranslatef(0, -h / kUnit, 0);
        return;
    }
    // A large window on the right is narrowed and moved right: x 400, w 400 and h 400 give a width
    // of 368 and a shift of 22 / 639.
    if (h >= 350 && h <= 480 && w > 300 && x + w / 2 > 550) {
        w = static_cast<float>(plat::roundHalfEven(0.92 * w));
        glTranslatef(plat::roundHalfEven(0.06 * w) / 639.0f, 0, 0);
    }
    glTranslatef(0, -h / kUnit, 0);
    const bool full = (h >= 100 || h == 77 || h == 53) && !compact;
    const float a = full ? 2.2f / w : 1.8f / w, b = full ? 2.2f / h : 1.6f / h;

    const bool small = h < 200 && w < 300 && Width() < 1000;
    // The cut as a fraction of the height: radius 60 on a full frame gives 0.25 before the
    // adjustments below. rx turns it into a fraction of the width, so that both legs of the cut
    // match in length, apart from the aspect correction.
    float g = radius / (full ? 60.0f : 90.0f) * 0.25f;
    if (small) g *= 1.5f;
    if (appoptions.is169) g *= w < 80 ? 0.78f : 0.86f;
    if (appoptions.is1610) g *= w < 80 ? 0.85f : 0.92f;
    const float ry = g, rx = static_cast<float>(g / w * h / viewaspect * 4 / 3);
    // Two points a corner, counter-clockwise from the left edge just above the lower left corner.
    // The fill and all the strips rely on this order.
    const TRingPoint ring[8] = {{0, 0, 0, ry},  {0, 0, rx, 0},  {1, 0, -rx, 0}, {1, 0, 0, ry},
                                {1, 1, 0, -ry}, {1, 1, -rx, 0}, {0, 1, rx, 0},  {0, 1, 0, -ry}};
    const float S = small ? 1.35f * 1.5f : 1.35f;
    const float drop = h > 150 ? 12 / kUnit : 0;

    const TColour& c1 = appoptions.colours[4];
    const TColour& c2 = appoptions.colours[5];
    const float bodyf = h == 105 ? 0.84f : h == 53 ? 0.9f : h < 61 ? 0.92f : 1.0f;
    auto colour = [&](int mode, const TRingPoint& p) {
        const float X = p.X(), Y = p.Y();
        switch (mode) {
        case 0: {
            // Blends from entry 5 at the lower left (k 0) to entry 4 at the upper right (k 1).
            // Frames that are not full start at k 0.4, so their gradient is weaker.
            float k = (0.5f * X + Y) / 1.5f;
            if (!full) k = 0.4f + 0.6f * k;
            glColor4f(c2[1] * (1 - k) + c1[1] * k, c2[2] * (1 - k) + c1[2] * k, c2[3] * (1 - k) + c1[3] * k,
                      (c2[4] * (1 - k) + c1[4] * k) * alpha * bodyf);
            break;
        }
        case 1: {
            // Brightness of the bevel, highest at the upper left. Values below -0.8 are folded
            // back up, which gives the lower right a second gleam: X 1, Y 0 yields about -1.12,
            // which becomes 0.22.
            float s = 1.48f * ((1.5f * Y + 0.5f - 0.6f * X) / 1.8f - 0.7f);
            if (s < -0.8f) s = 3.2f * (-0.8f - s) - 0.8f;
            if (s > 0.52f) s += 3 * (s - 0.52f);
            glColor4f(1.5f * (c2[1] * (1 - Y) + c1[1] * Y + s), 1.5f * (c2[2] * (1 - Y) + c1[2] * Y + s),
                      1.5f * (c2[3] * (1 - Y) + c1[3] * Y + s), s > 0.55f || s < -0.5f ? alpha : 0.96f * alpha);
            break;
        }
        case 2:
            glColor4f(0, 0, 0, alpha);
            break;
        case 3:
            // The shadow is densest at the lower right, 0.74 at X 1, Y 0, against 0.38 at the
            // upper left.
            glColor4f(0, 0, 0, (0.16f * X + 0.38f + 0.2f * (1 - Y)) * alpha);
            break;
        default:
            glColor4f(0, 0, 0, 0);
        }
    };
    auto vertex = [&](std::array<float, 2> p) { glVertex3f(p[0] * w / kUnit, p[1] * h / kUnit - drop, 0); };
    auto raw = [](const TRingPoint& p) { return std::array<float, 2>{p.X(), p.Y()}; };

    const int detail = appoptions.detail3d;
    // A shadow needs a full frame and a detail other than 1; other frames end with the dark edge,
    // or with the bevel at detail 2 and below.
    const int passes = full ? (detail == 1 ? 3 : 4) : (detail <= 2 ? 2 : 3);
    glBegin(GL_POLYGON);
    for (const auto& p : ring) colour(0, p), vertex(raw(p));
    glEnd();
    for (int pass = 2; pass <= passes; ++pass) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i <= 8; ++i) { // the first pair again closes the ring
            const TRingPoint& p = ring[i % 8];
            // Each strip begins on the outline where the one before it ended, so no gap opens
            // between them; a changed factor has to be changed in both.
            if (pass == 2) colour(0, p), vertex(raw(p)), colour(1, p), vertex(p.outset(1.3f * S, a, b));
            if (pass == 3) colour(1, p), vertex(p.outset(1.3f * S, a, b)), colour(2, p), vertex(p.outset(2 * S, a, b));
            if (pass == 4) colour(3, p), vertex(p.outset(2 * S, a, b)), colour(4, p), vertex(p.shadowEdge(a, b));
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
}

// Draws four upright bands from top to bottom: the right rim, the body, the left rim and a soft
// shadow beyond the right rim. Neighbouring bands use the same x formula for their common edge and
// must keep doing so to stay joined.
void TTLMApplication::paintcustomroundNew(int mode, int, int y, int w, int h, float alpha) {
    // The product is taken in 64 bits so that it cannot overflow; a width or height of zero draws
    // nothing.
    if (static_cast<long long>(w) * h <= 0) return;
    const int detail = appoptions.detail3d;
    int n = detail == 3 ? 10 : detail == 2 ? 8 : detail == 1 ? 7 : 12;
    const float W = w / kUnit;
    float H;
    bool tall = false;
    if (mode == 1 || h <= 360) {
        // Mode 1 keeps the given height exactly, while a dialog background gets 10 units more.
        H = mode == 1 ? -h / kUnit : -(h + 10) / kUnit;
        n -= 3;
    } else {
        // This shift stays in the matrix after the return.
        glTranslatef(0, y / kUnit, 0); // a tall window spans the screen from its top
        H = -602 / kUnit;
        tall = true;
    }
    const bool logo = tilogo != 0 && tall && w >= 50 && h >= 50;
    const TColour& b1 = appoptions.colours[4];
    const TColour& b2 = appoptions.colours[5];
    const TColour& b3 = appoptions.colours[6];
    const TColour& b4 = appoptions.colours[7];

    for (int band = 0; band < 4; ++band) {
        // Needed anew for every band, since the band before switched texturing off after its logo
        // strip.
        if (logo) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, tilogo2);
        }
        glBegin(GL_QUAD_STRIP);
        bool restarted = false; // the untextured strip after the logo strip has begun
        for (int i = 0; i <= n; ++i) {
            float t = static_cast<float>(i) / n;
            if (logo && i == 1) t = 1 / 19.0f;
            if (logo && i == 2 && !restarted) { // the logo strip ends at 1/19 of the height
                glEnd();
                glDisable(GL_TEXTURE_2D);
                glBegin(GL_QUAD_STRIP);
                restarted = true;
                // Stepping back repeats the row at 1/19 as the first of the new strip, so both
                // strips share that edge; the next round goes on with i 2.
                --i, t = 1 / 19.0f;
            }
            // For a tall window q runs from -0.7 at both ends to 0.3 in the middle, which moves
            // the left and right sides together by 0.05 GL units to the left. A low window has a
            // constant q and straight sides.
            const float q = tall ? std::sin(3.14159f * t) - 0.7f : 0.1f;
            float x1, x2;
            switch (band) {
            case 0:
                x1 = W - 0.05f * (q - 0.2f), x2 = W - 0.05f * q;
                break;
            case 1:
                x1 = W - 0.05f * q, x2 = tall ? -0.05f * q : 0.05f * q;
                break;
            case 2:
                x1 = tall ? -0.05f * q : 0.05f * q;
                x2 = tall ? -0.05f * (q + 0.2f) : 0.05f * (q - 0.2f);
                break;
            default:
                x1 = W - 0.05f * (q - (tall ? 1.4f : 0.4f)), x2 = W - 0.05f * (q - 0.2f);
            }
            const float tt = tall ? 600 * t : t;
            // Weights of colour entries 7, 5 and 6, which add up to 1 in every branch. At t 0.05
            // in a low window k4 is 0.7 and k2 0.3; at t 0.5 entries 5 and 6 count half each.
            float k4 = 0, k2 = 1 - t, k3 = t;
            if (tall ? tt < 31 : t < 0.1f) {
                k4 = tall ? 0.4f + 0.6f * (1 - tt / 31) : 0.4f + 0.6f * (0.1f - t) / 0.1f;
                k2 = 1 - k4, k3 = 0;
            } else if (tall ? tt > 500 : t > 0.7f) {
                k4 = tall ? 0.3f * (tt - 500) / 100 : (t - 0.7f) / 0.3f;
                k2 = 0, k3 = 1 - k4;
            }
            float C[4];
            for (int ch = 0; ch < 4; ++ch)
                C[ch] = band == 3 ? b1[ch + 1] : k4 * b4[ch + 1] + k2 * b2[ch + 1] + k3 * b3[ch + 1];
            const float R = C[0], G = C[1], B = C[2], A = C[3];
            const float y0 = H * t;
            const bool textured = logo && !restarted;
            if (textured) glTexCoord2f(0, 1 - 19 * t);
            switch (band) {
            case 0:
                glColor4f(R / 2, G / 2, B / 2, 0.9f * alpha);
                break;
            case 1:
                glColor4f(0.8f * R, 0.8f * G, 0.8f * B, A * alpha);
                break;
            case 2:
                glColor4f(1.2f * R, 1.2f * G, 1.2f * B, 1.2f * A * alpha);
                break;
            default:
                // The outer edge is fully transparent, so the shadow fades out to the right.
                glColor4f(0, 0, 0, 0);
            }
            glVertex3f(x1, y0, 0);
            if (textured) glTexCoord2f(1, 1 - 19 * t);
            switch (band) {
            case 0:
                glColor4f(R, G, B, A * alpha);
                break;
            case 1:
                glColor4f(1.2f * R, 1.2f * G, 1.2f * B, A * alpha);
                break;
            case 2: {
                auto lit = [&](float v) { return 0.1f + 0.3f * k2 + 2 * v; };
                glColor4f(lit(R), lit(G), lit(B), 0.22f * alpha);
                break;
            }
            default:
                glColor4f(R / 2, G / 2, B / 2, 0.54f * alpha);
            }
            glVertex3f(x2, y0, 0);
        }
        glEnd();
    }
    if (logo) painttransquad2(tilogo, 112, 86, alpha, w / 2 - 35, 3);
}

// Draws the bubble's body, then an outline from detail 2 and a shadow from detail 3. The matrix
// stays moved down by the bubble's height on return.
void TTLMApplication::paintcustomroundC(int tex, int, int, int w, int h, int radius, float alpha, int) {
    const TColour& c1 = appoptions.colours[4];
    if (tex != 0) {
        if (!appoptions.debug(dsWireframe)) glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, tex);
        glColor4f(1, 1, 1, appoptions.colours[5][4] * alpha);
    }
    const float a = 2.0f / w, b = 2.0f / h;
    glTranslatef(0, -h / kUnit, 0);
    const int detail = appoptions.detail3d;
    // At most 8, because the ring array has room for 9 points on each of its three rounded
    // corners.
    const int n = detail == 1 ? 4 : detail <= 3 ? 6 : 8;
    // With h 100 and radius 60 this is 0.36, a rounding of 36 units; rx expresses the same length
    // as a fraction of the width.
    const float r = (10.0f / h + 0.5f) * radius / 100;
    const float ry = r, rx = r * h / w;

    // The ring: the tail corner (3 points, the middle one the tip), then three rounded corners.
    std::array<TRingPoint, 3 + 3 * 9> ring{};
    int count = 0;
    for (int i = 0; i <= 2; ++i) {
        const float u = (i / 2.0f) * (i / 2.0f), v = ((2 - i) / 2.0f) * ((2 - i) / 2.0f);
        TRingPoint p{0, 0, rx * u, ry * v};
        // Puts the tip outside the lower left corner: with w 200 and h 100 its base is at -0.114
        // and -0.12, before the rounding offset pulls it back a little.
        if (i == 1) p.cx = 1.2f * (-5.0f / w - 0.07f), p.cy = -5.0f / h - 0.07f;
        ring[count++] = p;
    }
    for (int corner = 1; corner <= 3; ++corner)
        for (int i = 0; i <= n; ++i) {
            // Squared steps bend the corner: halfway round, u and v are both 0.25, so the point
            // lies a quarter of the rounding away from each edge. The corners follow
            // counter-clockwise from the lower right, continuing the tail's order.
            const float u = (static_cast<float>(i) / n) * (static_cast<float>(i) / n);
            const float v = (static_cast<float>(n - i) / n) * (static_cast<float>(n - i) / n);
            if (corner == 1) ring[count++] = {1, 0, -rx * v, ry * u};
            if (corner == 2) ring[count++] = {1, 1, -rx * u, -ry * v};
            if (corner == 3) ring[count++] = {0, 1, rx * v, -ry * u};
        }
    auto vertex = [&](std::array<float, 2> p) { glVertex3f(p[0] * w / kUnit, p[1] * h / kUnit, 0); };

    glBegin(GL_POLYGON);
    for (int i = 0; i < count; ++i) {
        const TRingPoint& p = ring[i];
        const float Y = p.Y();
        // Shades from 0.65 grey at the bottom to white at the top; the opacity rises the same way.
        const float grey = 0.65f * (1 - Y) + Y;
        glColor4f(grey, grey, grey, (0.72f + 0.35f * Y) * c1[4] * alpha);
        vertex({p.X(), Y});
    }
    glEnd();
    for (int pass = 2; pass <= 3 && pass <= detail; ++pass) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i <= count; ++i) {
            // The index wraps so that the last pair repeats the first and closes the strip.
            const TRingPoint& p = ring[i % count];
            if (pass == 2) {
                glColor4f(0, 0, 0, 0.88f * alpha), vertex({p.X(), p.Y()});
                glColor4f(0, 0, 0, 0.92f * alpha), vertex(p.outset(1, a, b));
            } else {
                glColor4f(0, 0, 0, 0.8f * (0.16f * p.X() + 0.38f + 0.2f * (1 - p.Y())) * alpha);
                vertex(p.outset(1, a, b));
                glColor4f(0, 0, 0, 0), vertex(p.shadowEdge(a, b));
            }
        }
        glEnd();
    }
}
