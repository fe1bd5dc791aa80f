// Keeping stacks dense: slots of chips that landed elsewhere are removed, and chips that move
// to another slot take their flights (as source or as destination) with them.
#include "scene/chip_world.h"

#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"
#include "scene/chip_animator.h"

#include <algorithm>
#include <string>

namespace {

void moveChipRecord(int place, int type, int from, int to) {
    tChipStack& stack = chipPlaces[place].stacks[type];
    int flight;
    const bool flying = animhandler.flightOf(place, type, from, flight);
    stack.chips[to] = stack.chips[from];
    tChip& chip = stack.chips[to];
    chip.index = to;
    chip.pose = chipRestPose(place, type, to, chip.value);
    if (flying) animhandler.flights[flight].fromSlot = static_cast<std::int16_t>(to);
}

bool awaited(int place, int type, int slot) {
    for (int i = 0; i < animhandler.flightCount; ++i) {
        const tChipFlight& f = animhandler.flights[i];
        if (isMoveFlight(f.kind) && f.toPlace == place && f.toType == type && f.toSlot == slot) return true;
    }
    return false;
}

} // namespace

bool removeChipSlot(int place, int type, int slot) {
    tChipStack& stack = chipPlaces[place].stacks[type];
    if (slot < 0 || slot >= stack.count || awaited(place, type, slot)) return false;
    for (int s = slot; s < stack.count - 1; ++s) moveChipRecord(place, type, s + 1, s);
    stack.count -= 1;
    animhandler.shiftDestinations(place, type, slot + 1, -1);
    return true;
}

void insertChipsAtBottom(int place, int type, int m) {
    tChipStack& stack = chipPlaces[place].stacks[type];
    if (stack.count + m > kStackCapacity) {
        uiServices.logError("Chip stack " + std::to_string(type) + " at place " + std::to_string(place) + " is full; " +
                            std::to_string(m) + " chips cannot be added");
        m = kStackCapacity - stack.count;
    }
    if (m <= 0) return;
    for (int s = stack.count - 1; s >= 0; --s) moveChipRecord(place, type, s, s + m);
    animhandler.shiftDestinations(place, type, 0, m);
    stack.count += m;
    addChips(place, type, m, m - 1);
}

void compactChipStacks() {
    static constexpr int order[] = {kChipPlaceBank, kChipPlacePot, 1, 2, 3, 4, 5, 6, 7, 8};
    static constexpr int types[] = {kChipTypeMarker, 4, 3, 2, 1, 0};
    for (int place : order) {
        tChipPlace& p = chipPlaces[place];
        if (p.departed == 0) continue;
        for (int type : types) {
            tChipStack& stack = p.stacks[type];
            for (int s = 0; s < stack.count;) {
                if (stack.chips[s].state != csGone) {
                    ++s;
                } else if (type == kChipTypeMarker && isSeatPlace(place)) {
                    stack.chips[s].state = csPlaceholder; // a seat's markers keep their positions
                    ++s;
                } else if (!removeChipSlot(place, type, s)) {
                    ++s;
                }
            }
        }
        // Every departed chip's slot was handled in this pass.
        p.departed = 0;
    }
}

void dropMarkerPlaceholders() {
    const int seats = std::min(seatCount, 8);
    for (int seat = 1; seat <= seats; ++seat) {
        const tChipStack& markers = chipPlaces[seat].stacks[kChipTypeMarker];
        if (markers.count >= 1 && markers.chips[0].state == csPlaceholder) removeChipSlot(seat, kChipTypeMarker, 0);
    }
}
