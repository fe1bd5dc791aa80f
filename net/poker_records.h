// The records of network poker as the session hands them on: decks, sync states, digests,
// blocks and turn limits.
#pragma once

#include "net/netz.h"

void pokerRecord(TNetz& n, const TNetzMsg& m);
