// Rounding to the nearest whole number takes halves to the even neighbour everywhere.
#pragma once

#include <cmath>
#include <cstdint>

namespace plat {

inline std::int32_t roundHalfEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

} // namespace plat
