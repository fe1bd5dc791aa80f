// The poker side of a network session: the hand-start synchronisation, the state digests, the
// seats' final places, the turn timer, the start countdown and the speech-bubble lines. One per
// session (TNetz::play); everything runs on the main thread. Times are ms of plat::ticks().
#pragma once

#include "platform/checked_array.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

inline constexpr std::size_t kDigestChars = 64; // the digest as the _STATE record carries it
inline constexpr int kBubbleLines = 6, kBubblesShown = 5;
inline constexpr std::size_t kBubbleLineChars = 64;
inline constexpr std::size_t kTurnLimitQueue = 10;

struct TPlaySeat {
    std::int32_t syncValue = -1; // the seat's last reported sync value (1 ready)
    bool goFlag = false;         // the seat, leading the table, has dealt
    std::string digest;          // its last reported digest
    std::int32_t leavePlace = 0; // the final place of its player's first loss (0 none)
    bool placePending = false;   // lost, its place is counted at the next hand start
    std::int32_t handCounter = 0;
    std::array<std::string, kBubbleLines> bubbleLines{}; // 0 the newest
    std::array<int, kBubbleLines> bubbleAges{};
    int bubbleCount = 0; // lines shown, at most 5
};

struct TNetzPlay {
    // Hand start.
    std::int32_t ownSync = 0;      // 1 ready; 0 at a hand start, 3 result shown, 4 confirmed
    std::int32_t syncComplete = 0; // the transfer wait may end
    bool dealHeard = false;        // in this wait the leading machine's deal arrived: the hand is dealt
    std::string ownDigest;
    bool inTransfer = false;
    bool gameEndShown = false;
    bool spectator = false;
    bool startFlag = false;
    std::int32_t handStartMark = -1;
    bool autoContinue = false;
    std::int32_t savedListPosition = -1;
    std::uint32_t lastReadySent = 0;       // when this machine last reported itself ready (ms)
    bool relayRefresh = false;             // the relay server's refresh flag: its speeds hold
    bool handReleased = false;             // the hand-start wait ended with the deal: the hand is set up next
    plat::CArray<bool, 1, 8> heldLosses{}; // seats lost while a hand is set up, counted after it

    // Turn timer.
    bool turnTimerOn = false, turnTimerByLevel = false;
    int turnStage = 0, turnShown = -1;
    std::uint32_t turnStart = 0;
    std::int32_t turnMs = 0;
    std::deque<std::pair<int, std::int32_t>> turnLimits; // (net seat, limit in 100 ms), oldest first

    // Start countdown.
    bool countdownOn = false;
    int countdownValue = 0;
    std::uint32_t countdownStart = 0;
    std::int32_t countdownMs = 0;

    // Speech bubbles.
    std::uint32_t bubbleAgeTick = 0;
    plat::CArray<int, 1, 8> bubbleState{};

    plat::CArray<TPlaySeat, 1, 8> seats;
};
