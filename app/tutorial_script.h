// The tutorial's script: a stream of "#"-ended fields read in pairs, a code field (kind and
// two parameters) and a text field, one pair per step; and the three-character card codes
// that step texts use to name cards.
#pragma once

#include "engine/cards/cards.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kTutMaxSteps = 241; // steps 0..240
inline constexpr std::uint8_t kTutNoParam = 255;

// One step: kind 0..9, two parameters 1..9 (255 = none) and the text.
struct tTutAbschnitt {
    std::uint8_t kind = 0;
    std::uint8_t param1 = kTutNoParam;
    std::uint8_t param2 = kTutNoParam;
    std::string text;
};

// The steps read, and what ended reading early: "" when the script was read whole.
struct TTutScript {
    std::vector<tTutAbschnitt> steps;
    std::string damage;
};

// Reads the field that starts at `pos`: the bytes up to the next "#" or the end; `pos` moves
// past the "#".
std::string readTutField(std::string_view script, std::size_t& pos);
// A code field: characters before the first digit are skipped, the digit is the kind, the
// next two characters are the parameters when they are 1..9. False when there is no digit.
bool parseTutCode(std::string_view field, tTutAbschnitt& step);
// Every step of the script, at most kTutMaxSteps; a code field without a digit or a step past
// the last one ends reading, with the steps read so far kept.
TTutScript parseTutScript(std::string_view script);
// The cards of a step text: suit digit then two rank digits per card; a shorter rest is
// ignored. Reading stops at a code that names no card of the poker deck, and `damaged` is set.
std::vector<TCardTyp> parseTutCards(std::string_view text, bool& damaged);
