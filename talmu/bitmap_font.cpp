// Glyphs of the bitmap font: one textured quad per byte, the progress pie and plain runs.
#include "talmu/application.h"
#include "talmu/paint_math.h"

#include "talmu/texture_cells.h"

#include <GL/gl.h>
#include <cmath>

// Draws text with immediate-mode OpenGL, using the current matrix as the pen. A run starts with
// pre_text, which places the pen, and TextPre or TextPreBlack, which bind the font texture and
// choose the blending. printonly then walks the bytes and hands each to printglyph or
// printglyphhigh, so every move they leave in the matrix carries over to the next glyph. textalpha
// scales only the two mirrored styles.
float textalpha = 1;

int TTLMApplication::fontindex(unsigned char byte) { return fontCell(byte); }

void TTLMApplication::TextPre() {
    glBindTexture(GL_TEXTURE_2D, ti_fo1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TTLMApplication::TextPreBlack() {
    glBindTexture(GL_TEXTURE_2D, ti_fo1);
    // Ignores the source alpha: white texels turn the background black and black texels leave it
    // as it was.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
}

bool TTLMApplication::pre_text(float x, float y) {
    glLoadIdentity();
    glTranslatef(-0.635f, 0.445f, -1.5f);
    // The turn comes before the x, y offset, so the offset is measured along the turned dialog's
    // axes. 639 units make 1.0 in GL, and y is negated because it grows downwards here.
    ApplyDialogTurn();
    glTranslatef(x / 639, -y / 639, 0);
    return true;
}

void TTLMApplication::printglyph(unsigned char byte, float size, int glyphstyle) {
    const bool wide = appoptions.is169 || appoptions.is1610;
    if (byte == 0x82 || byte == 0x86) { // the large glyphs; their shift stays for the run
        size *= 1.12f;
        if (byte == 0x82) glTranslatef(0, -0.0024145f, 0);
        if (!wide) glTranslatef(-0.0020121f, 0, 0);
    }
    const char c = static_cast<char>(byte);
    const float cw = charwidth({&c, 1}) / 2 * appoptions.charspacing;
    const TTexRect r = fontCellRect(fontCell(byte));
    const float s0 = static_cast<float>(r.s0), t0 = static_cast<float>(r.t0);
    const float tw = static_cast<float>(r.s1 - r.s0);
    float th = static_cast<float>(r.t1 - r.t0);
    float gh = 0.1f * size;
    // A positive style is the width in thousandths of the height: 800 gives 0.08 * size against a
    // height of 0.1 * size.
    float gw = glyphstyle > 0 ? 0.1f * size * glyphstyle / 1000 : 0.1f * size * 0.8f * fratio;
    const bool bar = byte == 0x8B;
    if (bar) {
        gw = 0.1f * size * 0.8f * 10.5f;
        gh = 0.05f;
    } else {
        // Half the advance comes before the quad and half after it. With a positive style this
        // step is 1/15 + 1/60 = 1/12 of size * cw, which the last translate takes back, so the pen
        // ends where it began.
        glTranslatef(size * cw / 15 + (glyphstyle > 0 ? size * cw / 60 : 0), 0, 0);
    }

    glBegin(GL_QUADS);
    if (glyphstyle >= 0) {
        glTexCoord2f(s0, t0), glVertex3f(0, 0, 0);
        glTexCoord2f(s0 + tw, t0), glVertex3f(gw, 0, 0);
        glTexCoord2f(s0 + tw, t0 + th), glVertex3f(gw, gh, 0);
        glTexCoord2f(s0, t0 + th), glVertex3f(0, gh, 0);
    } else if (glyphstyle == -3 || glyphstyle == -5) { // mirrored, fading toward y = 0
        const bool faint = glyphstyle == -5;
        const float a = faint ? (0.85f + 0.1f * sinDeg2(globalmoves[3])) * textalpha
                              : (0.65f + 0.4f * sinDeg2(globalmoves[2])) * textalpha;
        // Cutting a tenth off the texture and raising the lower edge by a tenth of the height
        // keeps the glyph's scale.
        if (faint) th *= 0.9f;
        const float y0 = faint ? 0.1f * gh : 0;
        glColor4f(1, 1, 1, 0), glTexCoord2f(s0, t0 + th), glVertex3f(-0.008f, y0, 0);
        glTexCoord2f(s0 + tw, t0 + th), glVertex3f(gw - 0.008f, y0, 0);
        glColor4f(1, 1, 1, a), glTexCoord2f(s0 + tw, t0), glVertex3f(gw + 0.001f, gh, 0);
        glTexCoord2f(s0, t0), glVertex3f(0.001f, gh, 0);
    } else if (glyphstyle == -4) { // shadow, leaning back
        const float a = 0.7f + 0.3f * sinDeg2(globalmoves[2]);
        gh *= 1.2f;
        glColor4f(1, 1, 1, 0), glTexCoord2f(s0, t0), glVertex3f(0.001f, 0.011f, 0);
        glTexCoord2f(s0 + tw, t0), glVertex3f(gw + 0.001f, 0.011f, 0);
        glColor4f(1, 1, 1, a), glTexCoord2f(s0 + tw, t0 + th), glVertex3f(gw - 0.048f, 0.011f + gh, 0);
        glTexCoord2f(s0, t0 + th), glVertex3f(-0.048f, 0.011f + gh, 0);
    }
    glEnd();
    if (!bar) glTranslatef(glyphstyle > 0 ? -size * cw / 12 : size * cw / 15, 0, 0);
}

void TTLMApplication::printglyphhigh(unsigned char byte, float size, int glyphstyle, float alpha) {
    if (glyphstyle < 0) return;
    float gh = 0.1f * size;
    float gw = glyphstyle > 0 ? 0.1f * size * glyphstyle / 1000 : 0.1f * size * 0.8f * fratio;
    if (byte == 0x8B) gw = 0.1f * size * 0.8f * 10.5f, gh = 0.05f;
    gw = gw * fratio / 1.18f;
    // The byte carries a percentage offset by 100: 150 gives 0.5, half a pie. Below 100 no sector
    // appears; above 200 the loop's limit keeps it full.
    const float f = (byte - 100) / 100.0f;

    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float cx = 1.15f * 0.4f * gw, cy = 0.58f * gh;
    auto rim = [&](int i, float k) {
        // Point 0 is at the top and i runs counterclockwise, so 25 is the leftmost point.
        float a = i / 100.0f * kPiF * 2;
        glVertex3f(1.15f * (0.4f * gw - std::sin(a) * 0.5f * gw * k), cy + std::cos(a) * 0.5f * gh * k, 0);
    };
    // The whole disc, faint: every point up to the filled part's end, then every tenth.
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(1, 1, 1, 0.4f * alpha), glVertex3f(cx, cy, 0);
    glColor4f(1, 1, 1, 0.2f * alpha);
    bool past = false;
    for (int i = 0; i <= 100; ++i) {
        if (!past || i % 10 == 0) rim(i, 1);
        // With f = 0.5 this turns true at i = 50, so points 0 to 50 are all drawn, then 60, 70 and
        // on to 100, which closes the disc.
        if ((i + 1) / 100.0f > f) past = true;
    }
    glEnd();
    // The filled sector, slightly in front.
    glTranslatef(0, 0, 0.002f);
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(1, 1, 1, alpha), glVertex3f(cx, cy, 0);
    glColor4f(1, 1, 1, 0.6f * alpha);
    for (int i = 0; i <= 100 && i / 100.0f <= f; ++i) rim(i, 0.95f);
    glEnd();
    if (!appoptions.debug(dsWireframe)) glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, alpha);
    TextPre();
}

void TTLMApplication::printonly(std::string_view text, float size, float alpha, float barsize) {
    bool marked = false;
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
        glTranslatef(0, 0, 0.0005f); // each glyph slightly in front of the one before
        // The mark is tested first, so the byte after 0xE1 is always taken as a pie value, even
        // another 0xE1. A 0xE1 at the end of the text draws nothing.
        if (marked) {
            printglyphhigh(b, size, 0, alpha);
            marked = false;
        } else if (b == 0xE1) {
            marked = true;
        } else {
            printglyph(b, b == 0x8B ? barsize : size, 0);
        }
    }
}
