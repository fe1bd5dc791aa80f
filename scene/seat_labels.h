// The seats' labels, name plates and chat bubbles of the head-up pass.
#pragma once

#include <cstdint>

// What the seat labels show in network games (0..3), cycled by the first panel's mode button.
extern std::int32_t seatLabelMode;
