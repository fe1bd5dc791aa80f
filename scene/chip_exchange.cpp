// Changing chips with the bank: stacks that grew too high or ran short, and a pot that
// cannot pay its winners with the chips it holds.
#include "scene/chip_animator.h"

#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"
#include "scene/chip_world.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int kPotLimit = 84;
constexpr int kSeatLimit = 28;
constexpr int kShortStack = 5;
constexpr int kBankCutDuringBetting = 120;

// Chips per type 0..4 that a place gives to the bank (positive) or takes from it (negative).
using Plan = std::array<int, 5>;

int& at(Plan& plan, int type) { return plan[static_cast<std::size_t>(type)]; }

bool seatTakesPart(int seat) { return gs.seats[seat].status != ssEmpty; }

// Whether a place's stacks need changing; the limit is the highest stack it keeps.
bool placeNeedsExchange(int place, int limit, bool seat) {
    bool overfull = false, shortStack = false;
    for (int type = 0; type <= 4; ++type) {
        // A mark counts only when a later type follows, so an overfull stack of 100s never does.
        if (overfull) return true;
        if (shortStack && chipPlaces[place].stacks[type].count > 0) return true;
        const int n = chipsOfType(place, type);
        if (n > limit) overfull = true;
        if (seat && n < kShortStack && otherTypesPresent(place, type)) shortStack = true;
    }
    return false;
}

// With cutBank (the exchange itself) the bank's stacks are cut during the betting as they are visited.
Plan planPlace(int place, int limit, bool seat, bool cutBank) {
    Plan plan{};
    const bool betting = gs.phase == kPhaseStreets && gs.schritt > 0;
    bool gap = false;
    for (int type = 0; type <= 3; ++type) {
        if (cutBank && betting) cutStack(kChipPlaceBank, type, kBankCutDuringBetting);
        const int n = chipsOfType(place, type);
        if (!gap && n > limit) {
            at(plan, type) = n - limit + 5;
        } else if (seat && !gap && n < kShortStack && otherTypesPresent(place, type)) {
            at(plan, type) = -(10 - n);
        } else if (n == 0) {
            gap = true;
        }
        if (gap && n > 0) {
            at(plan, type) = n; // above a missing type, the smaller chips go back
            break;
        }
    }
    return plan;
}

int planValue(const Plan& plan) {
    int v = 0;
    for (int type = 0; type <= 4; ++type) v += plan[static_cast<std::size_t>(type)] * chipValue(type);
    return v;
}

// Evens a plan out with the largest chips that fit; the value left, 0 when it evens out (a plan
// that only gives chips always does).
int evenOutRest(int place, Plan& plan) {
    int v = planValue(plan);
    for (int type = 4; v != 0 && type != kChipTypeNone; type = nextSmallerChipType(type)) {
        const int d = chipValue(type);
        if (v > 0) {
            for (; d <= v; v -= d) at(plan, type) -= 1;
        } else {
            for (; d <= -v && chipsOfType(place, type) - std::max(at(plan, type), 0) > 0; v += d) at(plan, type) += 1;
        }
    }
    return v;
}

// A plan whose top-ups the place's chips cannot pay takes fewer chips, the largest kind first,
// until it evens out: a place holding only a large chip still gets small ones for it, instead
// of a plan that is dropped and made again at every step (the hand would never go on). False,
// with the plan dropped, when not even a plan without top-ups evens out; one that only gives
// chips always does, as the bank pays any value in 1s.
bool evenOutAffordable(int place, Plan& plan) {
    Plan smaller = plan;
    int type = 4;
    for (;;) {
        plan = smaller;
        if (evenOutRest(place, plan) == 0) return true;
        while (type >= 0 && at(smaller, type) >= 0) --type;
        if (type < 0) {
            plan = Plan{};
            return false;
        }
        at(smaller, type) += 1;
    }
}

bool roomInQueue(int transfers) {
    if (animhandler.queueCount + transfers <= kQueueCapacity) return true;
    uiServices.logError("Chip queue full: exchange of " + std::to_string(transfers) + " chips refused");
    return false;
}

bool isEmpty(const Plan& plan) {
    return std::all_of(plan.begin(), plan.end(), [](int n) { return n == 0; });
}

// Whether a place needs an exchange that can be carried out.
bool needsPossibleExchange(int place, int limit, bool seat) {
    if (!placeNeedsExchange(place, limit, seat)) return false;
    Plan plan = planPlace(place, limit, seat, false);
    evenOutAffordable(place, plan);
    return !isEmpty(plan);
}

} // namespace

bool tAnimationHandler::NeedsExchange() {
    if (needsPossibleExchange(kChipPlacePot, kPotLimit, false)) return true;
    const int seats = std::min(seatCount, 8);
    for (int seat = 1; seat <= seats; ++seat)
        if (seatTakesPart(seat) && needsPossibleExchange(seat, kSeatLimit, true)) return true;
    return false;
}

void tAnimationHandler::ExchangeStacks() {
    plat::CArray<Plan, 1, kChipPlaceCount> plans{};
    plans[kChipPlacePot] = planPlace(kChipPlacePot, kPotLimit, false, true);
    const int seats = std::min(seatCount, 8);
    for (int seat = 1; seat <= seats; ++seat)
        if (seatTakesPart(seat)) plans[seat] = planPlace(seat, kSeatLimit, true, true);
    for (int place = 1; place <= kChipPlaceCount; ++place) {
        if (isEmpty(plans[place])) continue;
        Plan planned = plans[place];
        if (!evenOutAffordable(place, plans[place]))
            msgboxi(22, std::to_string(place), std::to_string(evenOutRest(place, planned)));
    }
    // One place is served per call; the engine calls again.
    for (int place = 1; place <= kChipPlaceCount; ++place) {
        Plan& plan = plans[place];
        if (isEmpty(plan)) continue;
        int chips = 0;
        for (int n : plan) chips += std::abs(n);
        if (!roomInQueue(chips)) return; // half an exchange would make or lose money
        for (int type = 0; type <= 4; ++type) {
            const int n = at(plan, type);
            const int lacking = -n - chipsOfType(kChipPlaceBank, type);
            if (n < 0 && lacking > 0) addChips(kChipPlaceBank, type, lacking, -1);
            for (int i = 0; i < n; ++i) QueueTransfer(place, kChipPlaceBank, chipValue(type), 1, 4, 1);
            for (int i = 0; i < -n; ++i) QueueTransfer(kChipPlaceBank, place, chipValue(type), 1, 4, 1);
        }
        return;
    }
}

void tAnimationHandler::ExchangeAtPot() {
    // With only 1s, or nothing, in the pot there is nothing smaller to change into.
    int largest = 4;
    while (largest > 0 && chipsOfType(kChipPlacePot, largest) == 0) --largest;
    if (largest == 0) return;
    // The bank pays the chip's value in rounds of one chip of each smaller type that fits.
    Plan change{};
    for (int rest = chipValue(largest); rest > 0;)
        for (int type = largest - 1; type >= 0; --type)
            if (chipValue(type) <= rest) {
                at(change, type) += 1;
                rest -= chipValue(type);
            }
    int chips = 1;
    for (int n : change) chips += n;
    if (!roomInQueue(chips)) return;
    for (int type = largest - 1; type >= 0; --type)
        for (int i = 0; i < at(change, type); ++i)
            QueueTransfer(kChipPlaceBank, kChipPlacePot, chipValue(type), 1, 4, 1);
    QueueTransfer(kChipPlacePot, kChipPlaceBank, chipValue(largest), 1, 4, 1);
}
