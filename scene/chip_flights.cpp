// Flights of the chip animator: the per-frame step, landings, and the hover lift of a stack.
#include "scene/chip_animator.h"

#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/ticks.h"
#include "scene/chip_world.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr std::uint32_t kMaxStepMs = 300;
constexpr float kLiftSpeed = 50;
constexpr int kLandingSoundsPerTick = 2;

tChip& sourceChip(const tChipFlight& f) { return chipPlaces[f.fromPlace].stacks[f.fromType].chips[f.fromSlot]; }

// Pick names of the stacks that can be hovered: 11..15 at seat 1, 21..25 at the bank.
bool decodeHoverId(int id, int& place, int& type) {
    if (id >= 11 && id <= 15) {
        place = 1;
        type = chipTypeOfOrdinal(id - 10);
        return true;
    }
    if (id >= 21 && id <= 25) {
        place = kChipPlaceBank;
        type = chipTypeOfOrdinal(id - 20);
        return true;
    }
    return false;
}

// How a full stack passes a landing chip's value on: `take` chips of the stack and the landing
// chip become `make` chips of type `into`, the first way whose stack has room (five 1s make a 5,
// two 5s a 10, five 10s two 25s, four 25s a 100; a 100 becomes smaller chips).
struct FullStackExchange {
    int into, take, make;
};
constexpr int kWaysPerType = 4;
constexpr FullStackExchange kFullStackWays[5][kWaysPerType] = {
    {{1, 4, 1}, {2, 9, 1}, {3, 24, 1}, {4, 99, 1}},   {{2, 1, 1}, {3, 4, 1}, {4, 19, 1}, {-1, 0, 0}},
    {{3, 4, 2}, {4, 9, 1}, {-1, 0, 0}, {-1, 0, 0}},   {{4, 3, 1}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},
    {{3, 0, 4}, {2, 0, 10}, {1, 0, 20}, {0, 0, 100}},
};

} // namespace

void tAnimationHandler::Reset() {
    // Chips in the air land at once, so that none stays flying without a flight.
    while (flightCount > 0) {
        const int last = flightCount - 1;
        if (isMoveFlight(flights[last].kind)) {
            landFlight(last, false);
        } else {
            tChip& chip = sourceChip(flights[last]);
            chip.state = csInStack;
            chip.flight = -1;
        }
        RemoveFlight(last);
    }
    queueCount = 0;
    hoverId = 0;
    busy = false;
}

bool tAnimationHandler::flightOf(int place, int type, int slot, int& index) const {
    const tChip& chip = chipPlaces[place].stacks[type].chips[slot];
    if (chip.state != csFlying || chip.flight < 0 || chip.flight >= flightCount) return false;
    const tChipFlight& f = flights[chip.flight];
    if (f.fromPlace != place || f.fromType != type || f.fromSlot != slot) return false;
    index = chip.flight;
    return true;
}

void tAnimationHandler::shiftDestinations(int place, int type, int fromSlot, int delta) {
    for (int i = 0; i < flightCount; ++i) {
        tChipFlight& f = flights[i];
        if (isMoveFlight(f.kind) && f.toPlace == place && f.toType == type && f.toSlot >= fromSlot)
            f.toSlot = static_cast<std::int16_t>(f.toSlot + delta);
    }
}

int tAnimationHandler::nextFreeSlot(int place, int type) const {
    int slot = chipPlaces[place].stacks[type].count;
    for (int i = 0; i < flightCount; ++i) {
        const tChipFlight& f = flights[i];
        if (isMoveFlight(f.kind) && f.toPlace == place && f.toType == type) slot = std::max(slot, f.toSlot + 1);
    }
    return slot;
}

bool tAnimationHandler::AddFlight(int fromPlace, int fromType, int fromSlot, int toPlace, int toType, int toSlot,
                                  int kind) {
    if (flightCount >= kFlightCapacity) {
        uiServices.logError("Chip flights full: chip of place " + std::to_string(fromPlace) + " stays");
        return false;
    }
    const int index = flightCount++;
    flights[index] = tChipFlight{static_cast<std::int16_t>(fromPlace),
                                 static_cast<std::int16_t>(toPlace),
                                 static_cast<std::int16_t>(fromSlot),
                                 static_cast<std::int16_t>(toSlot),
                                 static_cast<std::uint8_t>(fromType),
                                 static_cast<std::uint8_t>(toType),
                                 static_cast<std::uint8_t>(kind),
                                 static_cast<float>(envparam.flightSpeed * 1.5),
                                 0.0f};
    tChip& chip = sourceChip(flights[index]);
    chip.flight = index;
    chip.state = csFlying;
    return true;
}

void tAnimationHandler::RemoveFlight(int index) {
    for (int i = index; i < flightCount - 1; ++i) {
        flights[i] = flights[i + 1];
        tChip& chip = sourceChip(flights[i]);
        if (chip.flight == i + 1) chip.flight = i;
    }
    flightCount -= 1;
}

void tAnimationHandler::Tick() {
    const std::uint32_t now = plat::ticks();
    const std::uint32_t dt = std::min(now - lastTick, kMaxStepMs);
    lastTick = now;
    const float m =
        uiServices.debugFlag(dsFastMode) ? 100.0f : static_cast<float>(dt) / 6000.0f; // autoplay: all at once

    float angle = gs.tischwinkel + 150 * m;
    if (angle > 360) angle = 0;
    gs.tischwinkel = angle;

    const int seats = seatCount;
    const double tempo = pk_fastAfterFold() ? pk_speedFactor() : 1.0;
    for (int seat = 1; seat <= seats; ++seat) {
        if (gs.seats[seat].ansage.empty()) continue;
        const float timer = gs.seats[seat].ansagetimer + static_cast<float>(tempo * m * (2.5 * envparam.gameSpeed + 6));
        gs.seats[seat].ansagetimer = timer;
        if (timer >= 1) gs.seats[seat].ansage = "";
    }

    int sounds = 0;
    for (int i = 0; i < flightCount;) {
        tChipFlight& f = flights[i];
        if (f.kind == fkFade) {
            f.progress += 0.5f * f.speed * m;
        } else {
            const float p = f.progress;
            // Slow at the start, fastest in the middle; the constant terms make sure it leaves 0.
            const float rate = std::min(static_cast<float>(std::sin(3.14159 * p)) + 0.04f + 0.1f * (1 - p), 0.78f);
            f.progress += rate * f.speed * m;
        }
        if (f.progress < 1) {
            ++i;
            continue;
        }
        switch (f.kind) {
        case fkLift:
            f.kind = fkHover;
            f.progress = 0;
            ++i;
            break;
        case fkHover:
            f.progress = 0;
            ++i;
            break;
        case fkLower: {
            tChip& chip = sourceChip(f);
            chip.state = csInStack;
            chip.flight = -1;
            RemoveFlight(i);
            break;
        }
        default: {
            const int toPlace = f.toPlace;
            const bool coin = isCentCurrency() && f.toType != kChipTypeMarker;
            const Landing landing = landFlight(i, true);
            if (landing == Landing::Waiting) {
                f.progress = 1;
                ++i;
                break;
            }
            const bool soundDue = landing == Landing::Sounding;
            RemoveFlight(i); // the next flight takes index i and is handled in this pass
            SetHover(0, true);
            if (soundDue && sounds < kLandingSoundsPerTick) {
                soundServices.playEffect(coin ? seCoinsLand : seChipsLand, toPlace, 1);
                ++sounds;
            }
            break;
        }
        }
    }
}

tAnimationHandler::Landing tAnimationHandler::landFlight(int index, bool mayWait) {
    const tChipFlight f = flights[index];
    tChipStack& from = chipPlaces[f.fromPlace].stacks[f.fromType];
    tChipStack& to = chipPlaces[f.toPlace].stacks[f.toType];
    tChip& chip = from.chips[f.fromSlot];
    // A flight whose chip was set up anew (a cleared place) brings nothing.
    if (f.fromSlot >= from.count || chip.state != csFlying || chip.flight != index) {
        if (to.incoming > 0) to.incoming -= 1;
        releaseDestination(index);
        return Landing::Silent;
    }
    if (f.toSlot >= kStackCapacity && !depositOnFullStack(f.toPlace, f.toType)) {
        // Chips leaving the full stack make room once they have landed and the stack is compacted.
        if (mayWait && roomComing(f.toPlace, f.toType)) return Landing::Waiting;
        uiServices.logError("Chip stack " + std::to_string(f.toType) + " at place " + std::to_string(f.toPlace) +
                            " is full; the chip stays at place " + std::to_string(f.fromPlace));
        if (to.incoming > 0) to.incoming -= 1;
        releaseDestination(index);
        chip.state = csInStack;
        chip.flight = -1;
        return Landing::Silent;
    }
    if (to.incoming > 0) to.incoming -= 1;
    if (f.toSlot < kStackCapacity) {
        if (f.toType == kChipTypeMarker) to.chips[f.toSlot].value = chip.value;
        addChips(f.toPlace, f.toType, 1, f.toSlot);
    } else {
        releaseDestination(index); // exchanged: the slot beyond the stack is not needed
    }
    chip.state = csGone;
    chip.flight = -1;
    chipPlaces[f.fromPlace].departed += 1;
    return to.incoming == 0 && f.kind != fkFade ? Landing::Sounding : Landing::Silent;
}

bool tAnimationHandler::roomComing(int place, int type) const {
    const tChipStack& stack = chipPlaces[place].stacks[type];
    for (int s = 0; s < stack.count; ++s)
        if (stack.chips[s].state == csGone) return true; // removed by the next compaction
    for (int i = 0; i < flightCount; ++i) {
        const tChipFlight& f = flights[i];
        // A flight that is itself waiting does not count: two full stacks never wait for each other.
        if (isMoveFlight(f.kind) && f.fromPlace == place && f.fromType == type && f.progress < 1) return true;
    }
    return false;
}

// A flight gives up the slot it would have filled; the slots reserved above it move down.
void tAnimationHandler::releaseDestination(int index) {
    tChipFlight& f = flights[index];
    const int slot = f.toSlot;
    f.toSlot = -1; // awaited no longer
    const tChipStack& to = chipPlaces[f.toPlace].stacks[f.toType];
    if (slot >= to.count)
        shiftDestinations(f.toPlace, f.toType, slot + 1, -1);
    else if (to.chips[slot].state == csPlaceholder)
        removeChipSlot(f.toPlace, f.toType, slot);
    // A lying chip there belongs to a stack that was set up anew: nothing was reserved.
}

bool tAnimationHandler::depositOnFullStack(int place, int type) {
    if (place == kChipPlaceBank) return true; // the unlimited supply simply takes the chip in
    if (type > 4) return false;
    tChipStack& full = chipPlaces[place].stacks[type];
    for (const FullStackExchange& way : kFullStackWays[type]) {
        if (way.into < 0) break;
        const int firstFree = nextFreeSlot(place, way.into);
        // Chips already queued to leave are not the stack's to give.
        if (firstFree + way.make > kStackCapacity || chipsOfType(place, type) < way.take) continue;
        for (int s = full.count - 1, taken = 0; taken < way.take; --s)
            if (full.chips[s].state == csInStack) {
                full.chips[s].state = csGone;
                chipPlaces[place].departed += 1;
                ++taken;
            }
        addChips(place, way.into, way.make, firstFree + way.make - 1);
        return true;
    }
    return false;
}

void tAnimationHandler::StartLift(int place, int type, int kind) {
    const tChipStack& stack = chipPlaces[place].stacks[type];
    if (stack.count == 0) return;
    const int slot = stack.count - 1;
    const tChip& chip = stack.chips[slot];
    int index;
    if (chip.state == csInStack) {
        if (!AddFlight(place, type, slot, place, type, slot, kind)) return;
        index = flightCount - 1;
    } else if (chip.state == csFlying && flightOf(place, type, slot, index) && flights[index].kind >= fkLift &&
               flights[index].kind <= fkLower) {
        tChipFlight& f = flights[index];
        const bool reverses = (f.kind == fkLift && kind == fkLower) || (f.kind == fkLower && kind == fkLift);
        f.progress = reverses ? 1 - f.progress : 0;
        f.kind = static_cast<std::uint8_t>(kind);
    } else {
        return; // a chip that is really leaving is left alone
    }
    flights[index].speed = kLiftSpeed;
}

void tAnimationHandler::SetHover(int id, bool silent) {
    if (!silent && id != hoverId) {
        int place, type;
        if (decodeHoverId(hoverId, place, type)) StartLift(place, type, fkLower);
        if (decodeHoverId(id, place, type)) StartLift(place, type, fkLift);
    }
    hoverId = id;
}

void tAnimationHandler::ClickStack() {
    int place, type;
    if (!decodeHoverId(hoverId, place, type)) return;
    cg.SubmitDecision(kDecisionChipStack, place, chipOrdinal(type), 0);
    busy = true;
}
