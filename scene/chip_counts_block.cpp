// The 160-byte chip block of a saved game: counts per place and type, and two marker ids.
// A saved game restores counts, not positions; chips in flight are restored as landed.
#include "scene/chip_world.h"

#include "scene/chip_animator.h"

#include <algorithm>

namespace {

struct MarkerIds {
    int count = 0;
    std::int8_t ids[2] = {0, 0};
    void note(int id) {
        if (count < 2) ids[count++] = static_cast<std::int8_t>(id);
    }
};

// The place at which a chip counts: lying (or only lifted by the hover) at its own place, on a
// move at the destination; 0 for slots that hold no chip.
int countingPlace(int place, int type, int slot, bool& moving) {
    const tChip& chip = chipPlaces[place].stacks[type].chips[slot];
    moving = false;
    if (chip.state == csInStack) return place;
    if (chip.state != csFlying) return 0;
    int flight;
    if (animhandler.flightOf(place, type, slot, flight) && isMoveFlight(animhandler.flights[flight].kind)) {
        moving = true;
        return animhandler.flights[flight].toPlace;
    }
    return place;
}

} // namespace

void saveChipCounts(tSavedChipCounts& block) {
    dropMarkerPlaceholders();
    block = tSavedChipCounts{};
    plat::CArray<MarkerIds, 1, kChipPlaceCount> markers{};
    // Lying markers come first, then those on their way, so the ids follow the restored slots.
    for (const bool arrivals : {false, true})
        for (int place = 1; place <= kChipPlaceCount; ++place)
            for (int type = 0; type < kChipTypeCount; ++type) {
                const tChipStack& stack = chipPlaces[place].stacks[type];
                for (int s = 0; s < stack.count; ++s) {
                    bool moving;
                    const int at = countingPlace(place, type, s, moving);
                    if (at == 0 || moving != arrivals) continue;
                    block.places[at].counts[type] += 1;
                    if (type == kChipTypeMarker) markers[at].note(stack.chips[s].value);
                }
            }
    for (int place = 1; place <= kChipPlaceCount; ++place) {
        block.places[place].marker0 = markers[place].ids[0];
        block.places[place].marker1 = markers[place].ids[1];
    }
}

void restoreChipCounts(const tSavedChipCounts& block) {
    for (int place = 1; place <= kChipPlaceCount; ++place) {
        const tSavedPlaceChips& saved = block.places[place];
        initPlaceChips(place, true, kChipTypeMarker);
        // The block keeps two marker ids; a third marker (all three at the bank) has the id left over.
        tChipStack& markers = chipPlaces[place].stacks[kChipTypeMarker];
        markers.chips[0].value = saved.marker0;
        markers.chips[1].value = saved.marker1;
        int third = 0;
        while (third == saved.marker0 || third == saved.marker1) ++third;
        markers.chips[2].value = static_cast<std::int16_t>(third);
        for (int type = 0; type < kChipTypeCount; ++type) {
            if (type == kChipTypeNone) continue;
            addChips(place, type, std::clamp<int>(saved.counts[type], 0, kStackCapacity), -1);
        }
    }
}
