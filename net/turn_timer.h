// Three timed mechanisms of a network session: the per-turn time limit with its announcement
// stages and the limits announced by other machines, the start countdown of the set-up, and the
// speech-bubble lines at the seats, which age with time and with game activity.
#pragma once

#include "net/netz.h"

#include <cstdint>
#include <string>

// The turn limit of a time-limit level (1 none; 2..7 15 s .. 2 min), in ms; `shortLimits` gives
// the developer's test limits of levels 2 to 4 (0..600, 400..1600, 1000..4000 ms).
std::int32_t turnLimitOfLevel(int level, bool shortLimits);

void ClearTurnLimits(TNetz& n);
void PushTurnLimit(TNetz& n, int seat, std::int32_t limit);
bool HasTurnLimit(const TNetz& n);
bool PopTurnLimit(TNetz& n, int& seat, std::int32_t& limit);

// Starts the time limit of the turn of `akspi` unless one runs (ms 0: by the game's level, and
// then the limit is announced to the table).
void StartTurnTimer(TNetz& n, std::int32_t ms);
// The remaining share of the turn time, 0..1 (0 when off, and for a limit of 0 ms).
float TurnTimeFraction(const TNetz& n);
// The next announcement: -1 nothing due, a stage value (60, 57, 20, 17, 10 .. 0), the remaining
// seconds, or 100 when the time has run out.
int TurnTimerAnnouncement(TNetz& n, bool own);

// Starts the start countdown unless it runs; answers whether it started.
bool StartCountdown(TNetz& n, int value, std::int32_t ms);
// One step of the running countdown: the seconds to show (-1 when it does not run). On the
// machine leading the table `startGame` is set once the countdown is 500 ms past its end; the
// others stop 3500 ms past it and wait for the leader's start.
int CountdownStep(TNetz& n, bool chef, bool& startGame);

void AddChatBubbleLine(TNetz& n, const std::string& text, int seat);
// The shown lines newest first, separated by CR, the glyph 139 and CR.
std::string GetChatLines(const TNetz& n, int seat);
// Ages every line by the seconds passed (never below 30) and by round(k * 1.5) for activity;
// a line taken below 0 by activity goes.
void AgeChatBubbles(TNetz& n, double k);
