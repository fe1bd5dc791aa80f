// List panels, list boxes, the picture strip of image choice lists and the scrolling text.
#include "talmu/element_paint.h"
#include "talmu/paint_math.h"

#include "platform/rounding.h"

#include <cmath>

// Paints the parts of lists: panels, image choices, rows of text and a looping scroll text. The
// list box and the scroll text read their lines through ReadElementLine, with TopIndex as the
// number of lines skipped at the start; for an image choice TopIndex is instead the chosen
// picture, counted from 1. Most painters only read the element, but paintScrollText advances
// scrollpos at every paint and paintImageChoice may set the caption.
void paintListPanel(TElementPaint& p) {
    TTLMApplication& app = p.app;
    const TTLMElement& el = p.el;
    if (el.kind != ekHorList) {
        app.paintquadcustom(-1, p.ex, p.ey, el.width + 29, el.height, 2, 0, 0, 0, 0, p.a, 1);
        return;
    }
    // A choice list's panel lies under its text cell.
    const int id = el.childcount >= 3 ? el.children[2] : el.childcount >= 1 ? el.children[0] : p.e + 3;
    const TTLMElement& cell = app.ElementRecord(p.d, id);
    // The panel lights up only when both the list and its text cell are in state 2.
    const int state = el.mousestate == 2 && cell.mousestate == 2 ? 2 : 0;
    app.paintquadcustom(-1, cell.x + p.dialog.x, p.ey, cell.width, 25, state, 0, 0, 0, 0, p.a, 1);
}

void paintImageChoice(TElementPaint& p) {
    TTLMApplication& app = p.app;
    TTLMElement& el = p.el;
    const int n = el.stringcount;
    int tex, y, state;
    if (el.ti < 0) {
        el.caption = "#HL_Image";
        tex = -el.ti;
        y = p.ey + 2;
        state = app.ElementRecord(p.d, p.e + 3).mousestate; // its text cell
    } else {
        tex = el.ti;
        y = p.ey - el.extent - 10;
        state = el.mousestate;
    }
    if (n <= 0) return; // no lines: no picture to show
    // The texture holds n pictures side by side, and one slice is shown: with n = 4 and TopIndex =
    // 2 it runs from 0.25 to 0.5.
    app.paintquadhorlist(tex, p.ex + 10 + plat::roundHalfEven((1 - el.weight) * el.width / 2), y,
                         plat::roundHalfEven((el.width + 20) * el.weight), el.extent, state,
                         static_cast<float>(el.TopIndex - 1) / n, static_cast<float>(el.TopIndex) / n, p.a);
}

void paintListBox(TElementPaint& p) {
    TTLMApplication& app = p.app;
    const TTLMElement& el = p.el;
    // The row under the mouse is found by dividing by this height.
    if (el.lineheight <= 0) return;
    const bool columns = el.columns > 1;
    std::string mask;
    // A row is drawn only if it ends above the bottom edge: height 100 with lines of 20 shows four
    // rows, not five.
    for (int i = 1; i <= el.rows - el.TopIndex && el.lineheight * i < el.height; ++i) {
        // With lines of 20, a mousepos of 30 gives 25 / 20 + 1 = row 2.
        int t = (el.mousepos - 5) / el.lineheight + 1 == i ? el.mousestate : 0;
        if (!el.enabled) t = 3;
        const int rowY = p.ey + (i - 1) * el.lineheight;
        if (el.SelIndex - el.TopIndex == i && el.lineheight != 19)
            app.paintquadcustom(-3, p.ex + 2, rowY + 2, el.width - 8, el.lineheight, t, 0, 0, el.weight, 1, p.a, 1);
        const std::string line = app.ReadElementLine(p.d, p.e, el.TopIndex + i);
        if (columns) {
            for (int col = 1; col <= el.columns; ++col) {
                const int w = col <= 2 ? 200 : 150;
                const int x = p.ex + 4 + (col - 1) * w;
                // The factor is 1 at an aspect of 4:3. At 16:9 it is 0.75, so an x of 400 in the
                // first column clips at 300 + 150 = 450.
                const int clip = plat::roundHalfEven(x * 4.0 / 3 / viewaspect) + (col <= 2 ? 150 : 185);
                p.text(NthBarField(line, col), t, static_cast<float>(p.ex + 4 + (col - 1) * p.corrected(w)),
                       static_cast<float>(rowY + 5), 2, 0, clip, "~");
            }
        } else {
            // The mask is the same line read under the dialog number plus 1000, and only if the
            // element has a highlight.
            mask = app.GetHighlight(p.d, p.e).empty() ? std::string()
                                                      : app.ReadElementLine(p.d + 1000, p.e, el.TopIndex + i);
            p.text(NthBarField(line, 0), t, static_cast<float>(p.ex + 4), static_cast<float>(rowY + 5), 2, 0, 0, mask);
        }
    }
}

void paintScrollText(TElementPaint& p) {
    TTLMApplication& app = p.app;
    TTLMElement& el = p.el;
    const int n = el.rows;
    const float L = 24.0f * n;
    if (el.mousestate != 2 && app.info.fps > 0) el.scrollpos += 70 / app.info.fps; // 70 units a second
    if (el.scrollpos > L) el.scrollpos = 0;
    if (el.scrollpos < 0) el.scrollpos += L;
    for (int i = 1; i <= n - el.TopIndex; ++i) {
        float y = (i - 1) * 24 * el.scale * 0.9f + p.ey + 220 - el.scrollpos;
        // A line that has left the top comes back one text length lower: with 20 lines L is 480,
        // so an offset of -80 becomes 400.
        if (y - p.ey < 0) y += L;
        if (y - p.ey <= 0) continue;
        float b = p.a;
        if (y - p.ey < 100)
            b = (y - p.ey) / 100 * p.a; // fades in at the top
        else if (y >= el.height - 100)
            b = (el.height - y) / 100 * p.a;
        // Past el.height the fade turns negative, and the line is skipped.
        if (b <= 0) continue;
        std::string t = NthBarField(app.ReadElementLine(p.d, p.e, el.TopIndex + i), 0);
        const float k = i == 1 ? 1.5f : 1;
        float x = static_cast<float>(p.ex);
        if (!t.empty() && t[0] == '!') {
            t.erase(0, 1);
            x = static_cast<float>(p.ex + plat::roundHalfEven((el.width - p.cw(t) * 11.5 * k * el.scale) / 2));
        }
        // Window style 3 bends the column along a sine: a height of 0 shifts the text by +30, a
        // height of 300 by -6.
        const float X = app.appoptions.windowstyle == 3
                            ? static_cast<float>(x - std::sin((p.dialog.y + y) / 600 * kPi) * 36 + 30)
                            : x - 5;
        app.bprintit(t, p.s, el.scale * k, X + 4, y, 0, 9, 0, b, 0, false, "", p.rest);
    }
}
