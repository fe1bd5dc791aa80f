// The poker rules of the running game: the limit type, the blind levels between hands, the end
// of a game, tournament points and placing texts, the stake check, and the rules moving
// between the game's dialogs and `gs`.
#pragma once

#include "engine/game_object.h"
#include "engine/rules/poker_table.h"

#include <cstdint>
#include <string>

// [SECTION] Limit type and blind levels (blind_levels.cpp)

// Pot Limit when its flag is set, else Split Limit when that flag is set, else No Limit.
TLimit pk_limitType();

// The big blind for the hand after `TCG.spielnr` hands: it rises every `TCG.blindintervall`
// hands (doubling twice, then by growing multiples of the start blind), unless no seat still
// in the hand holds two big blinds.
std::int32_t pk_nextBigBlind();
// Applies the next blind level; true when the game is over (the human is out, or at most one
// player is left in the whole field).
bool pk_nextBlindLevel();
// The game-over test of pk_nextBlindLevel alone, at the blind level in force (a result shown
// again after a load asks it).
bool pk_gameOver();
// Seated players whose chips reach the next big blind (the human counts in any case).
std::int32_t pk_countSolventAtNextBlind();

// [SECTION] Tournament points and placings (tournament_points.cpp)

// The points of place q (1-based) in a field of n players at difficulty s (1..3).
std::int32_t pk_tournamentPoints(std::int32_t place, std::int32_t fieldSize, std::int32_t difficulty);
// "1. Platz von 6 (Anfänger)" and the like, from the localised fragments; at most 255 characters.
void pk_placingText(std::int32_t place, std::int32_t fieldSize, std::int32_t difficulty, std::string& text);
// The tournament's difficulty, or the lowest skill level of the computer seats (3 when none).
std::int32_t pk_effectiveDifficulty();

// [SECTION] The autoplay summary (summary_text.cpp)

// The standings' info line of the autoplay statistics mode: "12 von 340 Runden gespielt, 85 von
// 600 max. Punkten erreicht": the hands of this game of the hands the series has counted, and the
// best account of the money on the table, the most an account can reach.
void pk_summaryText(std::string& text);

// [SECTION] Highscores (highscores.cpp)

// Enters the human's points into the poker list when they reach one of its ten places, saves
// the table and gives the message text; nothing (an empty text) for 0 points or too few.
void pk_addHighscore(std::string& text);

// [SECTION] Stake check (stake_check.cpp)

// Message 11 for a seat that owes a negative or implausible amount, 12 for a minimum raise that
// is not positive; the game goes on with the values it has.
void pk_checkStakes();
