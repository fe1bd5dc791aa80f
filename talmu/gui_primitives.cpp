// Drawing primitives of the GUI: fade slots, translucent quads, the element quads with their
// chamfered shape, three-slice bars, the menu slide and the dialog turn.
//
// Element quads work in design units: translation by 1/637, extent by 1/639 GL units, at
// depth 1.5 with the screen's top-left at GL (-0.635, 0.476).
#include "talmu/application.h"

#include "platform/rounding.h"
#include "platform/ticks.h"
#include "talmu/texture_cells.h"
#include "talmu/window_frame.h"

#include <GL/gl.h>
#include <algorithm>

namespace {

// With the origin at (-0.635, 0.476), design point (404.5, 303.2) falls on the view axis.
constexpr float kPos = 637, kExt = 639;

// The fraction of a fade that has run, from the 64-bit difference of the ticks.
float fadeFraction(std::uint32_t start, std::int32_t duration, std::uint32_t now) {
    // Widening first keeps a start later than now as a small negative number; the unsigned
    // difference would wrap to a huge one and end the fade at once. 250 ticks into 1000 gives
    // 0.25.
    double f = (static_cast<std::int64_t>(now) - static_cast<std::int64_t>(start)) / static_cast<double>(duration);
    return static_cast<float>(f > 1 ? 1 : f);
}

} // namespace

// One tick value serves the whole pass, so fades with equal start and duration stay in step. State
// 1 rises from 0 to 1, state 2 falls from 1 to 0, and an idle slot keeps its last value.
void TTLMApplication::BlendTimersStep() {
    std::uint32_t now = plat::ticks();
    for (auto& slot : appoptions.fades.items) {
        if (slot.state <= 0) continue;
        float f = fadeFraction(slot.start, slot.duration, now);
        slot.value = slot.state == 1 ? f : 1 - f;
        // Runs after the value is written, so a finished fade rests at its end value.
        if (f > 0.99999f) slot.state = 0;
    }
}

void TTLMApplication::blendinout(int slot, int duration, bool fadein) {
    TTLMFadeSlot& s = appoptions.fades[slot + 1];
    // Start and duration are set for an idle slot alone. A running fade keeps its elapsed time
    // when turned: a fade-in at 0.25 becomes a fade-out at 0.75 and still ends at the original
    // time.
    if (s.state == 0) {
        s.duration = duration;
        s.start = plat::ticks();
    }
    s.state = fadein ? 1 : 2; // a running fade only turns round
}

// Draws from the caller's origin, right and downwards. Blending stays enabled on return; lighting
// comes back unless the debug switch forbids it.
void TTLMApplication::painttransquad(int tex, int w, int h, float intensity, int, int) {
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, tex);
    glColor4f(intensity, intensity, intensity, intensity);
    // This function, not the one set at the top, applies to the quad. The source acts as its own
    // weight: black leaves the background, and 0.5 over 0.8 gives 0.25 + 0.4 = 0.65.
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1), glVertex3f(0, 0, 0);
    glTexCoord2f(0, 0), glVertex3f(0, -h / kExt, 0);
    glTexCoord2f(1, 0), glVertex3f(w / kExt, -h / kExt, 0);
    glTexCoord2f(1, 1), glVertex3f(w / kExt, 0, 0);
    glEnd();
    if (!appoptions.debug(dsNoLighting)) glEnable(GL_LIGHTING);
}

namespace {

// A translucent quad at (x, y) in the caller's transform; st holds the texture coordinates of
// the top-left, bottom-left, bottom-right and top-right corners.
void transQuad(int tex, int w, int h, float alpha, int x, int y, const float (&st)[4][2]) {
    // The shift uses 1/497 per unit, unlike the element quads' 1/637. The opposite translation at
    // the end gives the caller its transform back without a matrix push.
    glTranslatef(x / 497.0f, -y / 497.0f, 0);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, tex);
    glColor4f(alpha, alpha, alpha, alpha);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float xy[4][2] = {{0, 0}, {0, -h / kExt}, {w / kExt, -h / kExt}, {w / kExt, 0}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) glTexCoord2f(st[i][0], st[i][1]), glVertex3f(xy[i][0], xy[i][1], 0);
    glEnd();
    glTranslatef(-x / 497.0f, y / 497.0f, 0);
}

} // namespace

void TTLMApplication::painttransquad2(int tex, int w, int h, float alpha, int x, int y) {
    transQuad(tex, w, h, alpha, x, y, {{0, 1}, {0, 0}, {1, 0}, {1, 1}});
    if (!appoptions.debug(dsNoLighting)) glEnable(GL_LIGHTING);
}

// Takes a small part of the texture with both axes reversed against painttransquad2, so that part
// appears turned by 180 degrees.
void TTLMApplication::painttransquad3(int tex, int w, int h, float alpha, int x, int y) {
    transQuad(tex, w, h, alpha, x, y, {{0.98f, 0.03f}, {0.98f, 0.21f}, {0.84f, 0.21f}, {0.84f, 0.03f}});
    if (!appoptions.debug(dsNoLighting)) glEnable(GL_LIGHTING);
}

namespace {

// The render state every element quad leaves behind.
void restoreQuadState(const TTLMOptions& o) {
    if (!o.debug(dsNoLighting)) glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    if (!o.debug(dsWireframe)) glEnable(GL_TEXTURE_2D);
}

void setBlend(bool on) {
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

// A flat or untinted quad draws without texture; a positive id binds that texture.
void selectTexture(const TTLMOptions& o, int tex, int flat) {
    if (flat || tex < 0)
        glDisable(GL_TEXTURE_2D);
    else if (!o.debug(dsWireframe))
        glEnable(GL_TEXTURE_2D);
    // Id 0 leaves the currently bound texture in use, so the caller has to have bound the right
    // one.
    if (!flat && tex > 0) glBindTexture(GL_TEXTURE_2D, tex);
}

} // namespace

// Draws one GUI element. A tex of 0..39 is a cell of the tielem picture, a larger one a texture
// id, and a negative one an untextured tint. Blending and opacity are settled first, then the
// transform down to the element's centre, then the colour, and last one of three shapes: a
// two-sided card, a plain rectangle or the chamfered polygon.
void TTLMApplication::paintquadcustom(int tex, int x, int y, int w, int h, int state, int flat, float mode,
                                      float weight, std::uint8_t rotate, float alpha, float sextent) {
    const bool atlas = (tex >= 0 && tex <= 39) || rotate == 4;
    float s0 = 0, t0 = 0, sw = 1, th = 1;
    if (atlas) {
        // Cells lie in 8 columns and 5 rows: tex 10 starts at s 0.25, t 0.2. Cell 1 is four
        // columns wide and cell 5 two rows high.
        s0 = 0.125f * (tex % 8), t0 = 0.2f * (tex / 8);
        sw = tex == 1 ? 0.5f : 0.125f, th = tex == 5 ? 0.4f : 0.2f;
    }
    const int texid = atlas ? tielem : tex;

    float a = state == 3 ? 0.4f : 1;
    setBlend(!(noblend || flat));
    glDisable(GL_LIGHTING);
    if (mode == -8) {
        // Weight replaces the opacity here, including the 0.4 of state 3; alpha still scales it
        // below.
        a = weight;
    } else if (mode == -7) {
        glBlendFunc(GL_ONE, GL_ONE); // additive
        // The marker is cleared because mode is used again as the red value of a flat quad.
        mode = 0;
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (alpha < 1) a *= alpha;
    glLoadIdentity();
    glColor4f(1, 1, 1, a);

    float o = 0;
    if (state == 1 && rotate == 0) o = 0.0025f; // mouse over: lifts up-left
    if (state == 2) o = -0.0025f;               // pressed: sinks down-right
    // A weight near zero cancels the shift. Otherwise 0.0025 amounts to about 1.6 design units.
    if (weight <= 0.00001f) o = 0;
    glTranslatef(-0.635f - o, 0.476f + o, -1.5f);
    // Applied at the screen corner, before the element's own position, so the elements of a dialog
    // turn about one shared axis and not each about its own centre.
    ApplyDialogTurn();
    glTranslatef(x / kPos, -y / kPos, 0);
    // Moves on to the centre, so the card rotations below pivot there and the vertices can use
    // half extents.
    glTranslatef(w / 2.0f / kPos, -h / 2.0f / kPos, 0);
    if (rotate == 4) {
        if (mode == 2) glTranslatef(0, 0, -0.1f);
        glRotatef(globalmoves[1], 1, 0, 0);
        glRotatef(globalmoves[2], 0, 1, 0);
        glRotatef(globalmoves[3], 0, 0, 1);
    }

    if (mode == -8) {
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        if (!flat && texid > 0) glBindTexture(GL_TEXTURE_2D, texid);
        // The strength goes into the colour, since this blend function ignores alpha: a lower
        // value darkens the source and lets more background through.
        glColor4f(a, a, a, 1);
        glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
        glEnable(GL_BLEND);
    } else {
        selectTexture(appoptions, texid, flat);
        // Flat quads have texture, lighting and blending off, so mode arrives as a plain red
        // value. Among the tints, -2 peaks at 0.56 and already vanishes at a = 0.125, because 0.64
        // * 0.125 - 0.08 is 0.
        if (flat)
            glColor4f(mode, 0, 0, a);
        else if (tex == -1)
            glColor4f(0, 0, 0, 0.4f * a);
        else if (tex == -2)
            glColor4f(1, 1, 1, 0.64f * a - 0.08f);
        else if (tex == -3)
            glColor4f(1, 1, 1, 0.45f * a);
        else if (tex == -4)
            glColor4f(0, 0, 0.5f, 0.8f * a);
        else if (tex == -5)
            glColor4f(1, 1, 1, 0.4f * a);
    }

    const float hw = w / 2.0f / kExt, hh = h / 2.0f / kExt;
    if (rotate == 4) {
        glBegin(GL_QUADS); // a card: front half of the cell, then the back half
        glTexCoord2f(s0, t0), glVertex3f(-hw, -hh, 0);
        glTexCoord2f(s0 + sw, t0), glVertex3f(hw, -hh, 0);
        glTexCoord2f(s0 + sw, t0 + th / 2), glVertex3f(hw, hh, 0);
        glTexCoord2f(s0, t0 + th / 2), glVertex3f(-hw, hh, 0);
        glEnd();
        // Turns the second quad's front to the other side, so with face culling on just one of the
        // two shows. Cell 0 uses t 0..0.1 for the front and 0.2 down to 0.1 for the back.
        glRotatef(180, 0, 1, 0);
        glBegin(GL_QUADS);
        glTexCoord2f(s0, t0 + th), glVertex3f(-hw, -hh, 0);
        glTexCoord2f(s0 + sw, t0 + th), glVertex3f(hw, -hh, 0);
        glTexCoord2f(s0 + sw, t0 + th / 2), glVertex3f(hw, hh, 0);
        glTexCoord2f(s0, t0 + th / 2), glVertex3f(-hw, hh, 0);
        glEnd();
    } else if (tex > 39 || (tex < 0 && flat)) {
        // The right edge samples at sextent, so 0.5 stretches the left half of the texture over
        // the quad.
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex3f(-hw, -hh, 0);
        glTexCoord2f(sextent, 0), glVertex3f(hw, -hh, 0);
        glTexCoord2f(sextent, 1), glVertex3f(hw, hh, 0);
        glTexCoord2f(0, 1), glVertex3f(-hw, hh, 0);
        glEnd();
    } else {
        int radius = 12, stretch = 0;
        bool shade = true;
        // A negative radius asks paintcustomroundX for shading and is scaled by 0.3: -36 becomes
        // 11 and -15 becomes 4. With shade off, as for -5, it becomes 0 and the corners are
        // square.
        if (tex == -1) radius = h < 80 ? -36 : -15;
        if (tex == -5) radius = -12, shade = false;
        if (tex == -4) radius = 2;
        if (tex == widecell) stretch = -1;
        paintcustomroundX(texid, x, s0, t0, sw, th, y, w, h, radius, alpha, 0, shade, stretch);
    }
    restoreQuadState(appoptions);
}

void TTLMApplication::paintcustomroundX(int tex, int, float s0, float t0, float sw, float th, int, int w, int h,
                                        int radius, float alpha, int, bool shade, int stretch) {
    bool shaded = false;
    if (radius < 0) {
        shaded = shade;
        radius = shade ? plat::roundHalfEven(0.3 * -radius) : 0;
    }
    glTranslatef(-w / 2.0f / kExt, -h / 2.0f / kExt, 0);

    float g = 0.04f * radius;
    if (h > 150) g /= 2;
    if (appoptions.is169) g *= w < 80 ? 0.78f : 0.86f;
    if (appoptions.is1610) g *= w < 80 ? 0.85f : 0.92f;
    g *= 0.4f;
    // Scaling by h / w makes the cut equally long on both sides. At 4:3, radius 12 on a 220 by 36
    // button gives ry 0.192 and rx 0.031, both about 6.9 units.
    const float ry = g, rx = g * h / w;
    const float corners[8][2] = {{0, ry},     {rx, 0},     {1 - rx, 0}, {1, ry},
                                 {1, 1 - ry}, {1 - rx, 1}, {rx, 1},     {0, 1 - ry}};
    const auto& bg = appoptions.colours[8];
    glBegin(GL_POLYGON);
    for (const auto& c : corners) {
        const float X = c[0], Y = c[1];
        // The factor falls from about 0.58 near the top-left to 0.18 along the bottom and right
        // edges, and tints with colour 8.
        if (shaded) glColor4f(bg[1], bg[2], bg[3], bg[4] * 2 * alpha * (0.4f * Y * (1 - X) + 0.18f));
        if (tex != 0) {
            float xs = 0.99f * X;
            // At width 340 the ends are sampled twice as fast: 0.1 becomes 0.2 and 0.9 becomes
            // 0.8, both stopping at 0.5. At width 170 nothing changes.
            if (tex == tielem && stretch == -1) {
                // The ends of the wide cell keep the scale of a 170-unit button; the middle
                // column of the picture stretches.
                if (xs < 0.5f)
                    xs = std::min(xs * w / 170, 0.5f);
                else if (xs > 0.5f)
                    xs = std::max(1 - (1 - xs) * w / 170, 0.5f);
            }
            // For a cell 0.125 wide, s runs from s0 + 0.002 to about s0 + 0.1245 and so stays
            // inside its column. The row is taken 0.2 below t0; for the first row that is negative
            // and relies on the texture repeating.
            glTexCoord2f(s0 + 0.002f + 0.99f * xs * sw, t0 - 0.2f + 0.005f + 0.99f * 0.99f * Y * th);
        }
        glVertex3f(X * w / kExt, Y * h / kExt, 0);
    }
    glEnd();
}

namespace {

// A textured bar sets no colour here and keeps the one beginBar chose.
void barTexture(const TTLMOptions& o, int tex, int flat, float tint, float alpha) {
    selectTexture(o, tex, flat);
    if (flat)
        glColor4f(1, 0, 0, alpha);
    else if (tex == -1)
        glColor4f(0, 0, 0, tint);
    else if (tex == -2)
        glColor4f(0, 0, 1, tint);
}

// The start shared by the three-slice bars: blend state, the bar's colour (disabled bars at
// 0.4), its place (a pressed bar shifted by `pressShift`) and its texture.
void beginBar(TTLMApplication& app, int tex, int x, int y, int state, int flat, float opacity, float alpha,
              float pressShift) {
    const float a = state == 3 ? 0.4f : 1;
    setBlend(!(flat || noblend));
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLoadIdentity();
    glColor4f(1, 1, 1, opacity * a * alpha);
    glTranslatef(-0.635f - pressShift, 0.476f + pressShift, -1.5f);
    app.ApplyDialogTurn();
    glTranslatef(x / kPos, -y / kPos, 0);
    // Must follow glColor4f, because flat and tinted bars replace that colour. A disabled tinted
    // bar at alpha 1 ends at 0.4 * 0.4 = 0.16.
    barTexture(app.appoptions, tex, flat, 0.4f * a * alpha, alpha);
}

// Expects the lower-left corner first and the upper-right second. Swapping one axis reverses the
// winding, and face culling would then hide the quad.
void texQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1) {
    glTexCoord2f(s0, t0), glVertex3f(x0, y0, 0);
    glTexCoord2f(s1, t0), glVertex3f(x1, y0, 0);
    glTexCoord2f(s1, t1), glVertex3f(x1, y1, 0);
    glTexCoord2f(s0, t1), glVertex3f(x0, y1, 0);
}

} // namespace

// Keeps both end caps 5 units wide and stretches the middle: 220 units split into 5, 210 and 5.
// Below 10 units the caps would overlap and the middle would turn inside out. The height runs from
// negative H up to 0, as the origin is the top-left corner.
void TTLMApplication::paintquadedit(int tex, int x, int y, int w, int h, int state, int flat, int, float alpha) {
    beginBar(*this, tex, x, y, state, flat, 0.85f, alpha, state == 2 ? -0.0025f : 0);
    const float c = 5 / kExt, W = w / kExt, H = -h / kExt;
    const auto& r = kEditBarRect;
    glBegin(GL_QUADS);
    texQuad(0, H, c, 0, r.s0, r.t0, kEditBarCaps[0], r.t1);
    texQuad(c, H, W - c, 0, kEditBarCaps[0], r.t0, kEditBarCaps[1], r.t1);
    texQuad(W - c, H, W, 0, kEditBarCaps[1], r.t0, r.s1, r.t1);
    glEnd();
    restoreQuadState(appoptions);
}

// The same three slices stacked from the bottom up, with the caps fixed in height. Being pressed
// does not move this bar.
void TTLMApplication::paintquadscroll(int tex, int x, int y, int w, int h, int state, int flat, float alpha) {
    if (tex == tiscroll) tex = tielem;
    beginBar(*this, tex, x, y, state, flat, 1, alpha, 0);
    const float c = 5 / kExt, W = w / kExt, H = -h / kExt;
    const auto& r = kScrollBarRect;
    glBegin(GL_QUADS);
    texQuad(0, H, W, H + c, r.s0, r.t0, r.s1, kScrollBarCaps[0]);
    texQuad(0, H + c, W, -c, r.s0, kScrollBarCaps[0], r.s1, kScrollBarCaps[1]);
    texQuad(0, -c, W, 0, r.s0, kScrollBarCaps[1], r.s1, r.t1);
    glEnd();
    restoreQuadState(appoptions);
}

// Shows the strip s0..s1 of the texture at full height. It does not enable texturing itself, so it
// depends on the state the previous quad left behind.
void TTLMApplication::paintquadhorlist(int tex, int x, int y, int w, int h, int state, float s0, float s1,
                                       float alpha) {
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLoadIdentity();
    glColor4f(1, 1, 1, alpha);
    float o = state == 2 ? -0.0025f : 0;
    glTranslatef(-0.635f - o, 0.476f + o, -1.5f);
    ApplyDialogTurn();
    glTranslatef(x / kPos, -y / kPos, 0);
    glTranslatef(w / 2.0f / kPos, -h / 2.0f / kPos, 0);
    glBindTexture(GL_TEXTURE_2D, tex);
    const float hw = w / 2.0f / kExt, hh = h / 2.0f / kExt;
    glBegin(GL_QUADS);
    texQuad(-hw, -hh, hw, hh, s0, 0, s1, 1);
    glEnd();
    restoreQuadState(appoptions);
}

// Shifts the current matrix sideways and returns the shift in design units, or 0 if nothing moved.
// The translation is not undone here. At alpha 0.5 it is 0.55, returned as 351, or -351 for the
// left side; at alpha 1 the menu is in place.
int TTLMApplication::menutransform(int dialog, bool leftside, float alpha) {
    if (dialog == appoptions.di_fps || dialog == appoptions.di_firstpanel || dialog == 43) return 0;
    float off = 1.1f * (1 - alpha);
    if (leftside) off = -off;
    const TTLMDialog& d = DialogRecord(dialog);
    // Inside the screen nothing slides, except a right-hand menu reaching the window frame's
    // inner edge (left of the window buttons): it slides in from the right.
    const bool rightMenu = d.x >= 400 && d.x + d.width >= kWindowFrameRight;
    if (d.x >= 10 && d.x + d.width <= 800 && !rightMenu) return 0;
    glTranslatef(off, 0, 0);
    return plat::roundHalfEven(off * 639.0);
}

// Value 180 gives 9, the point where ApplyDialogTurn changes from shifting to turning. A reset
// overrides value, and its -100 is set after the clamp on purpose of order: it moves the dialog 50
// units down, out of view.
void TTLMApplication::DrehDialog(int value, bool reset, bool negative) {
    turnangle = value / 20.0f;
    if (turnangle < 0) turnangle = 0;
    if (reset) turnangle = negative ? -100 : 0;
}

void TTLMApplication::ApplyDialogTurn() {
    if (!turnflag) return;
    // Below 9 the dialog slides up by half of turnangle, so value 20 lifts it 0.5. From 9 on it is
    // turned with its back to the viewer, which hides the quads when face culling is on.
    if (turnangle * 10 >= 90)
        glRotatef(180, 0, 1, 0);
    else
        glTranslatef(0, turnangle / 2, 0);
}
