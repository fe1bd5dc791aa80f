/*
 * Checks the way from the mouse to a seat and on to what a hovered seat shows. The cursor is
 * scaled to a grid 64 cells wide and 45 high, and two searches by squared distance look for a seat
 * there: one among the opponents' labels, one among the places of seats still playing. A hit on a
 * playing seat is kept in hoveredSeat, while the label and panel alphas and the card highlight
 * follow the fades. The fade tests therefore point first, then switch the carriers, then call
 * fadeFor(0) before the timed steps. The raise arrows at the end are a separate matter.
 */
#include "hud_form.h"
#include "scene/chip_wiring.h"
#include "scene/raise_arrows.h"

#include <cmath>
#include <optional>

namespace {

// The casts are required, because an int variable does not convert to a 16-bit member inside
// braces.
TSeatGridCell cell(int gx, int gy) { return {static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy)}; }

} // namespace

TEST(SeatGrid, CursorAndOuterBoundsGiveTheCell) {
    struct Case {
        plat::Point cursor;
        int left, top, width, height;
        int gx, gy;
    };
    // The cell is the offset from the form's corner times 64 over the width and times 45 over the
    // height, rounded. For (675, 173) at 800 by 600 that is 54 and 12.975, which goes to 13. In
    // the second row the form's corner is taken off first, so the cell stays the same.
    const Case cases[] = {
        {{675, 173}, 0, 0, 800, 600, 54, 13}, // the eight-seat anchor of seat 8
        {{775, 273}, 100, 100, 800, 600, 54, 13},
        {{105, 0}, 100, 0, 128, 600, 2, 0},                     // 2.5 goes to the even 2
        {{107, 0}, 100, 0, 128, 600, 4, 0},                     // 3.5 goes to the even 4
        {{800, 600}, 0, 0, 800, 600, 64, 45},                   // the far corner
        {{2000000000, -2000000000}, 0, 0, 1, 1, 32767, -32768}, // held at 16 bits
    };
    for (const Case& c : cases) {
        const std::optional<TSeatGridCell> g = seatGridCell(c.cursor, c.left, c.top, c.width, c.height);
        // The result is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(g) << c.cursor.x;
        EXPECT_EQ(g->gx, c.gx) << c.cursor.x;
        EXPECT_EQ(g->gy, c.gy) << c.cursor.y;
    }
    EXPECT_FALSE(seatGridCell({10, 10}, 0, 0, 0, 600)) << "a form without a size hits nothing";
    EXPECT_FALSE(seatGridCell({10, 10}, 0, 0, 800, 0));
}

TEST(SeatGrid, OpponentLabelsByDistanceAndSeatCount) {
    struct Case {
        int seats, gx, gy, seat;
    };
    // With eight seats the label of seat 8 is at (54, 13): cell (57, 16) is 9 + 9 = 18 away and
    // hits, cell (58, 15) is 16 + 4 = 20 away and misses. Up to six seats the reach is longer, so
    // 40 still hits and 45 does not. Seat counts of 0, 1 and 9 find nothing, even right on a
    // label.
    const Case cases[] = {
        {8, 54, 13, 8}, {8, 57, 16, 8},                 // squared distance 18
        {8, 58, 15, 0},                                 // 20: beyond the reach of more than six seats
        {7, 55, 13, 7}, {7, 59, 15, 0}, {6, 61, 15, 6}, // 40 at six seats
        {6, 61, 16, 0},                                 // 45
        {2, 32, 13, 2}, {2, 38, 15, 2}, {2, 39, 13, 0},
        {8, 26, 14, 5}, // as near to seat 4 as to seat 5: the higher seat
        {8, 20, 39, 0}, // seat 1 has no label to find
        {1, 32, 13, 0}, {0, 32, 13, 0}, {9, 54, 13, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(opponentSeatAt(cell(c.gx, c.gy), c.seats), c.seat)
            << c.seats << " seats at (" << c.gx << ", " << c.gy << ")";
}

class SeatHit : public HudTest {};

TEST_F(SeatHit, PlayingSeatsByDistanceWithTheOwnSeatReachingFarther) {
    struct Case {
        int seats, gx, gy, seat;
    };
    // At six seats the limit is exact: 40 hits and 41 misses. At eight seats it lies between 20
    // and 29. Where two seats are equally near, the higher number wins, as in the label search.
    const Case cases[] = {
        {8, 14, 21, 2},                                                 // 20 from seat 2
        {8, 15, 21, 0},                                                 // 29
        {6, 16, 21, 2},                                                 // 40 at six seats
        {6, 15, 23, 0},                                                 // 41
        {8, 56, 14, 8}, {4, 54, 14, 4}, {2, 34, 11, 2}, {6, 27, 15, 4}, // 26 from seats 3 and 4: the higher seat
    };
    for (const Case& c : cases) {
        // The search skips seats that are not playing, so the seats have to be filled before each
        // case; the label search above needs no such step.
        seatAll(c.seats);
        EXPECT_EQ(playingSeatAt(cell(c.gx, c.gy), c.seats), c.seat)
            << c.seats << " seats at (" << c.gx << ", " << c.gy << ")";
    }
    // The own seat is at (20, 39) for these seat counts. Cell (28, 43) is 64 + 16 = 80 away and
    // just hits; cell (29, 39) is 81 away and misses.
    for (int seats = 2; seats <= 8; ++seats) {
        seatAll(seats);
        EXPECT_EQ(playingSeatAt(cell(28, 43), seats), 1) << "80 from the own seat, " << seats << " seats";
        EXPECT_EQ(playingSeatAt(cell(29, 39), seats), 0) << "81 from the own seat, " << seats << " seats";
    }
}

TEST_F(SeatHit, FoldedAndEmptySeatsAreNotHitButTheirLabelsAre) {
    gs.seats[3].status = 3; // folded
    gs.seats[4].status = 0; // out
    pointAt(19, 17);
    EXPECT_EQ(hitSeat(false), 0);
    pointAt(25, 15);
    EXPECT_EQ(hitSeat(false), 0);
    // The label search does not look at the status, so the folded seat 3 is still found by its
    // label.
    pointAt(17, 15);
    EXPECT_EQ(hitOpponentSeat(), 3);
}

TEST_F(SeatHit, TheLastHitSeatStaysHoveredAfterTheMouseLeaves) {
    pointAt(19, 17);
    EXPECT_EQ(hitSeat(false), 3);
    pointAt(40, 30);
    EXPECT_EQ(hitSeat(false), 0);
    // A miss returns 0 but leaves hoveredSeat as it was. hitSeat(true) falls back on that stored
    // seat, where hitSeat(false) reports the miss.
    EXPECT_EQ(hoveredSeat, 3);
    EXPECT_EQ(hitSeat(true), 3);
    pointAt(20, 39);
    EXPECT_EQ(hitSeat(false), 1);
    EXPECT_EQ(hitSeat(true), 1);
}

TEST_F(SeatHit, TheTutorialsMarkedSeatIsHitWithoutBeingStored) {
    pointAt(19, 17);
    // Stores seat 3 first, so that the 8 found in hoveredSeat later proves that a new hit was
    // stored while the marked seat was being returned.
    hitSeat(false);
    gs.tutorial = 1;
    gs.tutmark1 = 5;
    pointAt(56, 14);
    EXPECT_EQ(hitSeat(false), 5);
    EXPECT_EQ(hitSeat(true), 5);
    EXPECT_EQ(hoveredSeat, 8) << "the real hit is stored, the marked seat is not";
    gs.tutmark1 = 0;
    EXPECT_EQ(hitSeat(true), 8);
}

TEST_F(SeatHit, AFormWithoutASizeHitsNothing) {
    // A form without a width or height gives no grid cell, and both searches have to take that as
    // a miss.
    form.SetBounds(0, 0, 0, 0);
    pointAt(20, 39);
    EXPECT_EQ(hitSeat(false), 0);
    EXPECT_EQ(hitOpponentSeat(), 0);
}

TEST_F(SeatHit, CarriersFadeInAndOutOver350Milliseconds) {
    pointAt(13, 15); // seat 3's label, no panel
    switchSeatCarriers();
    // The step of zero length comes between the switch and the timed steps; 175 of 350
    // milliseconds then give an alpha of one half.
    fadeFor(0);
    fadeFor(175);
    EXPECT_NEAR(seatLabelAlpha(3), 0.5f, 0.01f);
    EXPECT_EQ(seatLabelAlpha(2), 0.0f);
    fadeFor(175);
    EXPECT_FLOAT_EQ(seatLabelAlpha(3), 1.0f);
    // Label and panel cross over: at half time both stand at 0.5, and at the end the label is at
    // exactly 0 and the panel at 1.
    pointAt(21, 19); // seat 3's panel; the label carrier goes
    switchSeatCarriers();
    fadeFor(0);
    fadeFor(175);
    EXPECT_NEAR(seatLabelAlpha(3), 0.5f, 0.01f);
    EXPECT_NEAR(seatPanelAlpha(3), 0.5f, 0.01f);
    fadeFor(175);
    EXPECT_EQ(seatLabelAlpha(3), 0.0f);
    EXPECT_FLOAT_EQ(seatPanelAlpha(3), 1.0f);
}

TEST_F(SeatHit, TheTutorialsTwoMarkedSeatsShowTheirLabels) {
    gs.tutorial = 1;
    gs.tutmark1 = 2;
    gs.tutmark2 = 6;
    // The pointer rests over no seat, so what is visible comes from the two marks alone.
    pointAt(40, 30);
    switchSeatCarriers();
    for (int seat = 1; seat <= 8; ++seat) {
        EXPECT_EQ(form.ElementRecord(ipanel.dialog, ipanel.labels[10 + seat]).visible, seat == 2 || seat == 6) << seat;
        // The first mark also counts as the hit seat and so shows this second element; the second
        // mark brings up its label alone.
        EXPECT_EQ(form.ElementRecord(ipanel.dialog, ipanel.labels[18 + seat]).visible, seat == 2) << seat;
    }
}

TEST_F(SeatHit, AlphasOfPlacesWithoutCarriersAndOfNetworkPanels) {
    // A place that has no carrier to fade counts as fully visible.
    EXPECT_EQ(seatLabelAlpha(1), 1.0f);
    EXPECT_EQ(seatLabelAlpha(9), 1.0f);
    EXPECT_EQ(seatPanelAlpha(12), 1.0f);
    EXPECT_EQ(seatPanelAlpha(9), 1.0f);
    // For a network host the alpha of place 12 depends on the message dialog, so it drops to 0
    // until that dialog is shown.
    netServices.isHost = [] { return true; };
    EXPECT_EQ(seatPanelAlpha(12), 0.0f) << "the message dialog is hidden";
    form.VsbDialog(meldungdi, 1);
    EXPECT_EQ(seatPanelAlpha(12), 1.0f);
}

TEST_F(SeatHit, BestHandLightsTheHoveredSeatsCardsAndTheBoard) {
    pointAt(20, 39);
    // The highlight is scaled by the fade of the seat's panel, so the fade has to be complete
    // before full light can be expected.
    switchSeatCarriers();
    fadeFor(0);
    fadeFor(350);
    TPokerSeat& own = gs.seats[1];
    // The first two entries are the own cards and the board follows: slot 1 of the own pile is
    // entry 0, and slot 3 of pile 12 is entry 4. Slots outside the hand or the board get no light.
    own.handkarten[0] = 1; // first own card
    own.handkarten[4] = 1; // third board card
    struct Case {
        int pile, slot;
        float light;
    };
    const Case cases[] = {{1, 1, 1}, {1, 2, 0}, {12, 3, 1}, {12, 1, 0}, {2, 1, 0}, {1, 0, 0}, {12, 6, 0}, {1, 8, 0}};
    for (const Case& c : cases) EXPECT_EQ(seatHighlight(c.pile, c.slot), c.light) << c.pile << "/" << c.slot;

    spielstatus = 2;
    EXPECT_EQ(seatHighlight(1, 1), 0.0f) << "paused";
    spielstatus = 1;
    form.VsbDialog(spielstanddi, 1);
    EXPECT_EQ(seatHighlight(1, 1), 0.0f) << "standings shown";
    // Each condition is undone before the next one is tried, so that each 0 has a single cause.
    form.InvsbDialog(spielstanddi);
    seatAll(1);
    EXPECT_EQ(seatHighlight(1, 1), 0.0f) << "one player left";
    seatAll(8);
    pointAt(40, 30);
    switchSeatCarriers();
    fadeFor(0);
    fadeFor(175);
    EXPECT_NEAR(seatHighlight(1, 1), 0.5f, 0.01f) << "fades out with the seat's panel";
}

TEST_F(SeatHit, RaiseArrowsFollowTheLimitTheStakesAndTheChips) {
    struct Case {
        bool split, mayRaise;
        int toCall, raise, minRaise, maxBet;
        bool up, down;
    };
    // The engine reads the seat's chips through the chip services, as in the program.
    installChipServices();
    const int cash = 300; // three 100 chips
    // In the first row 100 + 150 = 250 stays under the cash of 300, so the raise may go up; in the
    // second 100 + 200 uses it up. Going down needs a raise above the minimum, so 150 against 150
    // stops it. A split limit hides and disables all four arrows.
    const Case cases[] = {
        {false, true, 100, 150, 20, 500, true, true},
        {false, true, 100, 200, 20, 500, false, true}, // call + raise is the cash exactly
        {false, true, 100, 150, 150, 500, true, false},
        {false, true, 0, 150, 20, 150, false, true}, // the raise is at the maximum
        {false, false, 0, 40, 20, 500, false, true},
        {true, true, 0, 40, 20, 500, false, false},
    };
    for (const Case& c : cases) {
        chipPlaces[3].stacks[4].count = 3;
        gs.akspi = 3;
        gs.splitlimit = c.split;
        gs.seats[3].kannerhoehen = c.mayRaise;
        gs.seats[3].impot = 10;
        // The seat has already put in 10, so a stake of 10 + toCall leaves exactly toCall to pay.
        gs.einsatz = 10 + c.toCall;
        gs.letzteerhoehung = c.raise;
        gs.minerhoehung = c.minRaise;
        gs.maxeinsatz = c.maxBet;
        // The cash is cleared so that the 300 found after the call must have been counted anew
        // from the chips.
        gs.seats[3].cash = 0;
        updateRaiseButtons();
        EXPECT_EQ(gs.seats[3].cash, cash);
        for (int arrow = 1; arrow <= 4; ++arrow) {
            const TTLMElement& el = form.ElementRecord(ingamedi, raiseButtons[arrow]);
            EXPECT_EQ(el.visible != 0, !c.split) << "arrow " << arrow;
            // Arrows 1 and 3 raise, 2 and 4 lower.
            const bool raises = arrow == 1 || arrow == 3;
            EXPECT_EQ(el.enabled != 0, raises ? c.up : c.down) << "arrow " << arrow << ", raise " << c.raise;
        }
    }
}
