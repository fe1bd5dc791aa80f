// The seat labels drawn: the label frame of a seat, the chat bubble, the name plate, the action
// label with its hop and the winner's wobble, the plates and the top panels.
#include "scene/seat_labels.h"

#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "platform/rounding.h"
#include "scene/chip_drawing.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/hud_elements.h"
#include "scene/scene_form.h"
#include "scene/seat_hit_tests.h"
#include "talmu/application.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159;
constexpr int kReflectionPass = 3;
constexpr std::uint8_t kShowdownDisplay = 8;
constexpr int kTopPanelBlinds = 1, kTopPanelPot = 2, kOwnChipsCaption = 1;

// Picks a seat's sideways offset from the table for six, seven or eight seats; index 0 is never
// read because seats count from 1. Other seat counts, and places that are no seat, get the
// fallback.
float byTable(int seats, int seat, const int (&six)[9], const int (&seven)[9], const int (&eight)[9], int other) {
    if (seat < 1 || seat > 8) return static_cast<float>(other);
    if (seats == 6) return static_cast<float>(six[seat]);
    if (seats == 7) return static_cast<float>(seven[seat]);
    if (seats == 8) return static_cast<float>(eight[seat]);
    return static_cast<float>(other);
}

// The label's box colour: the framework's border colour 5, a little transparent.
void boxColour(int seat, float alpha) {
    const auto& c = sceneapp->appoptions.colours[5];
    glColor4f(c[1], c[2], c[3], c[4] * (seat == 1 ? 0.9f : 0.85f) * alpha);
}

void boxState() {
    glDisable(GL_TEXTURE_2D);
    glEnableIfAllowed(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
}

void textState() {
    glDisable(GL_LIGHTING);
    glEnableIfAllowed(GL_TEXTURE_2D);
    glEnableIfAllowed(GL_BLEND);
}

float width(std::string_view text) { return sceneapp->charwidth(text); }

bool isSeat(int place) { return place >= 1 && place <= 8; }

} // namespace

// Builds the label's transform step by step from the table camera: to the seat's pile position,
// turned with the seat, then to the label's corner. Later drawing adds to this matrix, so it has
// to run before a caller's own shifts. Variant 77, used for name plates, turns and shifts
// differently.
void moveToSeatLabel(int seat, int variant) {
    const bool mirror = renderPassKind == kReflectionPass;
    setTableCamera();
    glTranslatef(-1.196f, -0.405f, -2.6f);
    if (mirror) {
        glRotatef(-70, 1, 0, 0);
        double m[16];
        readModelviewMatrix(m);
        // In the column-major matrix, entries 1, 5 and 9 form the y row without its translation
        // (entry 13), so the label is mirrored vertically about the current origin.
        m[1] = -m[1], m[5] = -m[5], m[9] = -m[9];
        glLoadMatrixd(m);
    }
    glTranslatef(0, 0.12f, 0);
    glRotatef(35, 1, 0, 0);
    if (mirror) {
        glTranslatef(-0.008f, 1.105f, -0.02f);
        glTranslatef(0, -0.1f, 0);
        glTranslatef(0.008f, 0, 0.02f);
    }
    TPilePose p{};
    // The clamp keeps the pile index in range. Dividing by 502 turns layout units into scene
    // units, with y reversed.
    tlm_getplayerpos(std::clamp(seat, 1, kPileCount), 0, p);
    glTranslatef(p.x / 502, -p.y / 502, p.z / 502);
    glRotatef(p.a1 - 10, 1, 0, 0);
    if (variant == 77) {
        glRotatef(0.2f * p.a3 - 30, 0, 0, 1);
        // The shift falls as the seat number rises: with eight seats, seat 2 gets 0.24 - 0.125 =
        // 0.115 and seat 8 gets -0.26.
        glTranslatef(0.24f - 0.5f * seat / std::max(seatCount, 1), 0, 0);
    } else if (seat != 1) {
        glRotatef(0.7f * p.a3, 0, 0, 1);
    }
    if (seat == 1)
        glTranslatef(0, -105.0f / 502, 0);
    else
        glTranslatef((showSeatCards(seat) ? 75.0f : 40.0f) / 502, -115.0f / 502, 2.0f / 502);
    glRotatef(90, 1, 0, 0);
    glRotatef(seat == 1 ? -60 : -20, 0, 1, 0);
    glTranslatef(-120.0f / 639, -70.0f / 639, -190.0f / 639);
}

// Expects the matrix of moveToSeatLabel to be set. It runs the pop-up state, wraps the text, sizes
// the box from the wrapped width and line count, and prints the lines one below the other.
void drawTextBubble(const std::string& text, int seat, float alpha) {
    if (!sceneapp) return;
    TTLMApplication& form = *sceneapp;
    glTranslated(0.08, 0.15, 0.07);
    // The pop-up: half a sine period of the seat's angle slot. The state is the session's, which a
    // new chat line sets back to pop up again.
    const int net = netServices.netSeat(seat);
    double wobble = 0;
    // The slot is the seat plus 3, so seats 1 to 8 use 4 to 11.
    const int slot = std::clamp(seat + 3, 1, 11);
    const int state = netServices.bubbleState(net);
    // State 0 restarts the angle and goes to 2. In state 2 the sine peaks at angle 45 and turns
    // negative just past 90, where state 3 ends the motion. wobble is 0 in both of these change
    // frames, so the bubble starts and ends at rest.
    if (state == 0) {
        netServices.setBubbleState(net, 2);
        form.setglobalmove(slot, 0);
    } else if (state == 2) {
        const double s = std::sin(2 * form.getglobalmove(slot) * kPi / 180);
        if (s < 0)
            netServices.setBubbleState(net, 3);
        else
            wobble = s;
    }
    glTranslated(-100.0 / 639, 330.0 / 639, 0);
    if (seat > 1) {
        static constexpr int six[9] = {0, 0, 80, 80, 200, 100, 30, 0, 0};
        static constexpr int seven[9] = {0, 0, 0, 0, 130, 120, 50, -10, 0};
        static constexpr int eight[9] = {0, 0, -20, -10, 90, 160, 100, 50, -20};
        glTranslated(byTable(seatCount, seat, six, seven, eight, 120) / 639, 0, 0);
        if (seat == seatCount) glTranslated(0, -50.0 / 639, 0);
    }
    boxState();
    boxColour(seat, alpha);
    const TBubbleText wrapped =
        wrapBubbleText(text, seatCount, [&form](char c) { return form.charwidth(std::string_view(&c, 1)); });
    const float s = bubbleScale(wrapped.text, seat, seatCount);
    const float spacing = form.appoptions.charspacing;
    const float L = wrapped.lines;
    // A widest line of 10 at scale 0.72 gives (0.12 + 0.7) * 0.72 = 0.59, which is passed to the
    // box as a width of 293.
    const double bw = (0.12 + 0.07 * wrapped.widest) * s;
    glTranslated(0.1 + 0.0029 * plat::roundHalfEven((0.35 - bw) * 497 * 0.3), 1.7 * L * 0.086 * 1.12 / 2 * spacing * s,
                 0);
    glTranslated(0, wobble * 100 / 639, 0);
    if (seat == 1 && chipPlaces[1].stacks[4].count >= 16) glTranslated(0, 30.0 / 639, 0);
    if (seat == 1) glRotatef(-18, 1, 0, 0);
    form.paintcustomroundC(0, 0, 0, plat::roundHalfEven(bw * 497), plat::roundHalfEven((L + 0.3) * 0.086 * 600 * s), 20,
                           alpha, 0);
    glTranslated(0.009, 1.12 * L * 0.086 * spacing * s + 0.004, 0);
    textState();
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR); // the glyphs darken the box
    glColor4f(1, 1, 1, alpha);
    glBindTexture(GL_TEXTURE_2D, form.ti_fo1);
    const std::string& t = wrapped.text;
    double half = 0; // the previous line's half width
    std::string previous;
    // Runs once more for the empty rest when the text ends in a break, and once for an empty text.
    // Each step goes left by the previous line's half width and down one line, or half a line when
    // the current one is empty; after a lone blank-line glyph it goes only down.
    for (std::size_t start = 0; start <= t.size();) {
        std::size_t end = t.find('\r', start);
        if (end == std::string::npos) end = t.size();
        const std::string line = t.substr(start, end - start);
        if (previous.size() == 1 && previous[0] == kGlyphBlankLine)
            glTranslated(0, -0.086 * spacing * s, 0);
        else if (line.empty())
            glTranslated(-0.13333 * s * half, -0.5 * 0.086 * spacing * s, 0);
        else
            glTranslated(-0.13333 * s * half, -0.086 * spacing * s, 0);
        half = form.charwidth(line) / 2 * spacing;
        form.printonly(line, s, alpha, 0);
        previous = line;
        start = end + 1;
    }
    glEnableIfAllowed(GL_LIGHTING);
    glDepthFunc(GL_LEQUAL);
}

void drawNamePlate(const std::string& plate, int seat, bool wide, float alpha) {
    if (!sceneapp) return;
    TTLMApplication& form = *sceneapp;
    moveToSeatLabel(seat, 77);
    glRotatef(-12, 1, 0, 0);
    if (seat == 1) {
        glTranslatef(0.46f, 0.13f, 0.39f);
        glRotatef(-12, 1, 0, 0);
    } else {
        glTranslatef(0.03f, 0.57f, 0.12f);
    }
    glTranslatef(0, -0.5f, 0.9f);
    boxState();
    boxColour(seat, alpha);
    std::string text = plate;
    // The mark asks for a shift to the left that grows with the text: 0.144 for a width of 8. Seat
    // 2 at five or more seats stops at width 3, which is 0.054.
    if (!text.empty() && text[0] == '!') {
        text.erase(0, 1);
        const float w = width(text);
        glTranslatef(-0.018f * (seat == 2 && seatCount >= 5 ? std::min(w, 3.0f) : w), 0, 0);
    }
    if (showSeatCards(seat)) glTranslatef(100.0f / 497, 0, 0);
    // A narrow plate counts characters instead of measuring: one gives 0.075, three give 0.155.
    // The max comes before the subtraction because size() is unsigned and 0 - 1 would wrap.
    const float w = wide ? (0.12f + 0.07f * width(text)) * 0.6f
                         : 0.075f + 0.04f * static_cast<float>(std::max<std::size_t>(text.size(), 1) - 1);
    form.paintcustomround(0, 0, 0, static_cast<float>(plat::roundHalfEven(w * 497)), 40, 20, alpha, false);
    textState();
    glColor4f(1, 1, 1, alpha);
    form.TextPre();
    if (wide) glTranslatef(0.009f, 0.004f, 0);
    form.printonly(text, 0.63f, alpha, 0);
    glEnableIfAllowed(GL_LIGHTING);
    glDepthFunc(GL_LEQUAL);
}

void drawBlindsCaption() {
    if (!sceneapp) return;
    TTLMApplication& form = *sceneapp;
    bool v = spielstatus == 1 || spielstatus == 2;
    // The first panel is switched before v can be cleared below: with no own chips left at hand
    // over, only the second panel closes, and the blinds caption is left as it is.
    if (hudDialogExists(form, toppaneldi)) form.VsbDialog(toppaneldi, v ? 1 : 0);
    if (gs.phase == kPhaseHandOver && chipsOfType(1, kChipTypeNone) == 0) v = false;
    if (hudDialogExists(form, toppanel2di)) form.VsbDialog(toppanel2di, v ? 1 : 0);
    if (v && hudElement(form, toppaneldi, kTopPanelBlinds)) {
        std::string blinds;
        pk_blindsText(gs.bigblind, blinds);
        form.SetCaption(toppaneldi, kTopPanelBlinds, "Blinds:   " + blinds);
    }
}

namespace {

// The action label of a place: boxed text of one or two lines over the seat, hopping while
// it is announced, wobbling for a winner.
void drawActionLabel(TTLMApplication& form, int place) {
    // The bank and the pot have no label element (yet): nothing shows there.
    const int e =
        place >= ipanel.statusLabels.low && place <= ipanel.statusLabels.high ? ipanel.statusLabels[place] : 0;
    if (!hudElement(form, ipanel.dialog, e) || !form.isVisible(ipanel.dialog, e)) return;
    std::string caption;
    form.ReadCaption(ipanel.dialog, e, caption);
    const TActionLabel label = splitActionLabel(caption, place, seatCount);
    if (!label.shown) return;
    const float z = label.size;
    moveToSeatLabel(place, 1);
    const TPokerSeat* seat = isSeat(place) ? &gs.seats[place] : nullptr; // the bank and the pot have none
    if (seat && !seat->ansage.empty() && gs.schritt != 10 && gs.schritt != 11 && gs.schritt != 12) {
        // At a timer of 0.5 the sine is 1, so the label moves by 1/8 / 2 = 0.0625; a seat for
        // which the show-cards rule holds moves the other way.
        float v = static_cast<float>(std::sin(kPi * seat->ansagetimer) / 8);
        if (pk_showCardsRule(place)) v = -v;
        glTranslatef(0, v / 2, 0);
    }
    if (place == 1) {
        glTranslatef(0.46f, 0.17f, 0.39f);
        glRotatef(-14, 1, 0, 0);
    } else {
        glTranslatef(0.03f, 0.57f, 0.12f);
    }
    glTranslatef(0, 0, 3.0f / 497);
    glTranslatef(0, 60.0f / 497, 0);
    if (!showSeatCards(place)) {
        static constexpr int six[9] = {0, 0, -30, -60, -45, 0, 0, 0, 0};
        static constexpr int seven[9] = {0, 0, -30, -30, 0, 0, 0, 0, 0};
        static constexpr int eight[9] = {0, 0, -52, -40, -20, 0, 0, 0, 0};
        glTranslatef(byTable(seatCount, place, six, seven, eight, 0) / 497, 0, 0);
    }
    const float w1 = width(label.first) * z * 40 / 497;
    const float w2 = label.lines == 2 ? width(label.second) * z * 40 / 497 : 0;
    const float w = std::max(w1, w2);
    float q = 0.84f * w;
    boxState();
    const float f = form.ElementRecord(ipanel.dialog, e).fade.alpha;
    boxColour(place, f);
    if (seat && seat->anzeige == kShowdownDisplay) {
        if (label.lines == 2) glTranslatef(0, 0.05f, 0);
        if (seat->gewinner) {
            // Damps the wobble: k falls to 0 as the standings fade in, and is 0 at once when the
            // network continue flag is set without them.
            float k = 1;
            if (hudDialogShown(form, spielstanddi))
                k = 1 - form.DialogRecord(spielstanddi).fade.alpha;
            else if (netContinueFlag)
                k = 0;
            // The swing is 8 degrees over a cycle of 36 in the angle, or 3 degrees over 72 when
            // gewinnrunde is above 1.
            const double angle = gs.tischwinkel;
            const double turn =
                seat->gewinnrunde > 1 ? 3 * k * std::sin(kPi * angle / 36) : 8 * k * std::sin(kPi * angle / 18);
            glRotated(turn, 0, 0, 1);
            refreshChipPoses();
        }
    }
    if (place != 1) glTranslatef(0, 0, 0.5f);
    // The box adds 42 to its width, so a two-character label gets at least 0.028 * 497 + 42, about
    // 56.
    if (q < 0.028f && label.first.size() == 2 && place != 1) q = 0.028f;
    if (q == 0 && place == 1) q = -0.014f;
    if (!label.first.empty() && !label.icon) {
        // Going left by half of q centres the label on the seat; an icon has no box and skips
        // this.
        glTranslatef(-q / 2, 0, 0);
        form.paintcustomround(0, 0, 0, q * 497 + 42, static_cast<float>(plat::roundHalfEven(67.5 * z) * label.lines),
                              50, f, true);
    }
    glTranslatef(0.02f, 0.01f, 0);
    textState();
    form.TextPre();
    glColor4f(1, 1, 1, f);
    if (label.lines == 2) glTranslatef(0, 0.07f * z * 1.75f, 0);
    if (label.icon) {
        glTranslatef(-8.0f / 497, -80.0f / 497, 0);
        form.painttransquad2(ti_eye, 110, 57, f, 0, 0);
    } else {
        glTranslatef((w / 2 - w1 / 2) * 0.84f, 0, 0);
        form.printonly(label.first, z, f, 0);
        if (label.lines == 2) {
            // Centres the second line below the first. Going back by half of both widths counts
            // from the first line's end, so it relies on printonly leaving the origin there. For
            // widths 0.4 and 0.2 the step is 0.3 * 0.84 = 0.252.
            glTranslatef((-w1 / 2 - w2 / 2) * 0.84f, -1.4f * 0.07f * z, 0);
            form.printonly(label.second, z, f, 0);
        }
    }
    glDepthFunc(GL_LEQUAL);
}

// Plates and markers are drawn in the scene after their own place transform, while the two
// captions only write text into the top panels.
void drawPlate(TTLMApplication& form, int place) {
    const TSeatPlate plate = seatPlate(place);
    switch (plate.kind) {
    case TSeatPlate::tutorialMarker:
        placeMarkerTransform(place, false);
        drawNamePlate(plate.text, place, true, plate.alpha);
        return;
    case TSeatPlate::plate:
        placeTransform(place, false);
        drawNamePlate(plate.text, place, true, plate.alpha);
        return;
    case TSeatPlate::potCaption:
        if (hudElement(form, toppaneldi, kTopPanelPot)) form.SetCaption(toppaneldi, kTopPanelPot, plate.text);
        return;
    case TSeatPlate::ownChipsCaption: {
        if (hudElement(form, toppanel2di, kOwnChipsCaption)) {
            form.SetCaption(toppanel2di, kOwnChipsCaption, plate.text);
            // Wide screens get less width per character: five characters give (65 + 38) * 0.78,
            // rounded to 80, but 68 at 16:9.
            const double g = form.appoptions.is169 ? 0.75 : form.appoptions.is1610 ? 0.8333 : 1;
            form.DialogRecord(toppanel2di).width = static_cast<std::int16_t>(
                plat::roundHalfEven((13.0 * static_cast<double>(plate.text.size()) * g + 38) * 0.78));
        }
        // Tied to place 1, so the blinds are not refreshed again for every seat.
        drawBlindsCaption();
        return;
    }
    default:
        return;
    }
}

} // namespace

void forEachChatBubble(const std::function<void(int seat, const std::string& text, float alpha)>& draw) {
    if (!sceneapp || !pk_isNetworkGame()) return;
    TTLMApplication& form = *sceneapp;
    for (int i = 1; i <= cg.spieleranz; ++i) {
        // Counts down, so three players are visited as 3, 2, 1; seats past the table or past 8 are
        // skipped.
        const int seat = cg.spieleranz + 1 - i;
        if (seat > seatCount || seat > 8) continue;
        const int e = ipanel.chatBubbles[seat];
        const std::string text = netServices.chatLines(netServices.netSeat(seat));
        // Switched for an empty text too, so that the element is hidden once the chat line is
        // gone.
        setHudVisible(form, ipanel.dialog, e, !text.empty());
        if (!text.empty()) draw(seat, text, shownFade(form, ipanel.dialog, e));
    }
}

void drawChatBubbles() {
    forEachChatBubble([](int seat, const std::string& text, float alpha) {
        moveToSeatLabel(seat, 0);
        drawTextBubble(text, seat, alpha);
    });
}

void drawSeatHud(int place) {
    if (!sceneapp || place < 1 || place > 10) return;
    drawActionLabel(*sceneapp, place);
    drawPlate(*sceneapp, place);
}
