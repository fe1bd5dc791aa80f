// The in-game bar at the human's betting decisions as the player sees it, at 4:3 and 16:9: each
// action button shows a picture of its own (check and call theirs on the shared button), and the
// hint of the button under the cursor, put there through the window's pointer, hides no other
// button of the bar, and every button takes the hover there. Pictures of the bar go to the folder KESTROVA_SHOTS names,
// if any.
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"
#include "game_start.h"
#include "pointer_input.h"

#include "app/game_dialogs.h"
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/texts/dialog_ids.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kBarSettleFrames = 20; // the bar, a hover and its hint have faded in
constexpr int kFrameLimit = 20000;
const char* const kActions[] = {"fold", "check", "call", "raise", "all-in"};

// A button's rectangle on the screen in window pixels, shrunk by `inset` design units.
struct TPixelBox {
    int x0, y0, x1, y1;
};

TPixelBox boxOf(Tglapp& form, const plat::Picture& frame, int e, int inset, bool iconOnly) {
    const TTLMDialog& g = form.DialogRecord(ingamedi);
    const TTLMElement& el = form.ElementRecord(ingamedi, e);
    const double sx = frame.width / 807.0, sy = frame.height / 607.0;
    const int width = iconOnly ? std::min<int>(el.width, el.height * 4 / 3.0 / viewaspect) : el.width;
    return {static_cast<int>((g.x + el.x + inset) * sx), static_cast<int>((g.y + el.y + inset) * sy),
            static_cast<int>((g.x + el.x + width - inset) * sx),
            static_cast<int>((g.y + el.y + el.height - inset) * sy)};
}

// The pixels of a box.
std::vector<int> pixelsOf(const plat::Picture& frame, const TPixelBox& b) {
    std::vector<int> v;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const auto* p = frame.at(x, y);
            v.insert(v.end(), {p[0], p[1], p[2]});
        }
    return v;
}

// The mean difference per channel of two pictures of the same box.
double difference(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != b.size() || a.empty()) return 255;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

std::string actionOf(int k, std::int16_t code) {
    if (k == 1) return kActions[0];
    if (k == 2) return code == paCheck ? kActions[1] : kActions[2];
    return k == 3 ? kActions[3] : kActions[4];
}

class ActionBar : public ::testing::TestWithParam<bool> {};

TEST_P(ActionBar, EachActionShowsItsOwnPictureAndNoHintHidesAnotherButton) {
    const bool wide = GetParam();
    GameFolder folder;
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    openWindowAt(form, wide);
    const std::string aspect = wide ? "_169" : "_43";
    std::map<std::string, std::vector<int>> pictures; // the icon square of each action
    std::vector<std::string> hidden;                  // "<hovered> hides <other>"
    std::vector<int> hovered;                         // the buttons whose hints were looked at
    std::vector<std::string> unhovered;               // actions whose button the pointer missed
    int wait = -1, hover = 0;
    bool started = false;
    plat::Picture plain(1, 1, 3);
    auto paint = [&] {
        form.DialogPaint();
        return readFrame();
    };
    TGameRun run;
    run.frameLimit = kFrameLimit;
    run.inFrame = [&] {
        plat::advanceManualClock(50);
        if (!started) {
            startSingleGameByMenus(form);
            started = true;
            return true;
        }
        if (wait > 0) {
            --wait;
            return true;
        }
        const bool decides = form.DialogRecord(ingamedi).visible && gs.wartet == 2 && gs.akspi == 1;
        if (!decides) return true;
        if (wait == -1) { // a new decision: wait until the bar has faded in, the cursor away
            plat::injectMousePosition(form.Left() + 5, form.Top() + 5);
            wait = kBarSettleFrames;
            hover = 0;
            return true;
        }
        if (hover == 0) {
            plain = paint();
            for (int k = 1; k <= 4; ++k)
                pictures[actionOf(k, gs.knopfcode[k])] = pixelsOf(plain, boxOf(form, plain, pokerButtons[k], 4, true));
            writeShot(plain, "action_bar" + aspect + "_" + actionOf(2, gs.knopfcode[2]));
        } else {
            const int e = pokerButtons[hover];
            const plat::Picture frame = paint();
            if (form.ElementRecord(ingamedi, e).enabled) {
                hovered.push_back(hover);
                if (form.ElementRecord(ingamedi, e).mousestate != 1)
                    unhovered.push_back(actionOf(hover, gs.knopfcode[hover]));
                writeShot(frame, "action_bar" + aspect + "_hint" + std::to_string(hover));
                for (const int other : pokerButtons) {
                    if (other == e || !form.ElementRecord(ingamedi, other).visible) continue;
                    const TPixelBox b = boxOf(form, frame, other, 6, false);
                    if (difference(pixelsOf(frame, b), pixelsOf(plain, b)) > 2)
                        hidden.push_back(std::to_string(hover) + " hides " + std::to_string(other));
                }
            }
        }
        if (++hover <= 4) {
            cursorOver(form, ingamedi, pokerButtons[hover]);
            wait = kBarSettleFrames;
            return true;
        }
        const bool done = pictures.size() == 5 && hovered.size() >= 4;
        plat::injectMousePosition(form.Left() + 5, form.Top() + 5);
        form.CreateClickEvent(ingamedi, pokerButtons[2]); // check or call: the hand goes on
        wait = -1;
        return !done;
    };
    runGameForm(form, run);
    plat::useRealClock();
    resetEngine();

    ASSERT_EQ(pictures.size(), 5u) << "not every action was offered";
    for (const auto& [name, icon] : pictures) {
        SCOPED_TRACE(name);
        for (const auto& [other, otherIcon] : pictures)
            if (other < name) EXPECT_GT(difference(icon, otherIcon), 8) << "looks like " << other;
    }
    EXPECT_GE(hovered.size(), 4u);
    EXPECT_TRUE(unhovered.empty()) << unhovered.front() << " takes no hover under the pointer";
    EXPECT_TRUE(hidden.empty()) << hidden.front();
}

INSTANTIATE_TEST_SUITE_P(App, ActionBar, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wide" : "Square"; });

} // namespace
