#include "engine/pile_layout.h"

// The seat path and the card fan are not laid out yet: every hand keeps the poses it has.
void layoutHand(TSpieler& /*pile*/, int /*count*/) {}
