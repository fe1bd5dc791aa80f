/*
 * Turns the cursor into a cell of a coarse window grid and finds the seat whose anchor lies near
 * it, by squared distance. Labels and panels have separate anchor tables for each seat count.
 * switchSeatCarriers runs both tests, which stores a hit panel seat in hoveredSeat, and switches
 * the fade carriers. The alpha functions and seatHighlight then read those fades and the stored
 * seat, so the switching has to come first for them to follow the current cursor.
 */
#include "scene/seat_hit_tests.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "scene/hud_elements.h"
#include "scene/scene_form.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TAnchor {
    int x, y;
};
using TAnchorRow = std::array<TAnchor, 7>; // seats 2..8

// Grid anchors of the other players' name labels, by seat count 2..8.
constexpr std::array<TAnchorRow, 7> kLabelAnchors = {{
    {{{32, 13}}},
    {{{14, 15}, {50, 13}}},
    {{{11, 16}, {29, 14}, {52, 13}}},
    {{{8, 17}, {22, 14}, {37, 12}, {55, 13}}},
    {{{8, 17}, {19, 14}, {29, 14}, {42, 12}, {55, 13}}},
    {{{7, 17}, {18, 15}, {24, 14}, {35, 12}, {45, 12}, {55, 13}}},
    {{{7, 17}, {17, 15}, {23, 14}, {29, 14}, {38, 12}, {47, 12}, {54, 13}}},
}};

// Grid anchors of the seat panels, by seat count 2..8; seat 1 is always at (20, 39).
constexpr TAnchor kOwnSeatAnchor{20, 39};
// The row is the seat count minus 2, the column the seat minus 2: seat 3 of 4 is row 2, column 1,
// at (33, 14). Unlisted columns are zero, so loops must stop at the seat count.
constexpr std::array<TAnchorRow, 7> kPanelAnchors = {{
    {{{34, 11}}},
    {{{16, 17}, {51, 13}}},
    {{{13, 18}, {33, 14}, {54, 14}}},
    {{{10, 18}, {26, 15}, {40, 13}, {56, 14}}},
    {{{10, 19}, {22, 16}, {32, 14}, {44, 13}, {56, 14}}},
    {{{10, 19}, {20, 16}, {28, 15}, {36, 14}, {46, 14}, {56, 15}}},
    {{{10, 19}, {19, 17}, {25, 15}, {32, 14}, {40, 14}, {48, 13}, {56, 14}}},
}};

constexpr int kBoardPile = 12;

std::int64_t squaredDistance(TAnchor a, TSeatGridCell c) {
    const std::int64_t dx = a.x - c.gx, dy = a.y - c.gy;
    return dx * dx + dy * dy;
}

// Clamped before the cast, because converting a double outside the range of int16 is undefined.
std::int16_t gridUnits(double v) { return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0)); }

std::optional<TSeatGridCell> cursorCell() {
    if (!sceneapp) return std::nullopt;
    const TTLMApplication& form = *sceneapp;
    return seatGridCell(plat::globalMousePosition(), form.Left(), form.Top(), form.Width(), form.Height());
}

// The element's fade value in the head-up panel (0 without a form).
float carrierFade(int e) { return sceneapp ? shownFade(*sceneapp, ipanel.dialog, e) : 0.0f; }

bool dialogShown(int d) { return sceneapp && hudDialogShown(*sceneapp, d); }

} // namespace

std::optional<TSeatGridCell> seatGridCell(plat::Point cursor, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const double x = static_cast<double>(cursor.x) - left, y = static_cast<double>(cursor.y) - top;
    // In an 800 by 600 window, the cursor at (400, 300) gives 32 across and 22.56 down, rounded to
    // cell (32, 23).
    return TSeatGridCell{gridUnits(x / width / 1.25 * 80), gridUnits(y / height / 1.33 * 60)};
}

int opponentSeatAt(TSeatGridCell cell, int seats) {
    if (seats < 2 || seats > 8) return 0;
    // Squared cells: 40 reaches about 6.3 cells, 19 about 4.4, since labels stand closer together
    // at seven or eight seats.
    const int reach = seats > 6 ? 19 : 40;
    int r = 0;
    for (int s = 2; s <= seats; ++s)
        if (squaredDistance(kLabelAnchors[seats - 2][s - 2], cell) <= reach) r = s;
    return r;
}

int playingSeatAt(TSeatGridCell cell, int seats) {
    if (seats < 1 || seats > 8) return 0;
    const int reach = seats > 6 ? 21 : 40;
    int r = 0;
    for (int s = 1; s <= seats; ++s) {
        if (!pk_isPlaying(s)) continue;
        const std::int64_t d = squaredDistance(s == 1 ? kOwnSeatAnchor : kPanelAnchors[seats - 2][s - 2], cell);
        // Seat 1 reaches about 8.9 cells. A later match overwrites an earlier one, so the higher
        // seat wins an overlap.
        if (d <= reach || (s == 1 && d <= 80)) r = s;
    }
    return r;
}

int hitOpponentSeat() {
    const std::optional<TSeatGridCell> cell = cursorCell();
    return cell ? opponentSeatAt(*cell, seatCount) : 0;
}

int hitSeat(bool useCache) {
    int r = hoveredSeat;
    if (!useCache) {
        const std::optional<TSeatGridCell> cell = cursorCell();
        r = cell ? playingSeatAt(*cell, seatCount) : 0;
        // Only a hit is stored: after the cursor leaves, seatHighlight still knows which seat's
        // panel is fading out.
        if (r > 0) hoveredSeat = r;
    }
    if (gs.tutorial && gs.tutmark1 > 0) r = gs.tutmark1;
    return r;
}

float seatLabelAlpha(int seat) {
    if (seat < 2 || seat > 8) return 1.0f;
    return carrierFade(labelCarrier(seat));
}

float seatPanelAlpha(int seat) {
    const float a = seat >= 1 && seat <= 8 ? carrierFade(panelCarrier(seat)) : 1.0f;
    if (pk_isNetworkGame() && !dialogShown(meldungdi)) return 0.0f;
    return a;
}

float seatHighlight(int pile, int slot) {
    const int b = hitSeat(true);
    if (b < 1 || b > 8 || seatPanelAlpha(pile) <= 0) return 0.0f;
    if (!(pk_isFaceUp(b) || b == 1) || dialogShown(spielstanddi) || pk_countPlaying() < 2 || spielstatus == 2)
        return 0.0f;
    // The seat's seven cards: its two own, then the five of the board.
    const int card = pile == b ? slot : pile == kBoardPile ? slot + 2 : 0;
    // Board slot 3 is card 5 and reads handkarten[4]; a pile that is neither this seat's nor the
    // board gives card 0 and no light.
    if (card < 1 || card > 7 || !gs.seats[b].handkarten[card - 1]) return 0.0f;
    return seatPanelAlpha(b);
}

void switchSeatCarriers() {
    if (!sceneapp) return;
    TTLMApplication& form = *sceneapp;
    const int label = hitOpponentSeat();
    const int panel = hitSeat(false);
    const bool tutorial = gs.tutorial != 0;
    for (int i = 1; i <= std::min(seatCount, 8); ++i) {
        const bool marked = tutorial && (i == gs.tutmark1 || i == gs.tutmark2);
        setHudVisible(form, ipanel.dialog, labelCarrier(i), i == label || marked);
        setHudVisible(form, ipanel.dialog, panelCarrier(i), i == panel);
    }
}
