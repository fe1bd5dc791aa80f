// Percentages as the game prints them ("33.33%").
#pragma once

#include <string>

// a * 100 / b with `digits` decimals, truncated; always a point and at least one fraction
// digit; b <= 0 gives zeros ("0.00%" for two digits).
std::string percentText(int a, int b, int digits);
