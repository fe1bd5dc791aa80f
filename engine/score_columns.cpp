#include "engine/score_columns.h"

// The icon groups of the seat panel are laid out with the seat panel itself (the in-game dialog).
void layoutScoreColumns() {}
