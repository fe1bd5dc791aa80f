// The game's name tables, indexed as the rest of the code counts: game kinds 0..7 (only 7,
// poker, is ever used), rank names by the engine's rank code in four sets, suit and contract
// names in two sets (French- and German-suited decks). Texts are cp1252 and fixed for the run.
#pragma once

#include <string_view>

inline constexpr int kGameKindCount = 8;
inline constexpr int kRankNameCount = 21; // rank codes 0..20; 1..14 are named
inline constexpr int kSuitNameCount = 31; // entries 0..30

// Display name, help topic and saved-game extension by game kind; kinds 0..6 are empty.
extern const std::string_view spielnamen[kGameKindCount];
extern const std::string_view spielthemen[kGameKindCount];
extern const std::string_view spielkuerzel[kGameKindCount];

// Rank names: set 0 German, 1 German-suited deck ("Unter", "Ober"), 2 German plural, 3 English.
extern const std::string_view kartennamen[4][kRankNameCount];
// Suit names 1..4 and the contract names (0, 10, 11, 12, 14) of the French- (0) and German-suited (1) deck.
extern const std::string_view farbnamen[2][kSuitNameCount];
