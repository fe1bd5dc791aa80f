/*
 * Runs three clocks on the session's play state: the turn limit, the start countdown and the
 * ageing of speech bubbles. Nothing here waits or calls back; starting a clock stores the current
 * tick, and the caller polls the step methods, which work out the time passed and move the stored
 * stage on. A poll can therefore change state, so its result has to be used when it is returned.
 * Limits per seat wait in a first-in, first-out queue beside the running timer.
 */
#include "net/turn_timer.h"

#include "engine/game_object.h"
#include "engine/services/ui_services.h"
#include "net/seat_rotation.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

#include <algorithm>
#include <random>

namespace {

// The short limits vary by a generator of their own: the game's sequence stays as seeded.
int shortLimitStep() {
    // Static with a fixed seed: the steps 0..3 continue from call to call and repeat in the same
    // order at each program start.
    static std::minstd_rand generator{4};
    return static_cast<int>(generator() % 4);
}

bool spectatorWithSeatOne(const TNetz& n) { return n.play.spectator && (gs.seats[1].status != 0 || gs.akspi == 1); }

// Goes negative once the limit has passed; the last announcement rule depends on that.
std::int64_t remaining(const TNetz& n) {
    return static_cast<std::int64_t>(n.play.turnMs) - static_cast<std::int64_t>(plat::ticks() - n.play.turnStart);
}

} // namespace

std::int32_t turnLimitOfLevel(int level, bool shortLimits) {
    // Only levels 2 to 4 have a short form; the others fall through to the normal limits.
    if (shortLimits) {
        if (level == 2) return shortLimitStep() * 200;
        if (level == 3) return 400 + shortLimitStep() * 400;
        if (level == 4) return 1000 + shortLimitStep() * 1000;
    }
    switch (level) {
    case 2:
        return 15000;
    case 3:
        return 20000;
    case 4:
        return 30000;
    case 5:
        return 45000;
    case 6:
        return 60000;
    case 7:
        return 120000;
    default:
        return 0;
    }
}

void ClearTurnLimits(TNetz& n) { n.play.turnLimits.clear(); }

void PushTurnLimit(TNetz& n, int seat, std::int32_t limit) {
    // A full queue drops the new limit without notice and keeps the older ones.
    if (n.play.turnLimits.size() < kTurnLimitQueue) n.play.turnLimits.emplace_back(seat, limit);
}

bool HasTurnLimit(const TNetz& n) { return !n.play.turnLimits.empty(); }

bool PopTurnLimit(TNetz& n, int& seat, std::int32_t& limit) {
    // On an empty queue seat and limit keep the caller's values.
    if (n.play.turnLimits.empty()) return false;
    std::tie(seat, limit) = n.play.turnLimits.front();
    n.play.turnLimits.pop_front();
    return true;
}

void StartTurnTimer(TNetz& n, std::int32_t ms) {
    TNetzPlay& p = n.play;
    if (spectatorWithSeatOne(n)) return;
    const int level = gs.zeitlimit;
    p.turnStage = level;
    if (level <= 1 || p.turnTimerOn) return;
    p.turnTimerOn = true;
    p.turnStart = plat::ticks();
    p.turnTimerByLevel = ms == 0;
    p.turnMs = ms != 0 ? ms : turnLimitOfLevel(level, uiServices.debugFlag && uiServices.debugFlag(dsTestMode));
    // The first stage depends on how long the level lasts: levels 6 and 7 begin at -1 with the
    // marks at 60 and 57 s, levels 3 to 5 at 0 with the 20 s mark, and level 2, normally 15 s,
    // after that mark at 1.
    p.turnStage = level == 2 ? 1 : level >= 6 ? -1 : 0;
    // Only a limit derived from the level is announced; one passed in as ms is not sent. The
    // message carries tenths of a second, so 15000 ms goes out as 150, and the net seat instead of
    // the local one.
    if (p.turnTimerByLevel && gs.phase != 5) n.send_msg(buildTurnLimit(n.sender(), netSeat(gs.akspi), p.turnMs / 100));
}

float TurnTimeFraction(const TNetz& n) {
    const TNetzPlay& p = n.play;
    // The test for turnMs also keeps the division below from dividing by zero, as a short limit
    // can be 0 ms.
    if (!p.turnTimerOn || spectatorWithSeatOne(n) || p.turnMs <= 0) return 0;
    return std::max(static_cast<float>(remaining(n)) / static_cast<float>(p.turnMs), 0.0f);
}

int TurnTimerAnnouncement(TNetz& n, bool own) {
    TNetzPlay& p = n.play;
    if (!p.turnTimerOn || p.spectator) return -1;
    // Stage 8 is final: each further poll answers 100 until the stage is set anew.
    if (p.turnStage == 8) return 100;
    const std::int64_t r = remaining(n);
    if (own) {
        struct Rule {
            int stage;
            std::int64_t below;
            int next, value;
        };
        // Columns: current stage, the remaining ms at or below which the rule fires, the next
        // stage, the value returned. The first match wins, so for stage 1 the 10 s rule must stand
        // before the 17 s rule, and for stage -1 the 57 s rule before the 60 s one. Those 17 and
        // 60 rules keep their stage and answer again on every poll until the lower mark is
        // reached.
        static constexpr Rule kRules[] = {
            {0, 20000, 1, 20},   {1, 10000, 2, 10}, {1, 17000, 1, 17}, {-1, 57000, 0, 57},
            {-1, 60000, -1, 60}, {2, 5000, 3, 5},   {3, 3000, 4, 3},   {4, 2000, 5, 2},
            {5, 1000, 6, 1},     {6, 100, 7, 0},    {7, -100, 8, 100},
        };
        // One rule fires per call. After a long gap the missed marks come out one poll at a time:
        // stage 2 with 900 ms left gives 5, 3, 2 and 1.
        for (const Rule& rule : kRules)
            if (p.turnStage == rule.stage && r <= rule.below) {
                p.turnStage = rule.next;
                return rule.value;
            }
    }
    // Fills the seconds without a rule of their own: at stage 3 with 4200 ms left no rule matches
    // and the answer is 4. When `own` is false no rule runs, so the stage does not move here.
    if (p.turnStage > 0 && r / 1000 <= 10) return static_cast<int>(r / 1000);
    return -1;
}

bool StartCountdown(TNetz& n, int value, std::int32_t ms) {
    TNetzPlay& p = n.play;
    if (p.countdownOn) return false;
    p.countdownOn = true;
    p.countdownValue = value;
    p.countdownStart = plat::ticks();
    p.countdownMs = ms;
    return true;
}

int CountdownStep(TNetz& n, bool chef, bool& startGame) {
    TNetzPlay& p = n.play;
    startGame = false;
    if (!p.countdownOn) return -1;
    const std::uint32_t now = plat::ticks();
    const std::int64_t passed = now - p.countdownStart;
    // The added 1000 ms count a begun second as whole: for 5000 ms with 1200 passed, 4800 / 1000
    // shows 4.
    const std::int64_t seconds = (p.countdownMs + 1000 - passed) / 1000;
    if (chef && passed >= p.countdownMs + 500) {
        for (int s = 1; s <= 8; ++s)
            if (n.seats[s].state == SeatClient) n.seats[s].lastTick = now;
        // Reported a single time: the countdown is switched off with it and the next call answers
        // -1.
        startGame = true;
        p.countdownOn = false;
    } else if (!chef && passed >= p.countdownMs + 3500) {
        p.countdownOn = false;
    }
    // The countdown runs on past its end, where the seconds turn negative; clamping to 0 keeps
    // them apart from the -1 for "not running".
    return static_cast<int>(std::max<std::int64_t>(seconds, 0));
}

void AddChatBubbleLine(TNetz& n, const std::string& text, int seat) {
    if (seat < 1 || seat > 8) return;
    TNetzPlay& p = n.play;
    if (p.bubbleState[seat] != 1 && p.bubbleState[seat] != 2) p.bubbleState[seat] = 0;
    TPlaySeat& s = p.seats[seat];
    // Shifts from the oldest place down, so no line is overwritten before it is copied; the last
    // one drops out.
    for (int i = kBubbleLines - 1; i >= 1; --i) {
        s.bubbleLines[i] = s.bubbleLines[i - 1];
        s.bubbleAges[i] = s.bubbleAges[i - 1];
    }
    if (s.bubbleCount < kBubblesShown) ++s.bubbleCount;
    s.bubbleLines[0] = text.substr(0, kBubbleLineChars);
    s.bubbleAges[0] = 100;
}

std::string GetChatLines(const TNetz& n, int seat) {
    if (seat < 1 || seat > 8) return "";
    const TPlaySeat& s = n.play.seats[seat];
    std::string text;
    for (int i = 0; i < s.bubbleCount; ++i) {
        if (i > 0) text += "\r\x8b\r";
        text += s.bubbleLines[i];
    }
    return text;
}

void AgeChatBubbles(TNetz& n, double k) {
    TNetzPlay& p = n.play;
    // Half-even rounding: k = 1 gives 1.5 and so 2, k = 3 gives 4.5 and so 4, and a k of 0.3 ages
    // nothing.
    const int c = plat::roundHalfEven(k * 1.5);
    const std::uint32_t now = plat::ticks();
    const std::uint32_t e = now - p.bubbleAgeTick;
    if (e >= 1000) p.bubbleAgeTick = now;
    const int d = plat::roundHalfEven(e / 1000.0);
    for (int seat = 1; seat <= std::min(n.slotCount, 8); ++seat) {
        TPlaySeat& s = p.seats[seat];
        // A removed line's place is taken by the next one, which is aged in the same step.
        for (int i = 0, aged = 0, count = s.bubbleCount; aged < count && i < kBubbleLines; ++aged) {
            int& age = s.bubbleAges[i];
            // Time alone stops at 30: age 32 with d = 5 becomes 30, not 27, and a line already at
            // or below 30 is left as it is.
            if (age - d >= 30)
                age -= d;
            else if (age > 30)
                age = 30;
            age -= c;
            // Only activity removes a line: with c = 2 an age of 1 falls to -1 and goes, while an
            // age of 2 ends at 0 and stays.
            if (c <= 0 || age >= 0) {
                ++i;
                continue;
            }
            --s.bubbleCount;
            // Closes the gap while i stays, so the next pass ages the line that moved in.
            for (int j = i; j + 1 < kBubbleLines; ++j) {
                s.bubbleLines[j] = s.bubbleLines[j + 1];
                s.bubbleAges[j] = s.bubbleAges[j + 1];
            }
            s.bubbleLines[kBubbleLines - 1].clear();
            s.bubbleAges[kBubbleLines - 1] = 0;
        }
    }
}
