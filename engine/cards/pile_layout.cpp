/*
 * Computes where piles and their cards lie on the table. A pile has a layout pose, and each slot
 * has its own pose with position, angles and bend. initTableLayout gives every table pile a loose
 * default first and then overrides the special piles, so its order of steps matters. Seat poses
 * depend on seatCount, which has to be set beforehand. The board gets random variation, the deck a
 * repeatable one.
 */
#include "engine/cards/pile_layout.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159;
constexpr int kBoardSlots = 60;

float random01() { return static_cast<float>(plat::randomReal()); }

bool wideScreen() { return uiServices.is169() || uiServices.is1610(); }

// A wide screen stretches the seat path and the ends of its long side.
double widen(double v, int seats) {
    // With 7 or more seats the stretch is smaller and also shifts the path: on 16:9, 0.3 becomes
    // 0.384 for 5 seats but 0.286 for 7.
    if (uiServices.is169()) return seats >= 7 ? v * 1.22 - 0.08 : v * 1.28;
    if (uiServices.is1610()) return seats >= 7 ? v * 1.14 - 0.05 : v * 1.18;
    return v;
}

// Seat e >= 2 of N stands at path position t: an arc at each end of the table, joined by the
// long side between L2 and L1.
TPilePose otherSeatPose(int e, int n) {
    double t = 0;
    if (n > 2) {
        // Spreads seats 2 to N evenly over -1 to 1: of 6 seats, seat 2 gets -1, seat 4 gets 0 and
        // seat 6 gets 1. With two seats t stays 0, which also avoids dividing by zero.
        t = ((static_cast<double>(e - 2) / (n - 2)) - 0.5) * 2;
        t = (t * 1.04 - 0.08) * 1.02;
        if (n == 3) t *= 0.8;
        if (n == 4) t *= 0.9;
    }
    if (n <= 5)
        t = t * 0.9 + 0.3;
    else if (n == 6)
        t = t * 0.92 + 0.34;
    else if (n == 7)
        t = t * 0.99 + 0.4;
    else
        t = t * 1.03 + 0.42 + (e == 2 ? 0.015 : 0);
    t = t * 1.9 * 1.09;
    // The ends of the long side are widened like t itself, so seats and path stretch together.
    const double l1 = widen(0.3, n), l2 = widen(-0.58, n);
    t = widen(t, n);

    const double u = 0.62 * t, r = 0.9648;
    auto arcX = [&](double w) { return std::sin(w) * 1180 * r + 680; };
    auto arcZ = [&](double w) { return -std::cos(w) * 1010 * r - 740; };
    double x, z, a3;
    // The three pieces meet without a jump: at l1 the side starts at the arc's end point, and at
    // l2 the second arc begins with w equal to l1, shifted by the length of the side. The factors
    // 660 and 230 therefore have to agree in both branches. Along the side the angle a3 stays
    // constant.
    if (u > l1) {
        x = arcX(u);
        z = arcZ(u);
        a3 = -65 * u;
    } else if (u >= l2) {
        x = arcX(l1) + (u - l1) * 660;
        z = arcZ(l1) + (u - l1) * 230;
        a3 = -65 * l1;
    } else {
        const double w = u - l2 + l1;
        x = arcX(w) + (l2 - l1) * 660;
        z = arcZ(w) + (l2 - l1) * 230;
        a3 = -65 * w;
    }
    return {static_cast<float>(x), 270, static_cast<float>(z), -80, -6, static_cast<float>(a3)};
}

TPilePose seatPose(int pile) {
    if (pile == 1) return {-1057, 274, -680, -80, -6, -55};
    return otherSeatPose(pile, seatCount);
}

void setPosition(TPilePose& pose, float x, float y, float z) {
    pose.x = x;
    pose.y = y;
    pose.z = z;
}

void clearBend(TCardPose& pose) {
    pose.bend = 0;
    pose.bend1 = pose.bend2 = pose.bend3 = 0;
}

// Loose random card poses of a table pile.
void scatterTablePile(TSpieler& pile) {
    for (TCardSlot& slot : pile.slots) {
        TCardPose& c = slot.pose;
        c.bend = random01() < 0.5f;
        c.bend1 = random01();
        c.bend3 = random01();
        // Gives a bend between -1.5 and 1.5.
        c.bend2 = (random01() - 0.5f) * 6 / 2;
        c.x = c.y = c.z = 0;
        c.a3 = random01() - 20.5f;
    }
}

// The board: each card a little bent and turned at random, the flop, turn and river places
// a few units up or down at random.
void layoutBoard(TSpieler& board) {
    board.layoutPose = {-140, 177, -680, -80, -6, -28};
    const float k = wideScreen() ? 1.06f : 1.0f;
    struct Place {
        float x;
        int spread;  // random offset 0 .. spread - 1
        bool raised; // the offset goes up (else down)
    };
    const Place places[5] = {{-358 * k - 120, 6, true},
                             {-164 * k - 120, 6, false},
                             {30 * k - 120, 6, true},
                             {224 * k - 120, 12, false},
                             {418 * k - 120, 12, false}};
    for (int s = 1; s <= kBoardSlots; ++s) {
        TCardPose& c = board.slots[s].pose;
        c.bend = random01() < 0.5f;
        c.bend1 = random01();
        c.bend3 = random01();
        c.bend2 = (2 * random01() - 0.7f) * (c.bend ? 2.6f : 2.2f);
        c.z = -97;
        // A negative bend2 raises z in proportion: with bend set and bend2 at -1, z goes from -97
        // to -93.8.
        if (c.bend2 < 0) c.z -= (c.bend ? 3.2f : 5.2f) * c.bend2;
        c.a1 = c.a2 = 0;
        c.a3 = static_cast<float>(plat::random(4) - 2);
        // Only five slots have a board place; slots 6 to 60 get bend, depth and turn but keep
        // their x and y.
        if (s <= 5) {
            const Place& place = places[s - 1];
            const int offset = plat::random(place.spread);
            c.x = place.x;
            // Raised places get y from 65 to 70, the others go down from 65, to 60 or to 54
            // depending on their spread.
            c.y = place.raised ? 70.0f + offset - 5 : 70.0f - 5 - offset;
        }
    }
}

// The deck's look comes from the repeatable jitter, so it is the same on every machine.
void layoutDeck(TSpieler& deck, float v) {
    deck.layoutPose = {-345, 274 + v, -190, -80, -6, -38};
    for (int s = 1; s <= kPileSlots; ++s) {
        TCardPose& c = deck.slots[s].pose;
        const double jx = chipJitter(s + 77, 2 * s, 0), jy = chipJitter(s + 33, 5 * s, 0);
        // Squaring keeps the offset from going negative, so the cards stray to one side only.
        c.x = static_cast<float>(4 * jx * jx);
        c.y = static_cast<float>(4 * jy * jy);
        c.a3 = static_cast<float>(12 + 4 * chipJitter(s, 3 * s, 0));
    }
}

} // namespace

void layoutCard(int pile, int i, TCardPose& pose, int /*count*/) {
    cardDetailSwitch = 1;
    // c fans the two hole cards to either side of the middle; any further card lies at the centre.
    // For seat 1 the shift of 0.08 makes it -0.12 and 0.28, which puts the cards at x 146 and 196.
    double c = i == 1 ? -0.2 : i == 2 ? 0.2 : 0;
    if (gs.tutorial && gs.offenekarten) c = 0;
    if (pile == 1) {
        c += 0.08;
        pose.x = static_cast<float>(200 * c + 140 + (i == 1 ? 30 : 0));
        pose.y = static_cast<float>(30 * c - 225 - (i == 1 ? 2 : 0));
        pose.z = static_cast<float>(-60 - 16 * c - (i == 2 ? 2 : 0));
        pose.a1 = 140;
        pose.a2 = static_cast<float>(10 - 36 * c);
        pose.a3 = static_cast<float>(40 * c / 3 - 5);
        pose.bend = 0;
        pose.bend1 = 0.3f;
        pose.bend2 = -14;
        pose.bend3 = 0.5f;
        return;
    }
    pose.x = static_cast<float>(-25 * c - 40);
    pose.y = static_cast<float>(-5 * std::cos(0.8 * kPi * c));
    pose.z = static_cast<float>(10 * c);
    pose.a1 = 180;
    pose.a2 = static_cast<float>((8 - 17.4 * c) / 5);
    pose.a3 = static_cast<float>(-20 * c);
    pose.bend = 0;
    pose.bend1 = 0.7f;
    pose.bend2 = 0;
    pose.bend3 = 0.5f;
}

// Needs nr and anz set: nr selects the seat's pose, and slots beyond anz keep their old poses.
void layoutHand(TSpieler& pile, int count) {
    pile.layoutPose = seatPose(pile.nr);
    for (int i = 1; i <= pile.anz; ++i) layoutCard(pile.nr, i, pile.slots[i].pose, count);
}

void getSeatHandPose(int seat, TPilePose& pose) {
    // Lays out the seat's real hand as a side effect; the adjustments below touch only the
    // caller's pose.
    layoutHand(spi[seat], 2);
    pose = spi[seat].layoutPose;
    pose.x -= 30;
    pose.a3 = pose.a3 * 0.5f - 27.5f;
}

void initTableLayout(bool newRound) {
    cardDetailSwitch = 1;
    // A slider value of 50 is neutral and adds no height.
    const float v = 2.0f * static_cast<float>(layoutTrackBars.varz - 50);

    // Places of seats not in play; the layout of the seats in play replaces them.
    const float presets[3][3] = {{-300, 874 + v, 690}, {-2200, 574 + v, -1310}, {2800, 574 + v, -1310}};
    for (int seat = 7; seat <= 9; ++seat) {
        spi[seat].nr = seat;
        setPosition(spi[seat].layoutPose, presets[seat - 7][0], presets[seat - 7][1], presets[seat - 7][2]);
    }

    tablePileCount = 6;
    for (int p = spiTalon; p <= 10 + tablePileCount; ++p) {
        TSpieler& pile = spi[p];
        pile.nr = p;
        pile.layoutPose = {520, 50, -600, -80, -6, 0};
        scatterTablePile(pile);
        // In a network game the deck keeps its cards even when a new round starts.
        if (newRound && !(p == spiTalon && pk_isNetworkGame())) pile.anz = 0;
    }

    for (int seat = 1; seat <= seatCount; ++seat) {
        layoutHand(spi[seat], spi[seat].anz);
        // Copied after the layout, so the copy pile starts with the same cards, poses and pile
        // number as the hand. takeCards relies on that number when it lays out the copy.
        spikopie[seat] = spi[seat];
    }

    TSpieler& deck = spi[spiTalon];
    setPosition(deck.layoutPose, 740, 274 + v, 160);
    for (int s = 1; s <= kPileSlots; ++s) {
        TCardPose& c = deck.slots[s].pose;
        c.a1 = 180;
        c.a3 = 20;
        c.z = static_cast<float>(2 * s);
        clearBend(c);
    }

    TSpieler& pile15 = spi[15];
    pile15.layoutPose = {-160,
                         274 + v,
                         -470,
                         static_cast<float>(-89 + (layoutTrackBars.vary - 50)),
                         static_cast<float>(layoutTrackBars.varx - 55),
                         0};
    for (int s = 1; s <= kPileSlots; ++s) {
        TCardPose& c = pile15.slots[s].pose;
        c.a1 = 180;
        // Fans the cards by 2 per slot: slot 1 gets -58 and slot 30 gets 0.
        c.a3 = static_cast<float>(2 * s - 60);
        c.z = static_cast<float>(2 * s);
        clearBend(c);
    }

    TSpieler& lastBoardCard = spi[spiLastBoardCard];
    lastBoardCard.layoutPose = {264, -125, 140, -37, -5, 0};
    // The upper bound keeps the index within the pile's slots when anz is large.
    for (int s = 1; s <= std::min(lastBoardCard.anz + 20, kPileSlots); ++s) {
        TCardPose& c = lastBoardCard.slots[s].pose;
        c.y = -50;
        c.z = 300;
        c.a1 = c.a3 = 0;
    }

    TSpieler& board = spi[spiTisch];
    layoutBoard(board);
    TSpieler& pile16 = spi[16];
    pile16.layoutPose = board.layoutPose;
    pile16.currentPose = board.currentPose;
    // Has to follow layoutBoard: its poses are random, so copying them is the only way both piles
    // match.
    for (int s = 1; s <= 10; ++s) pile16.slots[s].pose = board.slots[s].pose;
    setPosition(spi[13].layoutPose, 550, 174, -380);

    // Replaces the deck's pile pose and the x, y and a3 of its slots; z, a1 and the cleared bend
    // from the deck loop above remain in force.
    layoutDeck(deck, v);
    netServices.fillReverseSeatOrder();
}
