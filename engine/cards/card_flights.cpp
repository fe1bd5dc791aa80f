#include "engine/cards/card_flights.h"

#include "engine/cards/card_moves.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/services/scene_services.h"
#include "engine/services/ui_services.h"
#include "platform/ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159;
constexpr float kLanded = 0.99999f; // progress beyond which a card or slide has arrived
constexpr float kHeld = 0.99998f;   // progress of a card that waits out its hold
constexpr double kEase = 0.15;      // share of the path at each end where the card bends

// The flight-shape bits of movecard; every mask is a sum of distinct values of this list.
struct TFlightShape {
    bool dip = false;          // 0x10100: the card sinks after the first fifth of the path
    bool arc = false;          // 0x2020: the card rises (and swings out towards the far seats)
    bool quickTurn = false;    // 0x400: the first angle turns in the first half of the path
    bool reversedFlip = false; // 0x80
    bool flipBent = false;     // 2: the card flips, drawn bent
    bool flipFlat = false;     // 1: the card flips, drawn flat
};

TFlightShape decodeMask(std::int32_t mask) {
    auto take = [&mask](std::int32_t value) {
        if (mask < value) return false;
        mask -= value;
        return true;
    };
    TFlightShape s;
    s.dip = take(0x10100);
    s.arc = take(0x2020);
    s.quickTurn = take(0x400);
    s.reversedFlip = take(0x80);
    s.flipBent = take(2);
    s.flipFlat = take(1);
    return s;
}

float lerp(float a, float b, double t) { return static_cast<float>(a * (1 - t) + b * t); }

double squaredSine(double x) {
    const double s = std::sin(x);
    return s * s;
}

// Position, angles and bend of the flying card at progress p (before this step's advance).
void shapeFlight(TCardFlight& f, const TCardSlot& from, const TCardSlot& to, std::uint8_t kind) {
    const TFlightShape shape = decodeMask(f.mask);
    const double p = f.progress;
    const double t1 = p < kEase ? 0 : (p - kEase) / (1 - kEase);
    f.x = lerp(from.pose.x, to.pose.x, t1);
    f.y = lerp(from.pose.y, to.pose.y, t1);
    f.z = lerp(from.pose.z, to.pose.z, t1);
    f.spin = f.tilt = 0;

    if (shape.arc) {
        const double lift = squaredSine(kPi * p) * 500;
        if (f.toPile == spiTisch) {
            f.z += static_cast<float>(lift);
        } else {
            f.z += static_cast<float>(lift / 3);
            // Cards for the seats far round the table swing out on their way.
            const double r = -f.toPile / static_cast<double>(seatCount);
            if (p > 0.1 && p < 0.6 && r > 0.55) {
                const double swing = std::sin(2 * kPi * (p - 0.1));
                const bool far = r > 0.75;
                f.x -= static_cast<float>(std::max(swing * (far ? 220 : 120), 0.0));
                f.y -= static_cast<float>(std::max(swing * (far ? 60 : 70), 0.0));
            }
        }
    }
    if (shape.dip && p > 0.2) f.z -= static_cast<float>(std::sin(2.5 * kPi * (p - 0.2)) * 150);

    f.a1 = lerp(from.pose.a1, to.pose.a1, shape.quickTurn ? std::min(2 * t1, 1.0) : t1);
    f.a2 = lerp(from.pose.a2, to.pose.a2, t1);
    f.a3 = lerp(from.pose.a3, to.pose.a3, t1);

    // The card takes over the bend of the pose it leaves and hands over to the one it reaches.
    f.bendValue1 = 0;
    f.bendValue2 = 1;
    auto bendLike = [&f](const TCardPose& pose, double share) {
        f.bend = pose.bend;
        f.bendValue1 = static_cast<float>(pose.bend2 * share);
        f.bendValue2 = static_cast<float>(pose.bend1 * share);
    };
    if (p < kEase) bendLike(from.pose, (kEase - p) / kEase);
    if (p > 1 - kEase) bendLike(to.pose, (p - 1 + kEase) / kEase);

    if ((shape.flipBent || shape.flipFlat) && p > 0.15 && p < 0.85) {
        const double wave = std::sin((p - 0.15) * 10 * kPi / 7) * 8 * f.arc;
        f.bendValue1 += static_cast<float>(shape.reversedFlip ? -wave : wave);
        f.bend = shape.flipBent ? 1 : 0;
        f.bendValue2 = 0;
    }

    if (kind == mkHandReorder) {
        f.bendValue1 = lerp(from.pose.bend2, to.pose.bend2, std::clamp(p, 0.0, 1.0));
        f.bend = from.pose.bend;
        f.bendValue2 = from.pose.bend1;
        f.tilt = 0;
    }
}

// The landed card takes its place; `slot` is the source slot, the one that flew.
void land(TCardSlot& slot, const TMoveRec move) {
    completeMove(slot.flight.queuePos);
    TSpieler& target = pileByNumber(move.toPile);
    switch (move.kind) {
    case mkDealToBoard:
        ++target.anz;
        target.slots[move.toSlot].card = slot.card;
        slot.card.rank = 0;
        --spi[spiTalon].anz;
        break;
    case mkDealToHand: {
        TSpieler& hand = spi[std::abs(move.toPile)];
        const TCardSlot& arranged = target.slots[move.toSlot];
        hand.slots[move.toSlot].card = slot.card.rank != 0 ? slot.card : arranged.card;
        hand.slots[move.toSlot].pose = arranged.pose;
        slot.card.rank = 0;
        --pileByNumber(move.fromPile).anz;
        hand.anz = target.anz;
        break;
    }
    case mkHandReorder: {
        TCardSlot& place = spi[std::abs(move.toPile)].slots[move.toSlot];
        place.pose = target.slots[move.toSlot].pose;
        place.card = target.slots[move.toSlot].card;
        break;
    }
    default:
        break;
    }
    sceneServices.clearPickedCards(2);
}

// Every slot in flight up to the count the pile had when the step began: a landing lowers the
// deck's count while cards above it may still be in the air.
template <class Visit>
void forSlotsAtStepStart(int pile, Visit visit) {
    const int count = spi[pile].anz;
    for (int s = 1; s <= count; ++s) visit(s);
}

} // namespace

void animateCard(TCardSlot& slot) {
    TCardFlight& f = slot.flight;
    if (!f.flying || (f.mode != 2 && f.mode != 3)) return;
    const TMoveRec move = movequeue[f.queuePos];
    TCardSlot from{}, to{};
    getPileSlot(f.fromPile, f.fromSlot, false, from);
    getPileSlot(f.toPile, f.toSlot, true, to);
    shapeFlight(f, from, to, move.kind);

    const float advance = cardstep * f.speed;
    if (f.delay > 0) {
        f.delay -= advance;
    } else {
        f.started = 1;
        f.progress = std::min(f.progress + advance, 1.0f);
    }
    if (f.progress > kLanded && f.hold > 0) {
        f.hold = std::max(f.hold - advance, 0.0f);
        f.progress = kHeld;
    }
    if (f.progress <= kLanded) return;
    if (!f.landed) {
        f.landed = 1;
        addDoneCard({std::abs(f.fromPile), std::abs(f.toPile), f.fromSlot, f.toSlot, move.kind});
    }
    f.progress = 1;
    f.flying = 0;
    land(slot, move);
}

void slidePile(int pile) {
    TSpieler& p = spi[pile];
    TPileSlide& s = p.slide;
    if (s.sliding && s.progress < kLanded) {
        s.progress = std::min(s.progress + cardstep * s.speed, 1.0f);
        const float t = s.progress;
        const TPilePose& a = p.layoutPose;
        const TPilePose& b = s.target;
        p.currentPose = {lerp(a.x, b.x, t),   lerp(a.y, b.y, t),   lerp(a.z, b.z, t),
                         lerp(a.a1, b.a1, t), lerp(a.a2, b.a2, t), lerp(a.a3, b.a3, t)};
    } else {
        if (s.sliding) {
            s.sliding = 0;
            p.layoutPose = p.currentPose;
        }
        p.currentPose = p.layoutPose;
    }
    spikopie[pile].layoutPose = p.layoutPose;
    spikopie[pile].currentPose = p.currentPose;
}

void startPileSlide(const TPilePose& target, int pile, float value) {
    TSpieler& p = spi[pile];
    p.currentPose = p.layoutPose;
    p.slide.target = target;
    p.slide.value = value;
    p.slide.speed = static_cast<float>(envparam.flightSpeed);
    p.slide.kind = 2;
    p.slide.progress = 0;
    p.slide.startTick = static_cast<std::int32_t>(plat::ticks());
    p.slide.sliding = 1;
}

void moveStep() {
    const double fps = uiServices.fps();
    if (fps > 0) measuredStep = static_cast<float>(1 / fps / 10);
    const bool autoplay = uiServices.debugFlag(dsFastMode);
    cardstep = autoplay ? 100 : measuredStep;

    if (!(autoplay && gs.wettrunde == 1)) {
        for (int p = 1; p <= seatCount; ++p) {
            slidePile(p);
            forSlotsAtStepStart(p, [p](int s) {
                animateCard(spi[p].slots[s]);
                animateCard(spikopie[p].slots[s]);
            });
        }
    }
    for (int p = spiTalon; p <= 10 + tablePileCount; ++p) {
        slidePile(p);
        forSlotsAtStepStart(p, [p](int s) { animateCard(spi[p].slots[s]); });
    }
}
