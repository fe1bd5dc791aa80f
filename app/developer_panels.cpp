/*
 * Turns clicks on the two developer panels into direct changes of the running game.
 * clusterPanelClick works on the shared clusterer, while infoPanelClick works on the highscores,
 * the chips at their places, the test save and the profiler. The consistency button shows the text
 * of cardConsistencyReport, which only reads the piles and changes nothing.
 */
#include "app/developer_panels.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/score_and_saves.h"
#include "engine/cards/cards.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/texts/name_tables.h"
#include "platform/random.h"
#include "players/brain.h"
#include "scene/chip_world.h"

namespace {

// The buttons of "#clusterpanel" by element number.
enum TClusterButton : int { cpOn = 4, cpOff = 5, cpReset = 6, cpPruneOn = 7, cpPruneOff = 8, cpSave = 9 };
// The buttons of "#infopanel" by element number; the others have no effect.
enum TInfoButton : int {
    ipResetHighscore = 7,
    ipConsistency = 8,
    ipCheat = 9,
    ipSave = 11,
    ipTimerStart = 16,
    ipTimerStop = 17,
    ipTestCase1 = 18,
    ipTestCase2 = 19,
};

constexpr int kProfilerSections = 15;
constexpr int kChipsPerPlace = 10;
constexpr int kLastLearningMode = 4;

// The pot and the place of every seated seat.
std::vector<int> potAndSeatedPlaces() {
    // The pot always comes first, so the list is never empty, even with nobody seated.
    std::vector<int> places{kChipPlacePot};
    for (int seat = 1; seat <= seatCount; ++seat)
        if (pk_isSeated(seat)) places.push_back(seat);
    return places;
}

// Testfall2's chip type: 1, else 2, else 3 with probability 0.3 each, else 0.
int randomTestType() {
    // Each pass draws a new random number, so later types are rarer: 1 comes with probability 0.3,
    // 2 with 0.7 * 0.3 = 0.21, 3 with 0.147, and 0 with the remaining 0.343.
    for (const int type : {1, 2, 3})
        if (plat::randomReal() < 0.3) return type;
    return 0;
}

} // namespace

std::string cardConsistencyReport() {
    std::vector<int> piles;
    for (int seat = 1; seat <= seatCount; ++seat) piles.push_back(seat);
    for (const int pile : {11, 12, 13, 15}) piles.push_back(pile);
    std::string report;
    int total = 0;
    for (int suit = suClubs; suit <= suDiamonds; ++suit) {
        for (int rank = rkSeven; rank <= rkSix; ++rank) {
            int n = 0;
            for (const int pile : piles)
                for (int slot = 1; slot <= spi[pile].anz; ++slot) {
                    const TCardEntry& card = spi[pile].slots[slot].card;
                    if (card.rank == rank && card.suit == suit) ++n;
                }
            total += n;
            // A missing card (0x) and a duplicate (2x) are both reported. The total alone would
            // not show it: one card twice and another missing still add up to 52.
            if (n != 1)
                report += " " + std::string(farbnamen[0][suit]) + " " + std::string(kartennamen[0][rank]) + " : " +
                          std::to_string(n) + "x";
        }
    }
    if (report.empty()) return "konsistent. Summe " + std::to_string(total);
    return "INKONSISTENT: \r" + report + "\r\r" + "Summe " + std::to_string(total);
}

void clusterPanelClick(Tglapp&, int e) {
    // Without a clusterer there is nothing to switch, and the click is ignored.
    if (!clusterer) return;
    tClusterer& brain = *clusterer;
    if (e == cpOn) {
        brain.learning = true;
        // Every further click moves on to the next mode and wraps after the last: 1 becomes 2, and
        // 4 becomes 4 % 4 + 1 = 1.
        brain.mode = brain.mode % kLastLearningMode + 1;
    }
    if (e == cpOff) {
        brain.learning = false;
        brain.mode = lmOff;
    }
    if (e == cpPruneOn) brain.prune = true;
    if (e == cpPruneOff) brain.prune = false;
    if (e == cpReset) brain.ResetBrain();
    if (e == cpSave) brain.SaveToFile(brain.fileName());
}

void infoPanelClick(Tglapp& form, int e) {
    switch (e) {
    case ipResetHighscore:
        cg.ResetHighscores();
        return;
    case ipConsistency:
        form.msgbox(cardConsistencyReport(), "", 0);
        return;
    case ipCheat:
        // Stacks 0 to 2 of the pot are emptied first, so that the 15 chips of type 2 do not add to
        // what lay there.
        for (int type = 0; type < 3; ++type) chipPlaces[kChipPlacePot].stacks[type].count = 0;
        addChips(kChipPlacePot, 2, 15, -1);
        return;
    case ipSave:
        dotestsave(form, true);
        return;
    case ipTimerStart:
        form.timeini(kProfilerSections);
        return;
    case ipTimerStop:
        form.timeshow();
        return;
    case ipTestCase1:
        for (const int place : potAndSeatedPlaces()) addChips(place, 4, kChipsPerPlace, -1);
        return;
    case ipTestCase2:
        // The type is drawn anew for each place, so the pot and the seats can receive different
        // chips from one click.
        for (const int place : potAndSeatedPlaces()) addChips(place, randomTestType(), kChipsPerPlace, -1);
        return;
    default:
        return;
    }
}
