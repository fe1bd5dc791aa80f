// The big list: a grid of cells filled row by row under a header row, with a highlighted row,
// faded rows, and hovered cut cells that spill their text over the rows below them.
#include "talmu/element_paint.h"

#include "platform/rounding.h"

#include <cctype>
#include <climits>
#include <vector>

namespace {

// Digit i of the highlight text; a value no row reaches when it is not a digit.
int highlightDigit(const std::string& h, std::size_t i) {
    return i < h.size() && std::isdigit(static_cast<unsigned char>(h[i])) ? h[i] - '0' : INT_MAX / 2;
}

} // namespace

void paintBigList(TElementPaint& p) {
    TTLMApplication& app = p.app;
    const TTLMElement& el = p.el;
    const int c = el.columns;
    if (c <= 0) return;
    const bool wide = el.ti == -7;
    const std::string h = app.GetHighlight(p.d, p.e);
    const int bright = highlightDigit(h, 0), faded = highlightDigit(h, 1);
    const int clip = p.dialog.x + el.x + el.width - 20;
    const float sc = el.scale;
    std::vector<int> takenUntil(c + 1, 0); // per column: the last row a spilled cell took
    std::string rest;

    int col = 0, row = 0;
    for (int line = plat::roundHalfEven(static_cast<double>(el.TopIndex) * c) + 1; line <= el.stringcount; ++line) {
        if (++col > c) col = 1, ++row;
        if (row > el.span) break;
        const int cellWidth = wide ? 112 : 68;
        int x = c > 1 ? (col - 1) * cellWidth - 30 : (col - 1) * cellWidth - 6;
        if (wide) {
            x -= 120;
            if (col >= 3) x -= 10;
            if (col == 1) x += 140;
        }
        int y = line > el.stringcount - c + 1 ? el.height : (row - 1) * 24 + 5; // the last lines sit at the bottom
        const int source = row == 0 ? col : line;
        std::string t = NthBarField(app.ReadElementLine(p.d, p.e, source), 0);
        const int X0 = p.ex + 8 + plat::roundHalfEven(x * 4.0 / 3 / viewaspect);
        if (!t.empty() && t[0] == '!') {
            t.erase(0, 1);
            x += plat::roundHalfEven((cellWidth - p.cw(t) * 11.5 * sc) / 2);
        } else if (!t.empty() && t[0] == '^') {
            t.erase(0, 1);
            const bool wideHeader = line == 1 &&
                                    p.cw(NthBarField(app.ReadElementLine(p.d, p.e, line + 1), 0)) * 11.5 > 90 &&
                                    app.GetCaption(p.d, p.e) != "highlight";
            if (!wideHeader && el.origwidth != 615)
                p.text("|", p.s, static_cast<float>(X0 + plat::roundHalfEven(p.cw(t) * 11.5 * sc / 2)),
                       static_cast<float>(p.ey + y), 2);
            y -= 17;
        }
        if (row > 0) y += 7;
        if (row > 0 && row <= takenUntil[col]) t.clear(); // a cell above spilled into this one

        const float X = static_cast<float>(p.ex + 8 + plat::roundHalfEven(x * 4.0 / 3 / viewaspect));
        const float Y = static_cast<float>(p.ey + y);
        p.text(t, p.s, X, Y, 10, 0, clip); // measures only: the hover remainder
        rest = p.rest;
        bool skip = false;
        if (wide && row > 0 && faded - el.TopIndex <= row) { // the rows from this one on are faded
            p.text(t, p.s, X, Y, 2, 0, clip, "", 0.35f * p.a);
            skip = true;
        }
        if (!rest.empty() && rest[0] == '>') rest.erase(0, 1);
        if (!skip) {
            if (!h.empty() && wide && row > 0 && bright - el.TopIndex == row) {
                p.text(t, p.s, X, Y, 5, 0, clip);
                p.text(t, p.s, X, Y, 2, 0, clip);
            } else {
                const std::string mask = h.empty() ? std::string() : app.ReadElementLine(p.d + 1000, p.e, source);
                if (y <= 0 && el.origwidth == 615)
                    p.text(t, p.s, X - 10, Y + 10, 2, 0, clip, mask, -1, 1.5f * sc);
                else
                    p.text(t, p.s, X, Y, 2, 0, clip, mask);
            }
        }
        // A hovered cut cell spills the rest of its text over the rows below it.
        int k = 0;
        while (!rest.empty() && row + k + 1 <= el.span) {
            ++k;
            const float ry = static_cast<float>(p.ey + (row - 1 + k) * 24 + 5);
            app.bprintit(rest, p.s, sc, X, ry, el.weight, 5, 0, p.a, clip, true, "", p.rest);
            app.bprintit(rest, p.s, sc, X, ry, el.weight, 2, 0, p.a, clip, true, "", p.rest);
            rest = p.rest;
            if (!rest.empty() && rest[0] == '>') rest.erase(0, 1);
        }
        if (k > 0) takenUntil[col] = row + k;
    }
}
