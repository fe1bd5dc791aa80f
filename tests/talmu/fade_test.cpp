// Fades of dialogs and elements and the general fade slots, on a manual clock.
#include "recording_form.h"

#include <gtest/gtest.h>

namespace {

class FadeTest : public ::testing::Test {
protected:
    void SetUp() override { plat::useManualClock(10000); }
    void TearDown() override { plat::useRealClock(); }
    TTLMFade fade{};
    RecordingForm form;
};

TEST_F(FadeTest, ShowHideAndReversal) {
    struct Step {
        std::uint32_t advance;
        bool target;
        float alpha;
        int mode;
    } steps[] = {
        {0, true, 0, 1},       {175, true, 0.5f, 1}, // halfway in
        {0, false, 1, 2},                            // a reversal starts over: 1 and falling
        {175, false, 0.5f, 2}, {175, false, 0, 0},   // out, idle
        {500, false, 0, 0},                          // an idle fade keeps its alpha
    };
    for (const auto& s : steps) {
        plat::advanceManualClock(s.advance);
        form.FadeStep(fade, s.target);
        EXPECT_NEAR(fade.alpha, s.alpha, 1e-4) << s.advance;
        EXPECT_EQ(fade.mode, s.mode);
    }
    EXPECT_FALSE(TTLMApplication::IsShownOrFading(fade));
}

TEST_F(FadeTest, SlotsTurnRoundWithoutRestarting) {
    form.blendinout(0, 100, true);
    plat::advanceManualClock(25);
    form.BlendTimersStep();
    EXPECT_NEAR(form.appoptions.fades[1].value, 0.25f, 1e-4);
    form.blendinout(0, 100, false); // same start: the value mirrors
    form.BlendTimersStep();
    EXPECT_NEAR(form.appoptions.fades[1].value, 0.75f, 1e-4);
    plat::advanceManualClock(100);
    form.BlendTimersStep();
    EXPECT_EQ(form.appoptions.fades[1].value, 0);
    EXPECT_EQ(form.appoptions.fades[1].state, 0);
}

} // namespace
