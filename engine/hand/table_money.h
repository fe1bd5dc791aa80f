// [local] Used only inside the engine; the layers above do not include it.
// The hand's money moves: a seat's chips are the value of its chip place, and every payment is
// a queued chip transfer of whole amounts, largest chips first.
#pragma once

#include "engine/services/chip_services.h"

inline int seatChips(int seat) { return chipServices.placeChipValue(seat); }

// Queues `amount` from one chip place to another (nothing for an amount <= 0).
inline void payChips(int fromPlace, int toPlace, int amount) {
    chipServices.queueTransfer(fromPlace, toPlace, amount, 0, 1, 1);
}
