// Set-up of the places, adding chips, and the counts and values the game reads.
#include "scene/chip_world.h"

#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"
#include "scene/chip_animator.h"
#include "scene/scene_random.h"

#include <algorithm>
#include <cmath>

namespace {

int lyingChips(const tChipStack& stack) {
    int n = 0;
    for (int s = 0; s < stack.count; ++s)
        if (stack.chips[s].state == csInStack) ++n;
    return n;
}

float chipBrightness(int type) {
    if (type == kChipTypeMarker) return 1.0f;
    if (uiServices.lowestEffects()) return 0.95f;
    return static_cast<float>(0.8 + 0.2 * sceneRandomReal());
}

} // namespace

void clearChipsAndHands() {
    for (tChipPlace& place : chipPlaces)
        for (tChipStack& stack : place.stacks) stack.count = 0;
    for (int pile = 1; pile <= kChipPlaceCount; ++pile) spi[pile].anz = 0;
}

std::array<int, 5> bankAssortment(int capital, int seats) {
    const int n = seats;
    if (capital <= 100) {
        const int h = capital / 20;
        return {(3 * n + 4) * h + 7, (3 * n + 4) * h + 6, (n * h) / 2 + 14, (n * h) / 3 + 10, h / 2 + 3};
    }
    if (capital == 200) {
        const int h = 6;
        return {(2 * n + 6) * h + 4, (2 * n + 5) * h + 3, 2 * h * n + 15, (n * h) / 3 + 5, h / 2 + 3};
    }
    const int h = capital / 50;
    const int ones = static_cast<int>(std::nearbyint(1.8 * n));
    const int fives = static_cast<int>(std::nearbyint(1.2 * n));
    return {(h + 1) * ones + 9, (h + 2) * fives + 18, (h + 1) * n + 40, h * n + 20, h / 2 + 9};
}

void initPlaceChips(int place, bool restoring, int lastType) {
    tChipPlace& p = chipPlaces[place];
    p.kind = place == kChipPlaceBank ? pkBank : place == kChipPlacePot ? pkPot : pkSeat;
    p.departed = 0;
    if (isSeatPlace(place)) {
        p.pilePose = spi[place].layoutPose;
    }
    chipPose(0, place, place, true, 0, false, p.pose);
    for (int t = 0; t <= lastType; ++t) {
        tChipStack& stack = p.stacks[t];
        stack.count = 0;
        stack.incoming = 0;
        chipPoseByType(1, t, place, true, 0, stack.colPose[0]);
    }
    // The four small stacks of a place stand in a varied order.
    if (!gs.tutorial) {
        for (int i = 0; i < 2; ++i) {
            const int a = sceneRandom(4);
            const int b = sceneRandom(4);
            if (a != b) std::swap(p.stacks[a].colPose[0], p.stacks[b].colPose[0]);
        }
    }
    if (place != kChipPlaceBank || restoring) return;
    // Markers: slot 0 the dealer button (0), slot 1 the small blind (2), slot 2 the big blind (1).
    tChipStack& markers = p.stacks[kChipTypeMarker];
    markers.chips[0].value = 0;
    markers.chips[1].value = 2;
    markers.chips[2].value = 1;
    addChips(kChipPlaceBank, kChipTypeMarker, 3, -1);
    const std::array<int, 5> supply = bankAssortment(pk_startCapital(), seatCount);
    for (int t = 0; t <= 4; ++t) addChips(kChipPlaceBank, t, supply[static_cast<std::size_t>(t)], -1);
}

void addChips(int place, int type, int n, int slot) {
    tChipStack& stack = chipPlaces[place].stacks[type];
    if (n <= 0) return;
    int first;
    if (slot == -1) {
        if (stack.count + n > kStackCapacity) return;
        first = stack.count;
        stack.count += n;
    } else {
        first = slot - n + 1;
        if (slot > kStackCapacity - 1 || first < 0) return;
        if (slot > stack.count - 1) {
            for (int s = stack.count; s < first; ++s) {
                tChip& gap = stack.chips[s];
                gap = tChip{static_cast<std::uint8_t>(type),        s,    gap.value,     place,
                            static_cast<std::uint8_t>(type),        1.0f, csPlaceholder, -1,
                            chipRestPose(place, type, s, gap.value)};
            }
            stack.count = slot + 1;
        }
    }
    for (int k = first; k < first + n; ++k) {
        tChip& chip = stack.chips[k];
        chip.type = static_cast<std::uint8_t>(type);
        chip.stackType = chip.type;
        chip.index = k;
        if (type != kChipTypeMarker) chip.value = static_cast<std::int16_t>(chipValue(type)); // a marker keeps its id
        chip.place = place;
        chip.brightness = chipBrightness(type);
        chip.state = csInStack;
        chip.flight = -1;
        chip.pose = chipRestPose(place, type, k, chip.value);
    }
}

int chipsOfType(int place, int type) {
    const tChipPlace& p = chipPlaces[place];
    if (type != kChipTypeNone) return lyingChips(p.stacks[type]) - animhandler.queuedSinglesFrom(place, type);
    int units = 0;
    for (int t = 0; t <= 4; ++t)
        units += (lyingChips(p.stacks[t]) - animhandler.queuedSinglesFrom(place, t)) * chipValue(t);
    return units;
}

bool otherTypesPresent(int place, int type) {
    for (int t = type + 1; t <= 4; ++t)
        if (chipsOfType(place, t) > 0) return true;
    return false;
}

int placeChipValue(int place) {
    const tChipPlace& p = chipPlaces[place];
    int units = 0;
    for (int t = 0; t <= 4; ++t) units += p.stacks[t].count * chipValue(t);
    return units;
}

bool potPayoutPossible() {
    std::array<int, 5> left{};
    for (int t = 0; t <= 4; ++t) left[static_cast<std::size_t>(t)] = chipPlaces[kChipPlacePot].stacks[t].count;
    // Every seat the pay-out pays, a refunded folded seat too, in the order the chip queue
    // serves the pay-outs: the last queued (the highest seat) first.
    for (int seat = std::min(seatCount, 8); seat >= 1; --seat) {
        int rest = gs.seats[seat].gewinn;
        int t = 4;
        while (rest > 0 && t != kChipTypeNone) {
            int& n = left[static_cast<std::size_t>(t)];
            if (chipValue(t) <= rest && n > 0) {
                --n;
                rest -= chipValue(t);
            } else {
                t = nextSmallerChipType(t);
            }
        }
        if (rest != 0) return false;
    }
    return true;
}

int markerPlace(int id) {
    auto holds = [id](int place) {
        const tChipStack& markers = chipPlaces[place].stacks[kChipTypeMarker];
        for (int s = 0; s < markers.count; ++s)
            if (markers.chips[s].state == csInStack && markers.chips[s].value == id) return true;
        return false;
    };
    const int seats = std::min(seatCount, 8);
    for (int place = 1; place <= seats; ++place)
        if (holds(place)) return place;
    return holds(kChipPlaceBank) ? kChipPlaceBank : 0;
}

void cutStack(int place, int type, int max) {
    tChipStack& stack = chipPlaces[place].stacks[type];
    if (stack.incoming > 0) return; // awaited slots lie above the count
    int floor = std::max(max, 0);
    for (int s = floor; s < stack.count; ++s)
        if (stack.chips[s].state == csFlying) floor = s + 1;
    stack.count = std::min(stack.count, floor);
}
