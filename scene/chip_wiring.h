// Connects the engine's chip service slots (engine/services/chip_services.h) to the chip world and
// the chip animator. Called once at start-up.
#pragma once

void installChipServices();
