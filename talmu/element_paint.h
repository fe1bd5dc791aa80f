// What every element painter works with: the element's screen place, drawing state and alpha,
// and the three drawing calls they all share (element quad, hover glow, text).
#pragma once

#include "talmu/application.h"

#include <string>
#include <string_view>

struct TElementPaint {
    TTLMApplication& app;
    int d, e;
    TTLMDialog& dialog;
    TTLMElement& el;
    int ex, ey;        // screen position in design units, slide offset included
    int s;             // drawing state: the mousestate, 3 when disabled or its dialog inactive
    float a;           // the element's fade alpha
    float pulse;       // the slow pulse of hover glows
    std::string& rest; // the hover remainder of the last text call

    bool hovered() const { return el.mousestate == 1 || el.mousestate == 2; }
    float cw(std::string_view text) const { return app.charwidth(text); }
    // A width as it looks on a 4:3 screen.
    int corrected(double v) const;
    // The screen-edge offset of check-box labels: 6 on 16:9, 4 on 16:10, else 0.
    int wideIndent() const;

    void quad(int tex, int x, int y, int w, int h, int state, std::uint8_t rotate) const;
    void glow(int x, int y, int w, int h, std::uint8_t rotate) const;
    void text(std::string_view t, int state, float x, float y, std::uint8_t style, int align = 0, int clip = 0,
              std::string_view mask = "", float alpha = -1, float scale = 0) const;
    TTLMElement& child(int i) const { return app.ElementRecord(d, el.children[i]); }
    TTLMElement* parent() const { return el.parent > 0 ? &app.ElementRecord(d, el.parent) : nullptr; }
};

// The painters by element family; each draws one element of the kinds it names.
void paintButton(TElementPaint& p);      // ekButton, ekSpecial
void paintCheckBox(TElementPaint& p);    // ekCheckBox
void paintLabel(TElementPaint& p);       // ekLabel, and ekFrame with its glow band and caption
void paintPages(TElementPaint& p);       // ekPages
void paintListPanel(TElementPaint& p);   // the dark panel of list boxes, big lists and choice lists
void paintImageChoice(TElementPaint& p); // ekHorList with a picture strip
void paintListBox(TElementPaint& p);     // ekListBox
void paintBigList(TElementPaint& p);     // ekBigList
void paintScrollText(TElementPaint& p);  // ekScrollText
void paintArrow(TElementPaint& p);       // ekArrow
void paintSlider(TElementPaint& p);      // ekHSlider
void paintScrollThumb(TElementPaint& p); // ekVScroll
void paintEdit(TElementPaint& p);        // ekEdit
