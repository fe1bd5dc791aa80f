// TGameResult: the result of one hand as the showdown hands it to the result dialog
// (TCG.ShowResult). Kept in memory only; a saved game does not hold it.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>
#include <string>

struct TGameResult {
    std::int32_t flag = 0;                  // always 0 when a result is shown
    std::int32_t winner = 0;                // the last winning seat in seat order
    plat::CArray<std::int32_t, 1, 8> net{}; // chips won minus chips put in, per seat
    std::string text;                       // the winner's hand text (cp1252)
    std::string text2;                      // empty in poker
};

// The result of the last hand.
extern TGameResult lastResult;
