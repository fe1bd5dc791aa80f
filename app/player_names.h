// The default player name taken from the installer's record, and whether a first name looks
// female (it chooses the voice of the player's seat).
#pragma once

#include <string>
#include <string_view>

// The installer value `valueName` ("Username" or "Computername") as a player name: its first
// word, at most 22 characters, in cp1252; "" when it is missing or holds a character outside
// letters, digits, "-", "_" and the German umlauts and sharp s.
std::string DefaultPlayerName(std::string_view valueName);

// True when any "-"-separated part of the name passes IsFemaleNamePart.
bool IsFemaleName(std::string_view name, const std::string& workdir);
// The part is upper case: a female ending, or else an entry of data\help\namecheck.txt
// (case ignored); the seven listed male names never count. A missing list means not female.
bool IsFemaleNamePart(std::string_view part, const std::string& workdir);
