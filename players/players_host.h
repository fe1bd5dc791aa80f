// What the computer players need of the framework and of the network session. The game
// application fills `playersHost` once at start-up; the defaults describe a machine without a
// window and without a session. Tests install fakes.
#pragma once

#include <functional>
#include <string>

struct TPlayersHost {
    // TTLMApplication.Mainloop with its nested flag: one frame that paints, animates and handles
    // messages but never steps the game.
    std::function<void()> nestedFrame = [] {};
    // TTLMApplication.kflag := true: nested frames already showed this frame's picture.
    std::function<void()> markFrameShown = [] {};
    // TTLMApplication.SetTes: a text shown after the frame-rate figure (the decision log).
    std::function<void(const std::string& text)> showDecisionLog = [](const std::string&) {};
    // The skill level 1..3 of the network session's slot of a local seat (TNetzSeat.level).
    std::function<int(int seat)> networkSeatLevel = [](int) { return 2; };
};

// Filled once at start-up; tests assign a fresh TPlayersHost{} to restore the defaults.
extern TPlayersHost playersHost;
