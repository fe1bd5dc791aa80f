// The trained brain data/brain.txt of the data folder.
#include "players/brain.h"

#include "engine/services/null_services.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The computer players learned it in play: enough situations for every street,
// each labelled with a decision a seat took and won with.
TEST(BrainData, HoldsLearnedSituationsOfEveryStreetAndDecision) {
    installNullServices();
    tClusterer brain(KESTROVA_GAME_DATA "/brain.txt", false);
    ASSERT_TRUE(brain.LoadFromFile(brain.fileName())) << "make the data folder first (target data)";
    EXPECT_EQ(brain.count(), 10000);
    std::set<int> streets;
    int folds = 0, calls = 0, raises = 0;
    for (int i = 0; i < brain.count(); ++i) {
        const tSituation& s = brain.record(i);
        streets.insert(s.street % 10);
        EXPECT_GE(s.label, kLabelFoldOrCheck) << i;
        EXPECT_LE(s.label, kLabelAllIn) << i;
        folds += s.label == kLabelFoldOrCheck;
        calls += s.label == kLabelCall;
        raises += s.label >= 0;
    }
    EXPECT_EQ(streets, (std::set<int>{0, 3, 4, 6})); // the hands before the flop are learned too
    for (int n : {folds, calls, raises}) EXPECT_GT(n, brain.count() / 20);
}

} // namespace
