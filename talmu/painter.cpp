// Fades of dialogs and elements and the dialog painter: every shown or fading dialog is drawn
// over the scene each frame in three passes, background and frame first, then its elements.
#include "talmu/application.h"

#include "platform/rounding.h"
#include "platform/ticks.h"

#include <GL/gl.h>

// Starts a 350 ms linear fade when the target differs from the previous call's and otherwise
// carries on the running one, so it must be called every frame. Mode is 1 fading in, 2 fading out
// and 0 at rest, when alpha keeps its last value. 175 ms into a fade-in alpha is 0.5.
void TTLMApplication::FadeStep(TTLMFade& fade, bool target) {
    const std::uint32_t now = plat::ticks();
    fade.target = target ? 1 : 0;
    if (target && !fade.current) {
        fade.start = now, fade.duration = 350, fade.mode = 1;
    } else if (!target && fade.current) {
        fade.start = now, fade.duration = 350, fade.mode = 2;
    }
    if (fade.mode != 0) {
        // Both ticks are widened to signed 64 bits, so a start later than now gives a negative
        // fraction, clamped to 0 below, and not a huge unsigned one.
        double f = (static_cast<std::int64_t>(now) - static_cast<std::int64_t>(fade.start)) /
                   static_cast<double>(fade.duration);
        f = f > 1 ? 1 : f < 0 ? 0 : f;
        fade.alpha = static_cast<float>(fade.mode == 1 ? f : 1 - f);
        if (f > 0.99999) fade.mode = 0;
    }
    fade.current = fade.target;
}

void TTLMApplication::DialogBlendCheck() {
    for (int i = 1; i <= diags.count; ++i) {
        TTLMDialog& d = DialogRecord(i);
        const bool show = !(d.caption == "#") && (i == active || !d.onlyactive) && d.used && d.visible;
        FadeStep(d.fade, show);
        // The dialog's own state counts for its elements too, so a closing dialog fades them out
        // with it, whatever their visible flags say.
        for (int j = 1; j <= d.count; ++j) {
            TTLMElement& e = d.elements[j];
            FadeStep(e.fade, e.visible && show);
        }
    }
}

void TTLMApplication::DialogPaint() { PaintDialogs(); }

namespace {

// The background shape of a dialog, in its own transform (1/497 GL unit a design unit).
void plainBackground(const TTLMDialog& d) {
    glBegin(GL_QUADS);
    glVertex3f(0, -d.height / 497.0f, 0);
    glVertex3f(d.width / 497.0f, -d.height / 497.0f, 0);
    glVertex3f(d.width / 497.0f, 0, 0);
    glVertex3f(0, 0, 0);
    glEnd();
}

} // namespace

void TTLMApplication::PaintDialogs() {
    const bool wide = appoptions.is169 || appoptions.is1610;
    const float ratio = fratio; // restored after the paint, so 4:3 text keeps its widths
    const int W = Width(), H = Height();
    if (wide) {
        // The dialogs keep their 4:3 shape in a centred part of the window: with viewaspect 1, a
        // width of 1600 gives a viewport 1200 wide starting at x 200.
        const double gw = W * viewaspect * 3 / 4;
        glViewport(plat::roundHalfEven((W - gw) / 2), 0, plat::roundHalfEven(gw), H);
        fratio = static_cast<float>(fratio / 0.75 / viewaspect * 0.98);
    }
    // With the depth test always passing, whatever is painted later lies on top, so the order of
    // the passes decides which dialog covers which.
    glDepthFunc(GL_ALWAYS);

    const std::uint32_t now = plat::ticks();
    // The unsigned difference stays right when the tick counter wraps. The caret then stays on for
    // just over 500 ms and off for just over 300.
    caretelapsed += static_cast<std::int32_t>(now - carettick);
    carettick = now;
    if ((caretshown && caretelapsed > 500) || (!caretshown && caretelapsed > 300)) {
        caretshown = !caretshown;
        caretelapsed = 0;
    }

    const int hint = appoptions.di_hint, first = appoptions.di_firstpanel;
    for (int pass = 1; pass <= 3; ++pass) {
        for (int i = 1; i <= diags.count; ++i) {
            const TTLMDialog& d = DialogRecord(i);
            // Panels that need not be active come first, then dialogs shown only while active, and
            // the hint and first panel last, above both.
            const bool selected = pass == 1   ? !d.onlyactive && i != first
                                  : pass == 2 ? d.onlyactive && i != hint && i != first
                                              : i == hint || i == first;
            if (!selected) continue;
            // The same condition as in DialogBlendCheck. A dialog that no longer meets it is still
            // painted while its fade runs, otherwise it would vanish at once.
            const bool shown = d.used && d.visible && (i == active || !d.onlyactive) && !(d.caption == "#");
            if (!shown && !IsShownOrFading(d.fade)) continue;
            PaintDialogBackground(i);
            for (int j = 1; j <= d.count; ++j)
                if (IsShownOrFading(d.elements[j].fade)) PaintElement(i, j, pass);
        }
    }
    if (isWindow) {
        paintframebox(-2, -1, 813, 609, true, false, true, 1.0f);
    }

    glDepthFunc(GL_LEQUAL);
    if (wide) glViewport(0, 0, W, H);
    fratio = ratio;
}

void TTLMApplication::PaintDialogBackground(int i) {
    TTLMDialog& d = DialogRecord(i);
    const float alpha = d.fade.alpha;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glLoadIdentity();
    if (turnangle > 18) turnangle = 0;
    turnflag = d.onlyactive;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    if (noblend)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTranslatef(-0.803f, 0.605f, -1.9f);
    ApplyDialogTurn();
    glTranslatef(d.x / 502.0f, -d.y / 502.0f, 0);

    // Entry 4 is seen only on an onlyactive dialog that has lost its active place and is fading
    // out. The record keeps the colour without the fade's alpha.
    const auto& c = appoptions.colours[(i == active || !d.onlyactive) ? 5 : 4];
    for (int k = 0; k < 4; ++k) d.colour[k] = c[k + 1];
    glColor4f(c[1], c[2], c[3], c[4] * alpha);
    dialogslide = menutransform(i, d.x + d.width / 2 < 380, alpha);

    if (d.rounding > 0 && appoptions.windowstyle == 3)
        paintcustomroundNew(0, d.x, d.y, d.width, d.height, alpha);
    else if (d.rounding > 0 && appoptions.windowstyle == 2)
        paintcustomround(-7, 0, 0, d.x == 480 ? d.width + 100 : d.width, d.height, d.rounding * 3, alpha, false);
    else
        plainBackground(d);

    glDisable(GL_BLEND);
    // The elements painted next need texturing and lighting back, which were switched off for the
    // plain-coloured background.
    if (!appoptions.debug(dsWireframe)) glEnable(GL_TEXTURE_2D);
    if (!appoptions.debug(dsNoLighting)) glEnable(GL_LIGHTING);
    if (d.framed && d.width != 0 && d.height != 0) {
        const std::string_view caption = d.caption.view();
        // The frame is slightly larger than the background: 400 by 300 becomes 409 by 303.
        paintframebox(d.x, d.y, plat::roundHalfEven(d.width * 1.008) + 6, plat::roundHalfEven(d.height * 1.01), false,
                      !caption.empty() && caption[0] != '#', true, alpha);
    }
}
