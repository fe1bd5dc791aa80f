// A poker table in the engine's globals for the computer players' tests: seats with chips,
// hole cards and a board written as "As Kd", stakes and streets, on the engine tests' recording
// services. Every service table and the players' host are restored after each test.
#pragma once

#include "engine/cards/cards.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "engine/services/player_services.h"
#include "engine/services/ui_services.h"
#include "platform/random.h"
#include "players/bet_decision.h"
#include "players/players_host.h"
#include "tests/engine/recording_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The decisions without an amount.
inline constexpr tBetDecision kFold{baFold, 0, 0};
inline constexpr tBetDecision kCall{baCall, 0, 0};
inline constexpr tBetDecision kAllIn{baAllIn, 0, 0};

// A temporary folder of the running test alone (tests run in parallel processes).
inline std::filesystem::path uniqueFolder(const std::string& stem) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (stem + "_" + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(::getpid()));
}

inline TCardTyp card(const std::string& text) {
    static const std::string ranks = "789JQKTA23456";
    static const std::string suits = "cshd";
    return makeCard(static_cast<std::uint8_t>(ranks.find(text.at(0)) + 1),
                    static_cast<std::uint8_t>(suits.find(text.at(1)) + 1));
}

inline std::vector<TCardTyp> cards(const std::string& text) {
    std::istringstream in(text);
    std::vector<TCardTyp> out;
    for (std::string word; in >> word;) out.push_back(card(word));
    return out;
}

class TableTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pokerCardOrder();
        decisionLog.clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        playersHost = TPlayersHost{};
    }

    // `seats` seats playing, each with `stack` chips and the given level; blinds 1/2.
    void table(int seats, int stack = 200, int level = 2) {
        seatCount = seats;
        cg.spieleranz = seats;
        gs.bigblind = 2;
        gs.minerhoehung = 2;
        gs.maxeinsatz = 1000000;
        gs.startkapital = stack;
        gs.blindintervall = 100000;
        gs.strasse = stPreflop;
        gs.schritt = stPreflop;
        gs.zugzahl = 1;
        gs.akspi = 2;
        for (int p = 1; p <= seats; ++p) {
            gs.seats[p].status = ssPlaying;
            gs.seats[p].kannerhoehen = gs.seats[p].kannmitgehen = gs.seats[p].kannallin = 1;
            gs.stufe[p].level = level;
            chips[p] = stack;
        }
    }

    void hole(int seat, const std::string& text) { setPile(seat, text); }

    // The board; the street follows from its size (0 pre-flop, 3 flop, 4 turn, 5 river).
    void board(const std::string& text) {
        setPile(spiTisch, text);
        static const std::uint8_t kStreet[6] = {stPreflop, stPreflop, stPreflop, stFlop, stTurn, stRiver};
        gs.strasse = kStreet[spi[spiTisch].anz];
        gs.schritt = gs.strasse;
    }

    // Seat p has put `stake` in the pot, which every seat must match up to `highest`.
    void stake(int p, int amount) {
        gs.seats[p].impot = amount;
        gs.pot = 0;
        for (int s = 1; s <= seatCount; ++s) gs.pot += gs.seats[s].impot;
        gs.einsatz = std::max(gs.einsatz, amount);
    }

private:
    void setPile(int pile, const std::string& text) {
        TSpieler& p = spi[pile];
        p.anz = 0;
        for (TCardTyp c : cards(text)) p.slots[++p.anz].card = makeEntry(c);
    }
};
