// The full text painter: shortening to a clip with "..", the hover remainder, alignment,
// colour states and the highlight styles. Works in fixed buffers: a frame allocates nothing.
#include "talmu/application.h"
#include "talmu/paint_math.h"

#include "platform/rounding.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// A text of at most 255 bytes that can give up its last byte to the front of another.
struct TTextBuf {
    std::array<char, 512> b{};
    std::size_t n = 0;
    std::size_t start = 256; // the tail grows to the front from the middle

    std::string_view view() const { return {b.data() + start, n}; }
};

} // namespace

void TTLMApplication::bprintit(std::string_view text, int state, float scale, float x, float y, float weight,
                               std::uint8_t textstyle, int align, float alpha, int clip, bool force,
                               std::string_view mask, std::string& out) {
    out.clear();
    text = text.substr(0, 255);
    TTextBuf shown, tail;
    std::memcpy(shown.b.data() + shown.start, text.data(), text.size());
    shown.n = text.size();
    const bool nocut = mask == "~";

    // 1. Shortening to the clip, back to a word boundary unless a word would lose 15 bytes.
    const int c = clip + 5 + (text.size() >= 20 ? 20 : 0);
    const int bottom = static_cast<int>(y) + plat::roundHalfEven(16.0 * scale);
    if (clip > 0 && c - x > 20 && !text.empty()) {
        int run = 0;
        auto moveLast = [&] {
            char ch = shown.b[shown.start + --shown.n];
            tail.b[--tail.start] = ch;
            ++tail.n;
            run = ch == ' ' || nocut ? 0 : run + 1;
        };
        while (shown.n > 0 && charwidth(shown.view()) * 11.5f * scale - 3 - 5 > c - x + 5) moveLast();
        while (tail.n > 0 && shown.n > 0 && shown.view().back() != ' ' && !nocut && run < 15) moveLast();
    }

    // 2. The hover remainder: the mouse in window pixels mapped to design units.
    const int mx = fwidth > 0 ? plat::roundHalfEven(lastMouseX * 807.0 / fwidth) : -1;
    const int my = fheight > 0 ? plat::roundHalfEven(lastMouseY * 607.0 / fheight) : -1;
    if (tail.n == 0) force = false;
    if (force || (x <= mx && mx <= c && y <= my && my <= bottom && !nocut)) {
        out.reserve(256);
        out.push_back('>');
        out.append(tail.view());
    } else if (tail.n > 0 && !shown.view().ends_with("..")) {
        shown.b[shown.start + shown.n++] = '.';
        shown.b[shown.start + shown.n++] = '.';
    }

    // 3. Measuring only, or a remainder (which is never drawn).
    const std::string_view s = shown.view();
    if (textstyle == 10 || (!s.empty() && s[0] == '>')) return;

    // 4.-8. Placement. Texturing is switched on here: callers set nothing up, and a frame
    // drawn just before (a name plate, a rounded window) leaves it off.
    const float a = state == 3 ? 0.4f : 1;
    if (noblend)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    if (!appoptions.debug(dsWireframe)) glEnable(GL_TEXTURE_2D);
    glLoadIdentity();
    float o = 0;
    if (textstyle != 2 && state == 1) o = 0.0025f;
    if (state == 2) o = -0.0025f;
    if (weight <= 0.00001f) o = 0;
    glTranslatef(-0.635f - o, 0.445f + o, -1.5f);
    ApplyDialogTurn();
    float sc = scale / 4.1f;
    if (textstyle == 9) {
        glRotatef(25, 0, 1, 0);
        if (alpha < 1) sc *= alpha; // shrinks while it fades
    }
    glTranslatef((x - 5 * (scale - 1)) / 639, -(y + 10 * (scale - 1)) / 639, 0);
    const float w = (charwidth(s) * 0.076f + 0.04f) * sc;
    if (align == 1) glTranslatef(-w / 2, 0, 0);
    if (align == 2) glTranslatef(-w, 0, 0);

    // 9. Colour by state.
    const auto& colour = ((textstyle == 1 || textstyle == 2) && (state == 1 || state == 2)) ? appoptions.colours[2]
                         : state == 3                                                       ? appoptions.colours[3]
                                                                                            : appoptions.colours[1];
    glColor4f(colour[1], colour[2], colour[3], colour[4] * a * alpha);
    glDisable(GL_LIGHTING);

    // 10. Highlight styles.
    const auto& glow = appoptions.colours[3];
    int g = 0;
    if (textstyle == 5 || textstyle == 8) {
        switch (appoptions.highlightstyle) {
        case 4: // Schatten
            g = -4;
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glBindTexture(GL_TEXTURE_2D, ti_fo2);
            glTranslatef(0, (-12 - y / 40) * sc / 497, 0);
            break;
        case 3: // Spiegel
            g = textstyle == 8 ? -5 : -3;
            textalpha = alpha;
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glBindTexture(GL_TEXTURE_2D, ti_fo2);
            sc *= 1.02f;
            glTranslatef((x > 500 ? 3 : -2) * sc / 497, 0, 0);
            glTranslatef((x - 400) / 200 / 497, (-12 - y / 40) * sc / 497, 0);
            glRotatef(-40, 1, 0, 0);
            break;
        default: // Shining
            glColor4f(glow[1], glow[2], glow[3],
                      (textstyle == 8 ? 0.8f : 0.7f + 0.4f * sinDeg2(globalmoves[2])) * glow[4] * a * alpha);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glBindTexture(GL_TEXTURE_2D, ti_fo2);
        }
    } else {
        TextPre();
    }

    // 11. Glyphs; "#" hides the rest, a "#" run of the mask underlines the bytes it covers.
    std::array<char, 256> m{};
    const std::size_t mlen = std::min<std::size_t>(mask.size(), m.size());
    std::memcpy(m.data(), mask.data(), mlen);
    const float size = 1.08f * sc;
    bool marked = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if (!marked && b == 0xE1) {
            marked = true;
            continue;
        }
        if (b == '#') break;
        const bool wasMarked = marked;
        marked = false;
        if (wasMarked)
            printglyphhigh(b, size, g, alpha);
        else
            printglyph(b, size, g);
        if (i < mlen && m[i] == '#') {
            std::size_t d = 1;
            while (i + d < mlen && m[i + d] == '#') m[i + d] = ' ', ++d;
            const std::string_view covered = s.substr(std::min(i + 1, s.size()), d);
            const int width = plat::roundHalfEven(charwidth(covered) * 0.9 * 1000 * 0.8);
            if (wasMarked)
                printglyphhigh('_', size, width, alpha);
            else
                printglyph('_', size, width);
        }
        if (wasMarked) {
            float pulse = textstyle == 5 ? 0.7f + 0.3f * sinDeg2(globalmoves[2]) : 1;
            glColor4f(glow[1], glow[2], glow[3], pulse * glow[4] * a * alpha);
        }
    }

    // 12. Restore.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_BLEND);
    if (!appoptions.debug(dsNoLighting)) glEnable(GL_LIGHTING);
}
