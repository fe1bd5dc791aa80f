// The painter's frame primitives: the mitred frame box with its title glow, and the tab frame
// of page controls built from shaded strips.
#include "talmu/application.h"

#include "platform/rounding.h"
#include "talmu/texture_cells.h"

#include <GL/gl.h>

// Draws dialog and page frames from thin strips in immediate-mode GL, working in design units with
// y downward. Each of the two frame methods sets blending and lighting once, leaves its alpha and
// other settings in shared members, and calls its strip method piece by piece; the strip methods
// read those members and so depend on the frame method having run first. Both strip methods
// rebuild the matrix from the identity, so no position carries over between pieces.
void TTLMApplication::paintframebox(int x, int y, int w, int h, bool noturn, bool glow, bool border, float alpha) {
    glBindTexture(GL_TEXTURE_2D, tielem);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 0.8f * alpha);
    glDisable(GL_LIGHTING);
    stripnoturn = noturn;
    stripalpha = alpha;
    if (border) {
        paintshadebar(x, y, w + 3, 3, kFrameBarTop[0], kFrameBarTop[1]);
        paintshadebar(x, y + h - 3, w + 3, 3, kFrameBarBottom[0], kFrameBarBottom[1]);
        paintshadebar(x, y, 3, h + 2, kFrameBarLeft[0], kFrameBarLeft[1]);
        paintshadebar(x + w - 3, y, 3, h + 2, kFrameBarRight[0], kFrameBarRight[1]);
    }
    // Drawn after the bars because it leaves its own last colour set, and the bars take their 0.8
    // * alpha from the current colour.
    if (glow) paintshadebar(x + 3, y + 3, w - 6, 26, -1, -1);
    if (!appoptions.debug(dsNoLighting)) glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
}

void TTLMApplication::paintshadebar(int x, int y, int w, int h, float u, float v) {
    glLoadIdentity();
    glTranslatef(-0.635f, 0.476f, -1.5f);
    // The turn comes before the offset to x and y, so the pieces of a frame turn together as one
    // sheet.
    if (!stripnoturn) ApplyDialogTurn();
    glTranslatef(x / 637.0f, -y / 637.0f, 0);
    glTranslatef(0, 0, -0.005f);
    const float W = w / 639.0f, H = -h / 639.0f;
    const TTexRect r = shadeBarRect(u, v);
    const float s0 = static_cast<float>(r.s0), t0 = static_cast<float>(r.t0);
    const float s1 = static_cast<float>(r.s1), t1 = static_cast<float>(r.t1);
    if (u == -1 && v == -1) { // the title glow: clear at its top, strongest at its bottom middle
        const float in = 0.012f, a = stripalpha;
        glBegin(GL_QUAD_STRIP);
        glColor4f(1, 1, 1, 0), glTexCoord2f(s0, t1), glVertex3f(in, 0, 0);
        glColor4f(1, 1, 1, 0.3f * a), glTexCoord2f(s0, t0), glVertex3f(0, H, 0);
        glColor4f(1, 1, 1, 0), glTexCoord2f((s0 + s1) / 2, t1), glVertex3f(W / 2, 0, 0);
        glColor4f(1, 1, 1, 0.7f * a), glTexCoord2f((s0 + s1) / 2, t0), glVertex3f(W / 2, H, 0);
        glColor4f(1, 1, 1, 0), glTexCoord2f(s1, t1), glVertex3f(W - in, 0, 0);
        glColor4f(1, 1, 1, 0.3f * a), glTexCoord2f(s1, t0), glVertex3f(W, H, 0);
        glEnd();
        return;
    }
    if (u == -1) return;
    // The inner corners move 3 units toward each other, so the four bars meet in mitres.
    const float m = 3 / 639.0f;
    float tl[2] = {0, 0}, bl[2] = {0, H}, br[2] = {W, H}, tr[2] = {W, 0};
    // The atlas cell tells which edge the bar is, so the kFrameBar values must stay in their
    // quadrants. A top bar 603 wide keeps its upper edge from 0 to 603 and has its lower edge from
    // 3 to 600.
    if (u > 0.5f && v < 0.5f)
        bl[0] += m, br[0] -= m; // top
    else if (u > 0.5f)
        tl[0] += m, tr[0] -= m; // bottom
    else if (v > 0.5f)
        br[1] += m, tr[1] -= m; // left
    else
        tl[1] -= m, bl[1] += m; // right
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t1), glVertex3f(tl[0], tl[1], 0);
    glTexCoord2f(s0, t0), glVertex3f(bl[0], bl[1], 0);
    glTexCoord2f(s1, t0), glVertex3f(br[0], br[1], 0);
    glTexCoord2f(s1, t1), glVertex3f(tr[0], tr[1], 0);
    glEnd();
}

void TTLMApplication::painttabframe(int x, int y, int w, int h, int tabwidth, int tabindex, float alpha) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    tabx = x, taby = y, tabw = w, tabh = h, stripalpha = alpha;
    // Tabs count from 1; 0 is treated like 1.
    const int n = tabindex > 0 ? tabindex - 1 : tabindex;
    const int left = plat::roundHalfEven(static_cast<double>(n) * tabwidth);
    const int right = plat::roundHalfEven(static_cast<double>(n + 1) * tabwidth);
    // With tabwidth 100 and tabindex 2, left is 100 and right 200: the line below the tabs breaks
    // off there, the tab rises 34 above y, and its top, 84 wide, starts at 108, where the 8-unit
    // lean of its left side ends.
    paintgradstrip(0, x, y, left + 5, 5, false, true, 4);
    paintgradstrip(8, x + left, y - 34, 5, 39, true, false, 2);
    paintgradstrip(0, x + left + 8, y - 34, right - left - 16, 5, false, true, 0);
    paintgradstrip(-8, x + right, y - 34, 5, 39, true, true, 3);
    paintgradstrip(0, x + right + 5, y, w - right - 5, 5, false, true, 2);
    paintgradstrip(0, x + w, y, 5, h, true, true, 0);
    paintgradstrip(0, x + 5, y + h, w, 5, false, false, 0);
    paintgradstrip(0, x, y, 5, h, true, false, 0);
    if (!appoptions.debug(dsNoLighting)) glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
}

void TTLMApplication::paintgradstrip(int skew, int x, int y, int w, int h, bool vertical, bool invert, int corner) {
    glLoadIdentity();
    glTranslatef(-0.635f, 0.476f, -1.5f);
    ApplyDialogTurn();
    glTranslatef(x / 639.0f, -y / 639.0f, 0);
    glTranslatef(0, 0, -0.005f);
    const float pos[4][2] = {{static_cast<float>(skew), 0},
                             {0, static_cast<float>(-h)},
                             {static_cast<float>(w), static_cast<float>(-h)},
                             {static_cast<float>(w + skew), 0}};
    // 1 is the opaque side, 0 the faint one at 0.2 of the alpha. The fade runs from left to right
    // when vertical, else from the bottom up; invert swaps the ends.
    const float shade[4] = {vertical ? 1.0f : 0.0f, 1, vertical ? 0.0f : 1.0f, 0};
    const auto& c = appoptions.colours[5];
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const float X = pos[i][0], Y = pos[i][1];
        const float s = invert ? 1 - shade[i] : shade[i];
        // 0 at the frame's top and 1 at its bottom, negative on the tab above. tabh and tabw are
        // divisors and must not be 0.
        const float t = static_cast<float>(y - Y - taby) / tabh;
        const float k = 2 * (1 - t) * (1 - s);
        const float p = tabw > tabh ? t + X / tabw : t + Y / (2.0f * tabh) + X / (2.0f * tabw);
        glColor4f((k + p) * c[1], (k + p) * c[2], (k + p) * (c[3] + 0.03f), (0.8f * s + 0.2f) * stripalpha);
        float vx = X, vy = Y;
        // Slants two opposite corners by the strip's thickness of 5 so that neighbours meet in a
        // mitre. The first strip, with corner 4, has its top right end pulled back by 5 and its
        // bottom left start pushed in by 5. Corner 0 matches no point.
        const bool moves = vertical && invert ? (i == 0 || i == 2) : (i == 1 || i == 3);
        if (moves) {
            const float dir = i + 1 == corner ? 1.0f : -1.0f;
            if (vertical)
                vy += 5 * dir; // corner up, the others down
            else
                vx += 5 * (invert ? -dir : dir); // invert: corner left; else corner right
        }
        glVertex3f(vx / 639.0f, vy / 639.0f, 0);
    }
    glEnd();
}
