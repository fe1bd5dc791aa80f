#include "app/env_speeds.h"

#include "engine/services/env_param.h"
#include "platform/rounding.h"

#include <array>

namespace {

struct TSpeedRow {
    int flight, developerFlight; // progress per step unit of card, pile and chip flights
    int step, developerStep;     // ms between two game steps
    int bubble, developerBubble; // ms a speech bubble stays
};

// clang-format off
constexpr std::array<TSpeedRow, 6> kSpeedRows{{
    {5,  2,      1600, 1600, 2800, 2800}, // "Sehr langsam"
    {10, 10,     1200, 1200, 1700, 1700}, // "Langsam"
    {16, 16,     800,  800,  1000, 1000}, // "Normal"
    {22, 22,     500,  500,  620,  620},  // "Schnell"
    {28, 50,     140,  140,  400,  400},  // "Sehr schnell"
    {44, 100000, 20,   0,    50,   0},    // "Blitzschnell"
}};
// clang-format on

constexpr int kShippedSpeed = 4;
constexpr double kPokerSlowdown = 1.45;

int entryOf(int setting) { return setting >= 1 && setting <= 6 ? setting : kShippedSpeed; }
const TSpeedRow& row(int entry) { return kSpeedRows[static_cast<std::size_t>(entry - 1)]; }

} // namespace

void applySpeedTable(TEnvParam& env, bool developerMode, bool poker) {
    const TSpeedRow& flight = row(entryOf(env.animSpeed));
    const TSpeedRow& game = row(entryOf(env.gameSpeed));
    env.flightSpeed = developerMode ? flight.developerFlight : flight.flight;
    env.stepDelay = developerMode ? game.developerStep : game.step;
    env.bubbleTime = developerMode ? game.developerBubble : game.bubble;
    if (poker && entryOf(env.gameSpeed) == kShippedSpeed) {
        env.stepDelay = plat::roundHalfEven(env.stepDelay * kPokerSlowdown);
        env.bubbleTime = plat::roundHalfEven(env.bubbleTime * kPokerSlowdown);
    }
}
