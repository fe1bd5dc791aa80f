// The seats' labels of the head-up pass, drawn in 3D at the seats' pile poses: each seat's action
// label (what it just did, its hand at the showdown), its name plate with its chips, the pot and
// the own chips in the two top panels, the tutorial's markers and the chat bubbles of network
// games. The texts come from elsewhere; this decides where, how large and when they show.
// drawSeatHud, drawTextBubble, moveToSeatLabel and drawBlindsCaption are the entries of
// scene/frame_pass_entries.h.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the seat labels show in network games (0..3), cycled by the first panel's mode button.
extern std::int32_t seatLabelMode;

// Special glyphs of the GUI font in these texts.
inline constexpr char kGlyphNoBreak = '\x80';      // never a line break before it
inline constexpr char kGlyphHuman = '\x84';        // a human player; alone it shows the eye
inline constexpr char kGlyphBlankLine = '\x8B';    // not printed; alone on a line, a blank line
inline constexpr char kGlyphDisconnected = '\x8D'; // the connection is lost

// A chat text wrapped for its bubble: CR line breaks, the line count (a real number once a long
// text was cut) and the widest line in glyph widths.
struct TBubbleText {
    std::string text;
    float lines = 1;
    float widest = 1;
};
TBubbleText wrapBubbleText(std::string text, int seats, const std::function<float(char)>& glyphWidth);
// The bubble's text size for its wrapped text at a seat.
float bubbleScale(const std::string& wrapped, int seat, int seats);

// An action label split into at most two lines, with its text size.
struct TActionLabel {
    bool shown = false; // neither empty nor "?"
    bool icon = false;  // the human glyph alone: the eye picture
    std::string first, second;
    int lines = 1;
    float size = 0;
};
TActionLabel splitActionLabel(std::string text, int place, int seats);

// What the plate step of a place shows (at most one thing).
struct TSeatPlate {
    enum Kind { none, tutorialMarker, plate, potCaption, ownChipsCaption } kind = none;
    std::string text; // a plate's text, or the caption
    float alpha = 0;
};
TSeatPlate seatPlate(int place);

void drawNamePlate(const std::string& text, int seat, bool wide, float alpha);

// The chat bubbles of a network game in the labels' seat order: a seat with chat lines fades its
// bubble in and hands its lines (CR between them) and the bubble's fade to `draw`; a seat without
// fades it out. drawChatBubbles draws each at its seat's label.
void forEachChatBubble(const std::function<void(int seat, const std::string& text, float alpha)>& draw);
