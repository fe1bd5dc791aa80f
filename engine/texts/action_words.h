// The words of the poker actions: the captions of the decision buttons and the seat labels,
// in German or English poker terms (TCG.deutsch), and the announcement of an action at the
// seat and by voice.
#pragma once

#include <cstdint>
#include <string>

// Codes of actionText.
enum TActionWord : std::uint8_t {
    awBetButton = 0,   // "Erhöhen " while a bet stands, else "Setzen "
    awCallButton = 1,  // "Mitgehen " while the seat to act owes chips, else "Weiter "
    awCallButton2 = 2, // the same
    awFoldButton = 3,
    awAllInButton = 4,
    awRaised = 5, // the seat labels
    awCalled = 6,
    awChecked = 7,
    awFolded = 8,
    awAllIn = 9,
    awBet = 10,
};

// Empty for any other code.
std::string actionText(std::uint8_t code);

// The seat's announcement key := key ("sePassen", "seHalten", "seMitgehen", "seErhoehen",
// "seSetzen", "seAllIn"; "leer" or empty for none) and its label timer restarts; with the
// announcements switched on the action is spoken in the voice of the seat to act.
void announceAction(int seat, const std::string& key);
