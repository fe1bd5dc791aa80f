#include "scene/chip_wiring.h"

#include "engine/services/chip_services.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"

void installChipServices() {
    TChipServices& s = chipServices;
    s.placeChipValue = placeChipValue;
    s.stackCount = [](int place, int type) { return chipPlaces[place].stacks[type].count; };
    s.cutStack = cutStack;
    s.clearChipsAndHands = clearChipsAndHands;
    s.initPlaceChips = initPlaceChips;
    s.addChips = addChips;
    s.markerPlace = markerPlace;
    s.dropMarkerPlaceholders = dropMarkerPlaceholders;
    s.potPayoutPossible = potPayoutPossible;
    s.saveChipCounts = saveChipCounts;
    s.restoreChipCounts = restoreChipCounts;
    s.queueTransfer = [](int from, int to, int amount, int single, int mode, int share) {
        return animhandler.QueueTransfer(from, to, amount, single, mode, share);
    };
    s.process = [] { return animhandler.Process(); };
    s.needsExchange = [] { return animhandler.NeedsExchange(); };
    s.exchangeStacks = [] { animhandler.ExchangeStacks(); };
    s.exchangeAtPot = [] { animhandler.ExchangeAtPot(); };
    s.reset = [] { animhandler.Reset(); };
    s.snapshotQueue = [](std::span<tChipTransfer> out) { return animhandler.snapshotQueue(out); };
    s.restoreQueue = [](std::span<const tChipTransfer> saved, int count) { animhandler.restoreQueue(saved, count); };
}
