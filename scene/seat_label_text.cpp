// The texts of the seat labels: the chat bubble's word wrap, the action label's split into two
// lines, and what the plate step of a place shows.
#include "scene/seat_labels.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/net_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "scene/chip_world.h"
#include "scene/hud_elements.h"
#include "scene/scene_form.h"
#include "scene/seat_hit_tests.h"

#include <algorithm>

namespace {

constexpr char kCr = '\r';
constexpr int kMaxBubbleLines = 7;

// Cuts a text that grew past its last line after position `end` (0-based, inclusive), back to
// its last line break, and drops trailing breaks and blank-line glyphs.
void cutAfter(std::string& text, std::size_t end) {
    // Position end is kept by the resize, so a break standing exactly there is the one found, and
    // it is removed with everything behind it. Without a break the text becomes empty.
    text.resize(std::min(end + 1, text.size()));
    const std::size_t cr = text.rfind(kCr);
    text.resize(cr == std::string::npos ? 0 : cr);
    while (!text.empty() && (text.back() == kCr || text.back() == kGlyphBlankLine)) text.pop_back();
}

} // namespace

// Measures the text glyph by glyph and puts the breaks into the same string. It can step back to
// an earlier blank, and the characters after that blank are then measured again for the new line.
TBubbleText wrapBubbleText(std::string text, int seats, const std::function<float(char)>& glyphWidth) {
    const float limit = seats == 8 ? 9.0f : seats == 7 ? 10.0f : 11.0f;
    TBubbleText out;
    float w = 0;
    std::size_t blank = std::string::npos; // the last blank of the line
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') blank = i;
        w += glyphWidth(c);
        if (c == kCr) {
            out.lines += 1, w = 0;
            blank = std::string::npos; // a line break ends the line's blanks
        }
        out.widest = std::max(out.widest, w);
        // With a limit of 11, a blank past width 11 ends the line there. A word still running past
        // 16.5 is moved down whole from the last blank, or split where it stands if the line has
        // none.
        if (w > 1.5f * limit || (w > limit && c == ' ')) {
            if (c != ' ' && blank != std::string::npos) i = blank;
            blank = std::string::npos;
            out.lines += 1, w = 0;
            if (text[i] == ' ')
                text[i] = kCr;
            else
                text.insert(i, 1, kCr); // the character starts the next line
        }
        // text[i] is the break that went over the limit, so cutAfter drops it and what follows
        // while the earlier lines stay.
        if (out.lines > kMaxBubbleLines) {
            out.lines -= 1.4f;
            cutAfter(text, i);
            break;
        }
    }
    out.text = std::move(text);
    return out;
}

float bubbleScale(const std::string& wrapped, int seat, int seats) {
    // Short texts are drawn larger: 20 characters at seat 5 of 6 give 0.6 * 1.2 * 1.05 = 0.756,
    // the last factor because 5/6 lies past half the table.
    float s = 0.6f * (wrapped.size() <= 12 ? 1.3f : wrapped.size() <= 24 ? 1.2f : 1.12f);
    if (seat == 1) s *= 0.55f;
    if (seats > 0 && static_cast<float>(seat) / seats > 0.5f) s *= 1.05f;
    return s;
}

TActionLabel splitActionLabel(std::string text, int place, int seats) {
    TActionLabel label;
    // A lone question mark hides the label; in front of other text it is removed below, before the
    // length is compared.
    label.shown = !text.empty() && text != "?";
    label.icon = text.size() == 1 && text[0] == kGlyphHuman;
    if (!label.shown) return label;
    float z = place == 1 ? 0.43f : 0.73f;
    std::size_t m = 22;
    if (place > 1) m = seats == 5 || seats == 6 ? 17 : seats == 7 ? 14 : seats == 8 ? 12 : 22;
    if (text[0] == '?') text.erase(0, 1);
    if (place == 1) m -= 2;
    if (text.size() > m) {
        if (text.size() > 2 * m && place > 1) z = 0.67f;
        // Looks back from character m for a blank not followed by the no-break glyph. At eight
        // seats m is 12 for place 2, so "Raises to 500" splits at blank 10 into "Raises to" and
        // "500"; with no such blank the text stays on one line.
        for (std::size_t k = std::min(m, text.size()); k >= 1; --k) {
            const std::size_t at = k - 1; // position k, 1-based
            if (text[at] == ' ' && (at + 1 >= text.size() || text[at + 1] != kGlyphNoBreak)) {
                label.second = text.substr(at + 1);
                text.resize(at);
                label.lines = 2;
                break;
            }
        }
    }
    if (place == 1) z *= 0.9f;
    label.first = std::move(text);
    label.size = z * 1.18f;
    return label;
}

namespace {

float standingsFade() {
    return sceneapp && spielstanddi >= 1 && spielstanddi <= sceneapp->diags.count
               ? sceneapp->DialogRecord(spielstanddi).fade.alpha
               : 0.0f;
}

std::string displayName(int place) {
    std::string name;
    cg.PlayerDisplayName(place, true, name, "");
    return name;
}

bool disconnected(int place) { return pk_isNetworkGame() && netServices.isDisconnectedSeat(place, false); }

} // namespace

// The first matching case wins: the tutorial marker, then a disconnected seat, then the chips with
// or without a name, then a human player, and last the name beside the standings. On plates the
// leading '!' is not drawn; drawNamePlate takes it off and shifts the plate left in proportion to
// the text's width.
TSeatPlate seatPlate(int place) {
    const bool network = pk_isNetworkGame();
    const bool waiting = network && gs.phase != kPhaseStartCapital && seatLabelMode >= 1;
    const bool seat = place >= 2 && place <= 8;
    // The tutorial's marker of a seat.
    if (gs.tutorial && gs.offenekarten && place >= 1 && place <= std::min(seatCount, 8) && !gs.tutmarker[place].empty())
        return {TSeatPlate::tutorialMarker, "!" + gs.tutmarker[place].str(), 1};
    const bool labelHidden = place > seatCount || seatLabelAlpha(place) <= 0;
    // Place 1 and the pot pass wherever the mouse is; another seat needs a label that has not
    // faded out, or label mode 2 and up in a network game.
    const bool plateStep =
        place == 1 || place == kChipPlacePot || !labelHidden || (seatLabelMode >= 2 && network && place <= 8);
    if (plateStep) {
        const int a = chipsOfType(place, kChipTypeNone);
        const bool centre = place == 1 || place == kChipPlaceBank || place == kChipPlacePot;
        const bool shown = (centre && a > 0) || (seat && pk_isSeated(place)) || (seat && disconnected(place)) ||
                           (place == 1 && a == 0 && gs.phase == kPhaseHandOver);
        if (shown) {
            const float fadeAlpha = std::max(seatLabelAlpha(place), standingsFade());
            if (seat && disconnected(place))
                return {TSeatPlate::plate, std::string("!") + kGlyphDisconnected + "  " + displayName(place),
                        fadeAlpha};
            if (seat) {
                // For a connected seat in modes 1 to 3 the mouse fade is ignored: the plate is
                // fully there while waiting and invisible otherwise.
                const float netAlpha = waiting ? 1.0f : 0.0f;
                if (network && seatLabelMode == 2) return {TSeatPlate::plate, "!" + formatMoney(a), netAlpha};
                const std::string text = "!" + displayName(place) + ": " + formatMoney(a);
                if (network && (seatLabelMode == 1 || seatLabelMode == 3)) return {TSeatPlate::plate, text, netAlpha};
                return {TSeatPlate::plate, text, fadeAlpha};
            }
            if (place == kChipPlacePot) return {TSeatPlate::potCaption, "!Pot:  " + formatMoney(a), 1};
            if (place == 1) return {TSeatPlate::ownChipsCaption, formatMoney(a), 1};
            return {};
        }
        // Human players at a network table.
        if (seat && seatLabelAlpha(place) > 0 && network && netServices.isHumanSeat(place))
            return {TSeatPlate::plate, std::string("!") + kGlyphHuman + "  " + displayName(place),
                    seatLabelAlpha(place)};
    }
    // The names beside the standings.
    const float standings = standingsFade();
    if ((standings > 0 || (network && seatLabelMode == 1)) && place >= 2 && place <= seatCount && pk_isSeated(place))
        return {TSeatPlate::plate, "!" + displayName(place),
                network && seatLabelMode == 1 ? (waiting ? 1.0f : 0.0f) : standings};
    return {};
}
