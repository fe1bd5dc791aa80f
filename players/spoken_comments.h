// What the computer players say: a winner's joy or a loser's frustration after a hand, comments
// on big bets, needling the human after some showdowns, and the crowd's murmur after a big all-in.
// Whether a comment is actually spoken is the sound subsystem's choice (soundServices.computerSaying).
#pragma once

// Comment `id` of `seat` with the eagerness `percent`; true when the sound subsystem spoke it.
bool pk_playComment(int id, int seat, int percent);
// After the pot is settled: one winner's and one loser's comment; true when any was spoken.
bool pk_commentAfterRound();
// After an applied call, raise or all-in of the seat to act: may queue the crowd's murmur.
void pk_murmurAfterBigBet();
