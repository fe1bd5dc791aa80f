#include "scene/seat_labels.h"

std::int32_t seatLabelMode = 0;
