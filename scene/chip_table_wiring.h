// Connects the chip world's view of the game (scene/chip_table.h) to the engine's seats and
// hand state. Called once at start-up, after installChipServices.
#pragma once

void installEngineChipTable();
