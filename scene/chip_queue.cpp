// The transfer queue of the chip animator: queueing, splitting amounts into single chips and
// starting their flights, newest entry first.
#include "scene/chip_animator.h"

#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/ticks.h"
#include "scene/chip_world.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t kSoundWindowMs = 300;
constexpr int kFlightsPerRun = 80;
constexpr int kSplitRounds = 15;

std::string text(int n) { return std::to_string(n); }

bool chipSoundDue(int fromPlace, int toPlace) {
    if (gs.phase == kPhaseStartCapital) {
        const int schritt = gs.schritt;
        return schritt == 1 || schritt >= cg.spieleranz - pk_countAbsentSeats();
    }
    const bool touchesBank = fromPlace == kChipPlaceBank || toPlace == kChipPlaceBank;
    return !touchesBank || gs.bankanimation != 0;
}

bool validPlace(int place) { return place >= 1 && place <= kChipPlaceCount; }

} // namespace

bool tAnimationHandler::QueueTransfer(int fromPlace, int toPlace, int amount, int single, int mode, int share) {
    const std::uint32_t now = plat::ticks();
    if (now - soundWindowStart > kSoundWindowMs) {
        soundWindowStart = now;
        chipSounds = 0;
    }
    if (amount <= 0 && amount != kMarkerAmount) return false;
    if (queueCount >= kQueueCapacity) {
        uiServices.logError("Chip queue full: transfer of " + text(amount) + " from place " + text(fromPlace) +
                            " to place " + text(toPlace) + " refused");
        return false;
    }
    if (single == 0 && chipSounds == 0 && chipSoundDue(fromPlace, toPlace)) {
        std::string noText;
        soundServices.queueSaying("", noText, -1, seChipQueued);
        chipSounds += 1;
    }
    if (single != 0 && fromPlace == kChipPlaceBank) topUpBank(amount);
    if (amount != kMarkerAmount) {
        const int value = placeChipValue(fromPlace);
        if (value < amount) msgboxi(26, text(fromPlace), text(value), text(amount));
    }
    tChipTransfer& entry = queue[++queueCount];
    entry.fromPlace = plat::checkedNarrow<std::int16_t>(fromPlace);
    entry.toPlace = plat::checkedNarrow<std::int16_t>(toPlace);
    entry.amount = plat::checkedNarrow<std::int16_t>(amount);
    entry.share = plat::checkedNarrow<std::int16_t>(share);
    entry.mode = plat::checkedNarrow<std::uint8_t>(mode);
    entry.single = plat::checkedNarrow<std::uint8_t>(single);
    return true;
}

// The bank never runs out: chips it lacks for a queued single are added at the bottom of the
// stack, below the chips that are already taken. Marker chips are never made.
void tAnimationHandler::topUpBank(int amount) {
    const int type = chipTypeOfValue(amount);
    if (type > 4) return;
    const int available = chipsOfType(kChipPlaceBank, type) - 1;
    if (available < 0) insertChipsAtBottom(kChipPlaceBank, type, -available);
}

int tAnimationHandler::queuedSinglesFrom(int place, int type) const {
    int n = 0;
    for (int i = 1; i <= queueCount; ++i) {
        const tChipTransfer& e = queue[i];
        if (e.single != 0 && e.fromPlace == place && chipTypeOfValue(e.amount) == type) ++n;
    }
    return n;
}

bool tAnimationHandler::Process() {
    const bool idle = flightCount == 0 || busy;
    if (idle) {
        const int seats = std::min(seatCount, 8);
        bool departed = chipPlaces[kChipPlaceBank].departed > 0 || chipPlaces[kChipPlacePot].departed > 0;
        for (int seat = 1; seat <= seats && !departed; ++seat) departed = chipPlaces[seat].departed > 0;
        if (departed) {
            busy = false;
            return false; // the compaction must run first
        }
    }
    bool started = false;
    if (!busy && (idle || gs.phase == kPhaseStartCapital) && queueCount > 0 && flightCount < kFlightsPerRun) {
        int lastTo = 0;
        for (bool first = true; queueCount > 0; first = false) {
            const tChipTransfer& newest = queue[queueCount];
            if (!first && (newest.single == 0 || flightCount >= kFlightCapacity ||
                           (flightCount >= kFlightsPerRun && newest.toPlace != lastTo)))
                break;
            const tChipTransfer entry = queue[queueCount--];
            if (entry.single == 0) {
                splitWholeAmount(entry); // its chips are taken by a later call
                break;
            }
            started = startSingleChip(entry) || started;
            lastTo = entry.toPlace;
        }
    }
    const bool labelsDone = labelsShownLongEnough();
    busy = false;
    return idle && !started && queueCount == 0 && labelsDone;
}

bool tAnimationHandler::startSingleChip(const tChipTransfer& entry) {
    const int type = chipTypeOfValue(entry.amount);
    const tChipStack& source = chipPlaces[entry.fromPlace].stacks[type];
    int slot = source.count - 1;
    while (slot >= 0 && source.chips[slot].state != csInStack) --slot;
    if (slot < 0) {
        // No chip to take: the entry is dropped, so the box comes once.
        msgboxi(23, text(entry.fromPlace), text(chipOrdinal(type)), text(source.count - 1));
        return false;
    }
    int toSlot = nextFreeSlot(entry.toPlace, type);
    // Chips taken from the top of one stack keep their order: the one taken last lands lowest.
    for (int i = 0; i < flightCount; ++i) {
        tChipFlight& f = flights[i];
        if (isMoveFlight(f.kind) && f.fromPlace == entry.fromPlace && f.toPlace == entry.toPlace &&
            f.fromType == type && f.toSlot < toSlot) {
            const int lower = f.toSlot;
            f.toSlot = static_cast<std::int16_t>(toSlot);
            toSlot = lower;
        }
    }
    const bool touchesBank = entry.fromPlace == kChipPlaceBank || entry.toPlace == kChipPlaceBank;
    const int kind = type == kChipTypeMarker                                              ? fkMarker
                     : touchesBank && !gs.bankanimation && gs.phase != kPhaseStartCapital ? fkFade
                                                                                          : fkMove;
    if (!AddFlight(entry.fromPlace, type, slot, entry.toPlace, type, toSlot, kind)) return false;
    chipPlaces[entry.toPlace].stacks[type].incoming += 1;
    return true;
}

void tAnimationHandler::splitWholeAmount(const tChipTransfer& entry) {
    const int from = entry.fromPlace, to = entry.toPlace;
    auto queueChip = [&](int type) { return QueueTransfer(from, to, chipValue(type), 1, 4, 1); };
    int rest = entry.amount;
    if (entry.mode == 0) {
        // Small chips first: the bank's payments, which it can always make.
        for (int type = 0; type <= 4; ++type)
            for (int i = 0; i < kSplitRounds && rest >= chipValue(type); ++i) {
                if (!queueChip(type)) return;
                rest -= chipValue(type);
            }
        while (rest > 0)
            for (int type = 0; type <= 4; ++type)
                if (chipValue(type) <= rest) {
                    if (!queueChip(type)) return;
                    rest -= chipValue(type);
                }
        return;
    }
    int type = 4;
    while (rest > 0 && type != kChipTypeNone) {
        if (chipValue(type) <= rest && chipsOfType(from, type) > 0) {
            if (!queueChip(type)) return;
            rest -= chipValue(type);
        } else {
            type = nextSmallerChipType(type);
        }
    }
    if (rest > 0) msgboxi(25, text(from), text(to), text(entry.amount));
}

bool tAnimationHandler::labelsShownLongEnough() const {
    const int speed = envparam.gameSpeed;
    const float threshold = speed <= 4   ? 0.8f
                            : speed == 5 ? 0.62f
                            : speed == 6 ? (uiServices.beta() ? 0.05f : 0.5f)
                                         : 0.7f;
    const bool autoplay = uiServices.debugFlag(dsFastMode);
    const int seats = seatCount;
    for (int seat = 1; seat <= seats; ++seat) {
        if (gs.seats[seat].ansage.empty()) continue;
        const float timer = gs.seats[seat].ansagetimer;
        if (!autoplay && timer < threshold) return false;
        if (timer < 1.0f && gs.seats[seat].anzeige == sdCompared) return false; // the showdown text
    }
    return true;
}

int tAnimationHandler::snapshotQueue(std::span<tChipTransfer> out) const {
    const int n = std::min<int>(queueCount, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = queue[i + 1];
    return n;
}

void tAnimationHandler::restoreQueue(std::span<const tChipTransfer> saved, int count) {
    queueCount = 0;
    const int n = std::clamp<int>(count, 0, std::min<int>(static_cast<int>(saved.size()), kQueueCapacity));
    for (int i = 0; i < n; ++i) {
        const tChipTransfer& e = saved[static_cast<std::size_t>(i)];
        const bool sound =
            validPlace(e.fromPlace) && validPlace(e.toPlace) && (e.amount > 0 || e.amount == kMarkerAmount);
        if (sound) queue[++queueCount] = e;
    }
}
