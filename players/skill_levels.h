// Skill levels of the computer seats (1 beginner, 2 normal, 3 pro) and the table aggression
// of the human, which pro players read to call an aggressive human down more often.
#pragma once

#include <cstdint>

inline constexpr int kLevelBeginner = 1;
inline constexpr int kLevelNormal = 2;
inline constexpr int kLevelPro = 3;

// Seat 1 always measures like a pro; a network game takes the session's seat slot, a
// tournament its difficulty, a single table the level chosen per seat.
int computerSkillLevel(int seat);

// Percentage points (0..18) a pro adds to its chance estimates; grows with the human's
// aggression and shrinks with fewer opponents. Draws no random numbers.
int proAggressionBonus();

// Records the human's pushing in the finished hand into the aggression history and recomputes
// TCG.aggression. Called once at the end of every hand outside network sessions.
void updateTableAggression();
