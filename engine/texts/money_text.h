// Money as the table prints it: chip units in the current chip set (TCG.chipsatz): euro cents
// ("50 ct", "1,50 €"), euros ("1000 €") or dollars ("30 $"). cp1252 text.
#pragma once

#include <cstdint>
#include <string>

// Negative amounts get "- " in front of their absolute value.
std::string formatMoney(std::int32_t amount);
