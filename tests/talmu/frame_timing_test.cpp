/*
 * Checks how the form measures elapsed time and what it makes of it: the frame rate figure, the
 * freeze of an inactive window, the turning angles and the profiler's sums. SetUp activates the
 * program, switches to a manual clock and stamps the form's tick fields from it; runFrames then
 * moves that clock and calls Mainloop once per step. Tests also set form fields directly to reach
 * a state, so results depend on the milliseconds run since those stamps.
 */
#include "recording_form.h"

#include <gtest/gtest.h>

// Frames driven one by one on a manual clock, without a window.
class FrameTimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshProgram();
        postMessage(plat::MessageKind::Activate);
        drainMessages();
        plat::useManualClock(1'000'000);
        form.appstate = 2;
        // Both stamps must come from the manual clock, hence after the switch; a stamp of the real
        // clock would make the first elapsed times meaningless.
        form.stattick = form.histtick = plat::ticks();
        form.framecount = 20;
    }
    void TearDown() override { plat::useRealClock(); }

    void runFrames(int n, int msPerFrame) {
        for (int i = 0; i < n; ++i) {
            plat::advanceManualClock(static_cast<std::uint32_t>(msPerFrame));
            form.Mainloop(0);
        }
    }

    RecordingForm form;
};

TEST_F(FrameTimingTest, SteadyRateFillsTheRingAndADropRefillsItAtOnce) {
    runFrames(100, 20); // 50 frames per second
    // A slot of 10 is what 50 frames per second give in 200 ms.
    for (float slot : form.info.ring) EXPECT_NEAR(slot, 10.0f, 0.01f);
    // Ends on a frame that sets globaltick, so the slow frames start at the same phase of the
    // statistics; six of them last 240 ms.
    EXPECT_NEAR(form.info.fps, 50.0f, 0.05f);
    while (!form.globaltick) runFrames(1, 20);
    runFrames(6, 40); // 25 per second: the first statistics step after the drop refills the ring
    EXPECT_NEAR(form.info.fps, 25.0f, 0.05f);
}

TEST_F(FrameTimingTest, BlockedFigureHoldsThenBlendsThenReleases) {
    runFrames(100, 20);
    float before = form.info.fps;
    form.block_fps = plat::ticks();
    runFrames(4, 20); // 80 ms: no statistics step may change the figure
    EXPECT_EQ(form.info.fps, before);
    // Halving the distance from 50 to 25 gives 37.5, then 31.25, and so on: still above 25 when
    // these 800 ms end.
    runFrames(20, 40); // 25 fps now: moves halfway at each step until 500 ms passed
    EXPECT_EQ(form.block_fps, 0u);
    EXPECT_GT(form.info.fps, 25.0f);
    EXPECT_LT(form.info.fps, before);
    runFrames(10, 40);
    EXPECT_NEAR(form.info.fps, 25.0f, 0.05f);
}

TEST_F(FrameTimingTest, FrameCounterResetsAtTheSecondStepAfterTenThousand) {
    form.info.frame = 10000;
    // At 501 ms after this stamp the count may pass 10000 untouched; at 1101 ms the one-second
    // step is due and sets it to 0.
    form.histtick = plat::ticks() - 500;
    runFrames(1, 1);
    EXPECT_EQ(form.info.frame, 10001);
    runFrames(1, 600);
    EXPECT_EQ(form.info.frame, 0);
}

TEST_F(FrameTimingTest, NestedFrameCallsTheHookWithZero) {
    form.Mainloop(1);
    form.Mainloop(0);
    EXPECT_EQ(form.nonMouseCalls(), (std::vector<std::pair<int, int>>{{hkFrame, 0}, {hkFrame, hkFrame}}));
}

TEST_F(FrameTimingTest, InactiveWindowFreezesAndIdles) {
    runFrames(60, 20);
    postMessage(plat::MessageKind::Deactivate);
    runFrames(1, 20); // handles the deactivation
    form.calls.clear();
    int drawn = 0;
    for (int i = 0; i < 120; ++i) {
        postMessage(plat::MessageKind::Wake); // each idle pass waits for one message
        std::size_t before = form.calls.size();
        runFrames(1, 1);
        drawn += form.calls.size() > before;
    }
    EXPECT_EQ(form.info.freeze, 1);
    EXPECT_GE(drawn, 2); // every 50th pass and statistics steps still draw
    EXPECT_LE(drawn, 10);
    EXPECT_EQ(form.idlepasses, 100);

    postMessage(plat::MessageKind::Activate);
    // 40 ms after waking; the twelve frames below bring it to 280 ms, past the 200 ms hold.
    runFrames(2, 20);
    EXPECT_EQ(form.idlepasses, 0);
    EXPECT_EQ(form.info.freeze, 1); // still within 200 ms of waking
    runFrames(12, 20);
    EXPECT_EQ(form.info.freeze, 0);
}

TEST_F(FrameTimingTest, FullScreenWaitsLongerAndMinimiseAddsHalfASecond) {
    struct Case {
        bool fullscreen;
        int extrahold;
        int thawAfter; // ms after re-activation
    } cases[] = {{false, 0, 200}, {true, 0, 800}, {false, 500, 700}};
    for (const auto& c : cases) {
        form.fullscreen = c.fullscreen;
        // Puts the active form into the idle state by hand; the next Mainloop ends it and the hold
        // is counted from there.
        form.info.freeze = 1;
        form.idlepasses = 1;
        form.Mainloop(0);
        form.extrahold = c.extrahold;
        int waited = 0;
        // The 2000 ms limit ends the loop if the freeze never lifts, and the range check then
        // fails.
        while (form.info.freeze && waited < 2000) {
            runFrames(1, 10);
            waited += 10;
        }
        EXPECT_GT(waited, c.thawAfter - 10) << c.thawAfter;
        EXPECT_LE(waited, c.thawAfter + 10) << c.thawAfter;
    }
    form.fullscreen = false;
}

TEST_F(FrameTimingTest, CasesThatKeepRunningWhileInactive) {
    struct Case {
        const char* name;
        std::function<void(RecordingForm&)> set;
        bool freezes;
    } cases[] = {
        {"full", [](RecordingForm& f) { f.full = true; }, false},
        {"debug 16", [](RecordingForm& f) { f.appoptions.debugflags[dsAutoplayNoBox] = 1; }, false},
        {"beta idles but never freezes", [](RecordingForm& f) { f.beta = true; }, false},
    };
    for (const auto& c : cases) {
        RecordingForm f;
        f.appstate = 2;
        f.stattick = f.histtick = plat::ticks();
        c.set(f);
        postMessage(plat::MessageKind::Deactivate);
        for (int i = 0; i < 30; ++i) {
            postMessage(plat::MessageKind::Wake);
            plat::advanceManualClock(20);
            f.Mainloop(0);
        }
        EXPECT_EQ(f.info.freeze != 0, c.freezes) << c.name;
        // Messages are posted to the program, not to one form, so the next case must start active
        // and with none left over.
        postMessage(plat::MessageKind::Activate);
        drainMessages();
    }
}

TEST_F(FrameTimingTest, AnglesAdvanceBySpeedOverRateAndWrap) {
    form.info.fps = 55;
    form.setglobalmove(1, 175);
    // 550 / 55 is 10 degrees a frame: 175 would become 185, and passing 180 sets exactly -180
    // rather than -175.
    form.AdvanceAngles();
    EXPECT_FLOAT_EQ(form.getglobalmove(1), -180);
    form.setglobalmove(1, 0);
    form.AdvanceAngles();
    EXPECT_FLOAT_EQ(form.getglobalmove(1), 10);
    EXPECT_NEAR(form.getglobalmove(5), 2 * 200.0f / 55, 1e-4); // slots 4..11 take speed 2

    form.info.fps = 0; // first frames: no rate yet, no advance
    form.AdvanceAngles();
    EXPECT_FLOAT_EQ(form.getglobalmove(1), 10);

    form.info.fps = 55;
    form.appoptions.debugflags[dsDebugCounter] = 1; // debug mode: half speed, still while frozen
    form.AdvanceAngles();
    EXPECT_FLOAT_EQ(form.getglobalmove(1), 15);
    form.info.freeze = 1;
    form.AdvanceAngles();
    EXPECT_FLOAT_EQ(form.getglobalmove(1), 15);
}

TEST_F(FrameTimingTest, ProfilerAccumulatesSections) {
    form.timeini(3);
    form.timestart(2, "tick");
    plat::advanceManualClock(30);
    form.timestop(2);
    // timestart0 resumes section 2: its 20 ms add to the first 30 and the name stays.
    form.timestart0(2);
    plat::advanceManualClock(20);
    form.timestop(2);
    EXPECT_EQ(form.profiler.accumulated[2], 50);
    EXPECT_EQ(form.profiler.names[2], "tick");
    EXPECT_TRUE(form.SetTes(" x"));
    EXPECT_EQ(form.info.tes, " x");
}
