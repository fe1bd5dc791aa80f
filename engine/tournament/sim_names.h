// [local] Used only inside the engine; the layers above do not include it.
// The names of the tournament field's players: 56 first names (entries 0..29 women's names,
// 30..55 men's names) and 21 surnames, each at most 10 characters.
#pragma once

#include "platform/checked_array.h"

#include <string_view>

inline constexpr int kFirstNameCount = 56;
inline constexpr int kFemaleFirstNames = 30;
inline constexpr int kSurnameCount = 21;

extern const plat::CArray<std::string_view, 0, kFirstNameCount - 1> vornamen;
extern const plat::CArray<std::string_view, 0, kSurnameCount - 1> nachnamen;
