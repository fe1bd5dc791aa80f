// Checks of a dialog record read from a file (a saved game's seat panel): outside input.
#pragma once

#include "talmu/dialog_records.h"

#include <cstdint>

// True when every element's kind, counts, child and parent ids, string-container slots and
// floating-point values are ones this program could have made, so no later use of the record
// reads outside it, outside the dialog list or outside the string container.
bool ValidDialogRecord(const TTLMDialog& d, std::int32_t slotcount, std::int32_t dialogcount);
