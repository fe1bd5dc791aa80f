// What the chip world and the chip animator read and write of the rest of the game: the
// engine's seats and hand state and the chip scale. The application fills `chipTable` at
// start-up; the defaults describe an empty table.
// Tests fill it with a fake table.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <string>

using tPilePose = std::array<float, 6>; // x, y, z and three angles of a card pile

struct TChipTable {
    // Seats (engine): `seatCount`, `pk_isSeated`, `pk_countSeated`, `pk_countAbsentSeats`.
    std::function<int()> seatCount = [] { return 0; };
    std::function<bool(int seat)> isSeated = [](int) { return false; };
    std::function<int()> countSeated = [] { return 0; };
    std::function<int()> countAbsentSeats = [] { return 0; };
    // `TPokerSeat.status` (0 out or empty, 1 playing, 3 folded), `.winner`, `.gewinn`, `.anzeige`.
    std::function<int(int seat)> seatStatus = [](int) { return 0; };
    std::function<bool(int seat)> isWinner = [](int) { return false; };
    std::function<int(int seat)> seatWin = [](int) { return 0; };
    std::function<int(int seat)> seatDisplay = [](int) { return 0; };
    // The seat's action label: `TPokerSeat.ansage` is not empty / is emptied; `.ansagetimer` 0..1.
    std::function<bool(int seat)> labelShowing = [](int) { return false; };
    std::function<void(int seat)> clearLabel = [](int) {};
    std::function<float(int seat)> labelTimer = [](int) { return 1.0f; };
    std::function<void(int seat, float value)> setLabelTimer = [](int, float) {};
    // The pose of a seat's card pile (`spi`), and emptying a pile's cards (`anz` := 0).
    std::function<tPilePose(int seat)> seatPilePose = [](int) { return tPilePose{}; };
    std::function<void(int pile)> emptyPile = [](int) {};

    // Hand and game (engine): `TCG.phase`, `.schritt`, `.spieleranz`, `.bankanimation`, `.tutorial`,
    // `isCentCurrency`, `pk_startCapital`, `pk_fastAfterFold`, `pk_speedFactor`, `TCG.hudAngle`.
    std::function<int()> phase = [] { return 0; };
    std::function<int()> schritt = [] { return 0; };
    std::function<int()> spieleranz = [] { return 0; };
    std::function<bool()> bankAnimation = [] { return false; };
    std::function<bool()> tutorial = [] { return false; };
    std::function<bool()> centCurrency = [] { return false; };
    std::function<int()> startCapital = [] { return 100; };
    std::function<bool()> fastAfterFold = [] { return false; };
    std::function<double()> speedFactor = [] { return 1.0; };
    std::function<float()> hudAngle = [] { return 0.0f; };
    std::function<void(float angle)> setHudAngle = [](float) {};
    // `TCG.SubmitDecision` (kind, value, code): the change request of a clicked stack.
    std::function<void(int kind, int value, int code)> submitDecision = [](int, int, int) {};

    // `chipScale` of the table environment, set by `pk_updateTableScale` (flight and game speed
    // are read from `envparam` itself).
    std::function<float()> chipScale = [] { return 0.85f; };

    // A consistency failure that the player need not see (a full queue, a full stack).
    std::function<void(const std::string& text)> logError = [](const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
    };
};

// Filled once at start-up; tests assign a fresh TChipTable{} to restore the defaults.
extern TChipTable chipTable;
