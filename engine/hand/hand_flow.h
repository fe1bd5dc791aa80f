// [local] Used only inside the engine; the layers above do not include it.
// The poker hand, one step per call: start capital, dealer and blinds, hole cards, the betting
// streets with their decisions, board cards, the showdown and the pay-out. Each step does one
// thing and leaves the state so that the next call does the next; the game tick calls it only
// while nothing is in flight and no decision is awaited.
#pragma once

#include <string>

// One step of the hand; true when the step only queued an exchange of chip stacks with the bank.
bool pk_step();

// The network log line of the hand state: "----------------" + arrow + ">" + TCG.schritt + the
// seat to act, the dealer and the blinds.
void pk_logHandState(const std::string& arrow);

// The developer trace of the exchange test: ",low" (an exchange) or ",no" per betting step,
// the last 100 characters kept.
extern std::string exchangeTrace;
