/*
 * Tests tClusterer, which answers a poker situation with the label of the nearest stored record,
 * and the ways it learns, forgets and is saved. AddPending collects situations that CommitPending
 * stores according to the mode and the winner; in lmPruneLosers, Lookup notes the record it used
 * and PruneLoser removes the noted ones of a losing seat. The fixtures build on each other:
 * BrainTest gives an empty brain at a table of normal players, PruneTest fills it, and
 * BrainFileTest adds a folder and a list of logged errors.
 */
#include "players/brain.h"

#include "case_names.h"
#include "platform/files.h"
#include "players/skill_levels.h"
#include "table_fixture.h"

#include <filesystem>

namespace {

// mix is copied into three fields, so a single number sets how far two situations lie apart; the
// rest stays equal unless a test changes it.
tSituation situation(std::uint8_t mix, std::int16_t label, std::uint8_t player = 2) {
    tSituation s{};
    s.mix = mix;
    s.chanceInHand = mix;
    s.chanceSeated = mix;
    s.potBB = 10;
    s.toCallBB = 2;
    s.street = 13;
    s.pressure = 100;
    s.player = player;
    s.label = label;
    return s;
}

class BrainTest : public TableTest {
protected:
    // Passing true would load the named file; false leaves the brain empty.
    std::unique_ptr<tClusterer> brain = std::make_unique<tClusterer>("unused", false);
    void SetUp() override {
        TableTest::SetUp();
        // Normal players add no noise to Distance, which the exact -1000 checks need.
        table(4, 200, kLevelNormal);
    }
};

TEST_F(BrainTest, IdenticalSituationsAreAtMinus1000) {
    const tSituation s = situation(120, -1);
    EXPECT_EQ(brain->Distance(s, s), -1000);
    tSituation far = s;
    far.mix = 10;
    EXPECT_GT(brain->Distance(s, far), -1000);
}

TEST_F(BrainTest, DistanceClampsTheAmounts) {
    // Both amounts differ but lie beyond the limits, so after clamping they count as equal and the
    // distance is that of identical situations.
    tSituation a = situation(120, -1), b = a;
    a.potBB = 250;
    b.potBB = 200;
    a.ev = -300;
    b.ev = -200;
    EXPECT_EQ(brain->Distance(a, b), -1000);
}

TEST_F(BrainTest, AnEmptyBrainHasNoAnswer) { EXPECT_EQ(brain->Lookup(situation(120, 0)), kLabelNoAnswer); }

TEST_F(BrainTest, OneRecordAnswersEveryQuery) {
    brain->appendRecord(situation(30, 7));
    EXPECT_EQ(brain->Lookup(situation(250, 0)), 7);
    EXPECT_EQ(brain->Lookup(situation(30, 0)), 7);
}

TEST_F(BrainTest, ACallWeighsThreeTimesARaise) {
    // The raise comes first, so on equal scores it would win by its lower index; the call must win
    // by weight.
    brain->appendRecord(situation(120, 5));
    brain->appendRecord(situation(120, kLabelCall)); // -3000 beats -2000
    EXPECT_EQ(brain->Lookup(situation(120, 0)), kLabelCall);
}

TEST_F(BrainTest, OnEqualDistanceTheLowerIndexWins) {
    brain->appendRecord(situation(100, 3));
    brain->appendRecord(situation(140, 4));
    EXPECT_EQ(brain->Lookup(situation(120, 0)), 3);
}

TEST_F(BrainTest, ABeginnerOnlyEverAddsToTheDistance) {
    gs.akspi = 2;
    gs.stufe[2].level = kLevelBeginner;
    const tSituation s = situation(120, -1);
    int above = 0;
    for (int i = 0; i < 200; ++i) {
        const int d = brain->Distance(s, s);
        EXPECT_GE(d, -1000);
        // The sum is the most that noise may add, 1395 in all, which makes 395 the largest result.
        EXPECT_LE(d, -1000 + 15 + 40 + 100 + 140 + 300 + 800);
        above += d > -1000;
    }
    // About 150 of the 200 draws should carry noise, so 120 leaves room for chance.
    EXPECT_GT(above, 120); // no noise at all in about a quarter of the draws
}

TEST_F(BrainTest, AProScalesTheDistance) {
    gs.akspi = 2;
    gs.stufe[2].level = kLevelPro;
    const tSituation s = situation(120, -1);
    for (int i = 0; i < 200; ++i) {
        const int d = brain->Distance(s, s);
        // The factor runs from 0.8 to 1.4; on a negative distance the larger one gives the lower
        // bound.
        EXPECT_GE(d, -1400);
        EXPECT_LE(d, -800);
    }
}

// [SECTION] Learning modes

struct CommitCase {
    TLearningMode mode;
    int winner;         // CommitPending's player
    int expectedStored; // of pending records of seats 1, 2, 1, 3
};

class CommitTest : public BrainTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitTest, KeepsWhatTheModeSelects) {
    const CommitCase& c = GetParam();
    brain->learning = true;
    brain->mode = c.mode;
    // In the two human modes only the seat 1 records get in. lmHumanAll then stores both with
    // winner 0 and none with winner 1, lmHumanWins the other way round; lmComputerWins picks the
    // winner's own records out of all four.
    for (int seat : {1, 2, 1, 3}) brain->AddPending(situation(100, -1, static_cast<std::uint8_t>(seat)));
    brain->CommitPending(c.winner, true);
    EXPECT_EQ(brain->count(), c.expectedStored);
    EXPECT_EQ(brain->pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, CommitTest,
                         ::testing::Values(CommitCase{lmComputerWins, 2, 1}, CommitCase{lmComputerWins, 1, 2},
                                           CommitCase{lmHumanAll, 0, 2}, CommitCase{lmHumanAll, 1, 0},
                                           CommitCase{lmHumanWins, 1, 2}, CommitCase{lmHumanWins, 0, 0},
                                           CommitCase{lmPruneLosers, 1, 0}),
                         [](const auto& info) {
                             const char* mode = info.param.mode == lmComputerWins ? "computer wins"
                                                : info.param.mode == lmHumanAll   ? "human all"
                                                : info.param.mode == lmHumanWins  ? "human wins"
                                                                                  : "prune losers";
                             return caseName(std::string(mode) + " winner " + std::to_string(info.param.winner));
                         });

TEST_F(BrainTest, OnlyTheComputerWinsModeTakesOtherSeats) {
    brain->learning = true;
    brain->mode = lmHumanAll;
    brain->AddPending(situation(100, -1, 2));
    EXPECT_EQ(brain->pendingCount(), 0);
    brain->AddPending(situation(100, -1, 1));
    EXPECT_EQ(brain->pendingCount(), 1);
    brain->learning = false;
    brain->AddPending(situation(100, -1, 1));
    EXPECT_EQ(brain->pendingCount(), 1);
}

TEST_F(BrainTest, ThePendingListHoldsAHundred) {
    brain->learning = true;
    brain->mode = lmComputerWins;
    for (int i = 0; i < 130; ++i) brain->AddPending(situation(100, -1, 2));
    EXPECT_EQ(brain->pendingCount(), tClusterer::kPendingCapacity);
}

TEST_F(BrainTest, NothingIsCommittedOnceTheBrainWouldReach20000) {
    brain->learning = true;
    brain->mode = lmComputerWins;
    // 19901 + 99 is exactly 20000, which is already too many. The commit is refused as a whole and
    // the pending records stay, unlike after a commit that goes through.
    for (int i = 0; i < 19901; ++i) brain->appendRecord(situation(100, -1));
    for (int i = 0; i < 99; ++i) brain->AddPending(situation(100, -1, 2));
    brain->CommitPending(2, true);
    EXPECT_EQ(brain->count(), 19901);
    EXPECT_EQ(brain->pendingCount(), 99);
}

class PruneTest : public BrainTest {
protected:
    void SetUp() override {
        BrainTest::SetUp();
        brain->learning = true;
        brain->mode = lmPruneLosers;
        gs.akspi = 2;
        // Labels run from 1 to 50, none of them a fold, because AddUsed passes over folds.
        // Contents repeat every 200 records.
        for (int i = 0; i < 15000; ++i) brain->appendRecord(situation(static_cast<std::uint8_t>(i % 200), 1 + i % 50));
    }
};

TEST_F(PruneTest, ALosersLookedUpRecordIsReplacedByTheLast) {
    brain->AddUsed(12000, 2);
    // Copied before the prune, after which index 14999 is past the end. Its mix is 199 against 0
    // in record 12000, so the comparison shows a real move.
    const tSituation last = brain->record(14999);
    brain->PruneLoser(2);
    EXPECT_EQ(brain->count(), 14999);
    EXPECT_EQ(std::memcmp(&brain->record(12000), &last, sizeof last), 0);
}

TEST_F(PruneTest, ProtectedFoldedAndOtherSeatsRecordsStay) {
    brain->AddUsed(9513, 2);  // protected
    brain->AddUsed(0, 2);     // never recorded
    brain->AddUsed(12000, 3); // another seat
    // 9513 and 12000 are noted, 0 is not. Pruning seat 2 then removes neither: one is protected
    // and the other belongs to seat 3.
    EXPECT_EQ(brain->usedCount(), 2);
    brain->PruneLoser(2);
    EXPECT_EQ(brain->count(), 15000);
    tSituation folded = situation(1, kLabelFoldOrCheck);
    brain->appendRecord(folded);
    brain->AddUsed(15000, 2);
    EXPECT_EQ(brain->usedCount(), 2);
}

TEST_F(PruneTest, TheUsedListKeepsItsFirst51) {
    for (int i = 0; i < 80; ++i) brain->AddUsed(10000 + i, 2);
    EXPECT_EQ(brain->usedCount(), tClusterer::kUsedCapacity);
    brain->PruneLoser(2);
    EXPECT_EQ(brain->count(), 15000 - tClusterer::kUsedCapacity);
}

TEST_F(PruneTest, AnIndexAnEarlierPruneMovedPastTheCountIsSkipped) {
    // The first entry lowers the count to 14999, so the second names a place that no longer exists
    // and must not remove another record.
    brain->AddUsed(14999, 2);
    brain->AddUsed(14999, 2);
    brain->PruneLoser(2);
    EXPECT_EQ(brain->count(), 14999);
}

TEST_F(PruneTest, LookupRecordsOnlyInThePruneMode) {
    brain->Lookup(brain->record(12345));
    EXPECT_EQ(brain->usedCount(), 1);
    brain->mode = lmComputerWins;
    brain->Lookup(brain->record(12345));
    EXPECT_EQ(brain->usedCount(), 1);
    brain->ClearPending();
    EXPECT_EQ(brain->usedCount(), 0);
}

// [SECTION] brain.txt

class BrainFileTest : public BrainTest {
protected:
    const std::filesystem::path folder = uniqueFolder("kestrova_brain_test");
    std::string file = (folder / "brain.txt").string();
    std::vector<std::string> errors;
    void SetUp() override {
        BrainTest::SetUp();
        std::filesystem::create_directories(folder);
        uiServices.logError = [this](const std::string& text) { errors.push_back(text); };
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        BrainTest::TearDown();
    }
};

TEST_F(BrainFileTest, SaveAndLoadRoundTrip) {
    for (int i = 0; i < 300; ++i)
        brain->appendRecord(situation(static_cast<std::uint8_t>(i), static_cast<std::int16_t>(i % 7)));
    ASSERT_TRUE(brain->SaveToFile(file));
    EXPECT_EQ(std::filesystem::file_size(file), 400024u);
    auto loaded = std::make_unique<tClusterer>(file, true);
    EXPECT_EQ(loaded->count(), 300);
    ASSERT_TRUE(loaded->SaveToFile(file + "2"));
    EXPECT_EQ(plat::readFile(file), plat::readFile(file + "2"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(BrainFileTest, AMissingFileLeavesTheBrainEmptyWithoutAReport) {
    auto loaded = std::make_unique<tClusterer>(file, true);
    EXPECT_EQ(loaded->count(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BrainFileTest, ADamagedFileIsAnEmptyBrainAndOneReport) {
    brain->appendRecord(situation(100, 1));
    ASSERT_TRUE(brain->SaveToFile(file));
    std::string bytes = plat::readFile(file).value();
    // One file is a byte short; the others end in -1 and in 20001, low byte first, in their last
    // four bytes. The explicit length of 4 keeps the zero bytes in the string.
    for (const std::string& damaged :
         {bytes.substr(0, 400023), bytes.substr(0, 400020) + std::string("\xff\xff\xff\xff", 4),
          bytes.substr(0, 400020) + std::string("\x21\x4e\0\0", 4)}) {
        errors.clear();
        ASSERT_TRUE(plat::writeFileSafely(file, damaged));
        EXPECT_FALSE(brain->LoadFromFile(file));
        EXPECT_EQ(brain->count(), 0);
        EXPECT_EQ(errors.size(), 1u);
        // Gives the next round a record to lose, so a count of 0 shows that the failed load
        // emptied the brain.
        brain->appendRecord(situation(100, 1));
    }
}

TEST_F(BrainFileTest, SaveAndFreeWritesEvenWhenNothingWasLearned) {
    clusterer = std::make_unique<tClusterer>(file, true);
    clustererSaveAndFree();
    EXPECT_EQ(clusterer, nullptr);
    EXPECT_EQ(std::filesystem::file_size(file), 400024u);
}

TEST_F(BrainFileTest, AFailedSaveIsReported) {
    // The folder named missing is never made, so the file cannot be written. With false nothing is
    // loaded first, and the one error comes from saving.
    clusterer = std::make_unique<tClusterer>((folder / "missing" / "brain.txt").string(), false);
    clustererSaveAndFree();
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
