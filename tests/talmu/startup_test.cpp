/*
 * Checks start-up, closing and the benchmark mainly by running whole program lives of a
 * RecordingForm and reading the hook calls it kept. The fixture clears arguments and messages
 * first; a test then fills the form's handlers before Run, because the loop goes on until
 * something closes the form, mostly one of those handlers. Where speed matters, the handlers move
 * a manual clock themselves, so the test decides how fast the machine seems. The rating functions
 * are also called directly with tables.
 */
#include "recording_form.h"

#include "platform/files.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshProgram();
        // Posted after freshProgram, which would drop it along with the leftovers of earlier
        // tests.
        postMessage(plat::MessageKind::Activate);
    }
};

TEST_F(StartupTest, HookCodesOfALifeInOrder) {
    RecordingForm form;
    int frames = 0;
    form.on[hkFrame] = [&](int) {
        if (++frames == 3) form.closeme();
    };
    form.Run();
    // Called before the list is read, so that whatever it sends is recorded too. The destructor
    // calls Destroy again, so a second call must do no harm.
    form.Destroy();
    EXPECT_EQ(form.foldedCodes(), (std::vector<int>{hkPreWindow, hkStartup, hkRelayout, hkFrame, hkShutdown}));
    // The folded list shows the three frames as one entry, so their number is checked here:
    // closing in the third frame lets no fourth one start.
    EXPECT_EQ(form.count(hkFrame, hkFrame), 3);
    EXPECT_EQ(form.count(hkRelayout, 0), 1);
    EXPECT_EQ(form.count(hkTexturesReloaded, hkTexturesReloaded), 0); // not while starting
    EXPECT_EQ(form.appstate, 3);
}

TEST_F(StartupTest, CloseRequestsAskOnlyThroughCloseme) {
    RecordingForm form;
    // Set by hand because this test never enters Run. A refused closeme leaves the 2, while
    // closeit goes to 3 without asking, so asked stays at 1.
    form.appstate = 2;
    int asked = 0;
    form.onCanClose = [&] {
        ++asked;
        return false;
    };
    form.closeme();
    EXPECT_EQ(form.appstate, 2);
    form.closeit();
    EXPECT_EQ(form.appstate, 3);
    EXPECT_EQ(asked, 1);
}

TEST_F(StartupTest, WindowCloseMessageEndsTheLoopAfterTheFrame) {
    RecordingForm form;
    form.on[hkFrame] = [&](int) { postMessage(plat::MessageKind::Close); };
    form.Run();
    EXPECT_EQ(form.count(hkFrame, hkFrame), 1);
    EXPECT_TRUE(form.closing());
}

TEST_F(StartupTest, ErrorInAFrameIsLoggedAndClosesWithoutFreezing) {
    // The log is compared as a whole below, so text from an earlier run has to go first.
    std::remove("errors.txt");
    RecordingForm form;
    form.on[hkFrame] = [&](int) { throw std::runtime_error("frame broke"); };
    form.Run();
    EXPECT_TRUE(form.closing());
    EXPECT_EQ(plat::readFile("errors.txt").value_or(""), "\r\nframe broke");

    RecordingForm dropping;
    dropping.edrop = true;
    int frames = 0;
    dropping.on[hkFrame] = [&](int) {
        // Must stand before the throw, which leaves the handler at once. Frames 1 to 3 throw and
        // are survived, and the fourth asks to close and throws as well.
        if (++frames == 4) dropping.closeme();
        throw std::runtime_error("again");
    };
    dropping.Run();
    EXPECT_EQ(frames, 4); // the loop went on past the errors
}

TEST_F(StartupTest, CommandLineParametersByTheirSecondCharacter) {
    struct Case {
        std::string param;
        bool benchmark;
        bool effectsOff;
    } cases[] = {
        {"/1", true, false}, {"/9", true, false}, {"/2", false, false}, {"/3", false, true}, {"-3", false, true}};
    for (const auto& c : cases) {
        setArguments({c.param});
        // Each start begins from the shipped settings, not from what the one before saved.
        std::remove("tlmopt.dco");
        std::remove("tlmgraph.dco");
        RecordingForm form;
        // Asks for full screen first, so that the wantfull of 0 expected below is a result of the
        // start and not a value that was there anyway.
        form.SetGraphicsFullscreen(1);
        form.on[hkFrame] = [&](int) { form.closeme(); };
        form.Run();
        auto codes = form.foldedCodes();
        bool benchmarked = std::find(codes.begin(), codes.end(), hkBenchEnd) != codes.end();
        EXPECT_EQ(benchmarked, c.benchmark) << c.param;
        if (c.benchmark) {
            EXPECT_EQ(codes.front(), hkBenchBegin) << c.param;
            EXPECT_LT(std::find(codes.begin(), codes.end(), hkBenchEnd),
                      std::find(codes.begin(), codes.end(), hkPreWindow));
            EXPECT_EQ(form.benchtex, 2);
        } else {
            EXPECT_EQ(form.appoptions.wantfull, 0) << c.param;
            EXPECT_EQ(form.appoptions.resindex, plat::screenSize().x < 800 ? 1 : 3) << c.param;
        }
        EXPECT_EQ(form.appoptions.shadows == 0, c.effectsOff) << c.param;
        if (c.effectsOff) {
            EXPECT_EQ(form.appoptions.texdetail, 2);
            EXPECT_EQ(form.appoptions.detail3d, 3);
            EXPECT_EQ(form.ElementRecord(form.appoptions.di_tlmgrafik, form.appoptions.i_g_fxdetail).TopIndex, 1);
        }
    }
}

TEST_F(StartupTest, FreshOptionFileRunsTheTestAndTheSlowCheckMarksIt) {
    RecordingForm form;
    form.SetFolderFieldCaption("first");
    plat::useManualClock(5'000'000);
    int frames = 0;
    form.on[hkFrame] = [&](int) {
        plat::advanceManualClock(150); // a slow renderer: 7 frames in 1 s
        // Thirty frames of 150 ms make 4.5 s of program time, several times the one second in
        // which 7 frames count as slow.
        if (++frames == 30) form.closeme();
    };
    form.on[hkBenchBegin] = [&](int) { plat::advanceManualClock(300); };
    form.Run();
    // The clock is shared by the whole process; left manual, it would stand still for the tests
    // that follow.
    plat::useRealClock();
    auto codes = form.foldedCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), hkBenchEnd), codes.end());
    EXPECT_EQ(form.FolderFieldCaption(), "second");
    EXPECT_EQ(form.benchrun, -1);
}

// Neighbouring rows pin the limits. With j at 50 effects stay on, at 49 they go and k decides;
// with k at 80 the bits32 flag stays, at 79 it goes and i decides; i at 30 gives detail3d 2, at 29
// it gives 1.
TEST(FirstStartTest, ClassificationTable) {
    struct Case {
        TBenchCounts n;
        TBenchResult r;
    } cases[] = {
        {{0, 150, 0, 0}, {true, true, 4, 4, 2}},  {{0, 180, 0, 0}, {true, true, 4, 5, 2}},
        {{0, 120, 0, 0}, {true, true, 3, 3, 1}},  {{0, 130, 0, 0}, {true, true, 3, 4, 2}},
        {{0, 50, 0, 0}, {true, true, 2, 2, 1}},   {{0, 49, 160, 0}, {true, false, 3, 4, 1}},
        {{0, 0, 80, 0}, {true, false, 2, 3, 1}},  {{90, 0, 79, 0}, {false, false, 2, 4, 1}},
        {{30, 0, 0, 0}, {false, false, 1, 2, 1}}, {{29, 0, 0, 0}, {false, false, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        TBenchResult r = classifyBenchmark(c.n);
        EXPECT_EQ(std::tie(r.bits32, r.effects, r.sizeclass, r.detail3d, r.fxdetail),
                  std::tie(c.r.bits32, c.r.effects, c.r.sizeclass, c.r.detail3d, c.r.fxdetail))
            << c.n.i << "/" << c.n.j << "/" << c.n.k << "/" << c.n.l;
    }
}

// Sizes that belong to no class give 0: 61 just misses the 64 class, 100 lies between two classes
// and 2048 is beyond the last, while 1024 still counts as 256.
TEST(FirstStartTest, VideoMemoryClasses) {
    struct Case {
        int millions, cls;
    } cases[] = {{61, 0},    {62, 64},   {66, 64},   {100, 0},    {128, 128},
                 {131, 128}, {256, 256}, {512, 256}, {1024, 256}, {2048, 0}};
    for (const auto& c : cases) EXPECT_EQ(videoMemoryClass(c.millions), c.cls) << c.millions;
}

TEST_F(StartupTest, HeavyRunOfFortyFramesRatesTheMachineHigh) {
    setArguments({"/1"});
    RecordingForm form;
    // The display modes are given here, so the outcome does not hang on those of the machine that
    // runs the test.
    form.fullscr = std::make_unique<tFullScreen>(std::vector<TDisplayMode>{{800, 600, 32}, {640, 480, 16}});
    plat::useManualClock(7'000'000);
    // In run 3 a frame takes 25 ms, so 40 calls make exactly 1000 ms and the 41st passes it, which
    // is the count expected below. The resulting j of 200 lies above the 180 that
    // ClassificationTable rates as detail3d 5 with effects.
    form.on[hkBenchFrame] = [&](int run) { plat::advanceManualClock(run == 3 ? 25 : 200); };
    form.on[hkBenchBegin] = [&](int) { plat::advanceManualClock(300); };
    form.on[hkFrame] = [&](int) { form.closeme(); };
    form.Run();
    plat::useRealClock();
    EXPECT_EQ(form.count(hkBenchFrame, 3), 41);
    EXPECT_EQ(form.bench3d, 5); // j := 200
    EXPECT_TRUE(form.benchfx);
}
