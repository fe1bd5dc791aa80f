// Pictures of the help with the hits of a search and of the credits over the start menu's
// table, at 4:3 and 16:9, painted by the running game and written as pictures when
// KESTROVA_SHOTS names a folder: the hit list and the chapter shown are drawn where their
// elements lie, the three logos are pictures and the credits' text scrolls, below the title
// picture of the table behind. e2e.extras_pictures_in_a_real_window runs it in a real window
// under xvfb-run.
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "engine/texts/dialog_ids.h"
#include "platform/picture.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kDialogSettleFrames = 30; // a dialog opened has faded in
constexpr int kBack = 2;

// An element's rectangle in the frame's pixels (the design space of 807 x 607 units spans it).
struct TRect {
    int x0, y0, x1, y1;
};
TRect rectOf(Tglapp& form, const plat::Picture& frame, int d, int e) {
    const TTLMDialog& g = form.DialogRecord(d);
    const TTLMElement& el = form.ElementRecord(d, e);
    const double sx = frame.width / 807.0, sy = frame.height / 607.0;
    return {static_cast<int>((g.x + el.x) * sx), static_cast<int>((g.y + el.y) * sy),
            static_cast<int>((g.x + el.x + el.width) * sx), static_cast<int>((g.y + el.y + el.height) * sy)};
}

// The share of the rectangle's pixels that differ clearly between two frames.
double changedIn(const plat::Picture& a, const plat::Picture& b, TRect r) {
    int n = 0, differ = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, a.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, a.width); ++x, ++n) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(a.at(x, y)[c] - b.at(x, y)[c]);
            differ += d > 30;
        }
    return n ? static_cast<double>(differ) / n : 0;
}

// Colours of the rectangle, each channel in steps of 32: a plain quad has one or two.
std::size_t coloursIn(const plat::Picture& frame, TRect r) {
    std::set<int> colours;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, frame.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, frame.width); ++x) {
            const auto* p = frame.at(x, y);
            colours.insert((p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32);
        }
    return colours.size();
}

TEST(ExtrasPictures, HelpWithHitsAndTheCreditsAtBothAspects) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") GTEST_SKIP() << "the pictures need a real window";
    GameFolder folder;
    ManualClock clock;
    for (const char* logo : {"logo1.jpg", "logo2.jpg", "logo3.bmp"})
        std::filesystem::create_symlink(std::filesystem::path(KESTROVA_GAME_DATA) / "bilder" / logo,
                                        folder.path() / "data" / "bilder" / logo);
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        FreshEngine engine;
        Tglapp form;
        openWindowAt(form, wide);
        // Each scene: what opens it, then its frame once it has settled.
        plat::Picture noHits, hits, credits, creditsLater;
        TRect hitList{}, chapter{}, creditText{};
        std::vector<TRect> logos;
        const auto search = [&form](const char* term) {
            form.SetCaption(hilfedi, i_hi_suchbegriff, term);
            form.CreateClickEvent(hilfedi, i_hi_suchen);
        };
        const std::vector<std::pair<std::function<void()>, plat::Picture*>> scenes = {
            {[&] {
                 form.CreateClickEvent(startmenuedi, i_sm_extras);
                 form.CreateClickEvent(extrasdi, i_ex_hilfe);
                 search("zebra");
             },
             &noHits},
            {[&] { search("karte"); }, &hits},
            {[&] {
                 form.CreateClickEvent(hilfedi, kBack);
                 form.CreateClickEvent(extrasdi, i_ex_mitwirkende);
             },
             &credits},
            {[] {}, &creditsLater},
        };
        std::size_t scene = 0;
        int frames = 0;
        TGameRun run;
        run.frameLimit = 400;
        run.inFrame = [&] {
            plat::advanceManualClock(50);
            if (frames++ == 0) {
                scenes[scene].first();
                return true;
            }
            if (frames < kDialogSettleFrames) return true;
            form.PaintDialogs();
            *scenes[scene].second = readFrame();
            if (scenes[scene].second == &hits) {
                hitList = rectOf(form, hits, hilfedi, i_hi_treffer);
                chapter = rectOf(form, hits, hilfedi, i_hi_text);
            }
            if (scenes[scene].second == &credits) {
                creditText = rectOf(form, credits, creditsdi, i_mw_liste);
                for (const std::int32_t logo : {i_mw_logo1, i_mw_logo2, i_mw_logo3})
                    logos.push_back(rectOf(form, credits, creditsdi, logo));
            }
            frames = 0;
            return ++scene < scenes.size();
        };
        runGameForm(form, run);
        ASSERT_EQ(scene, scenes.size()) << "every scene was painted";
        writeShot(hits, wide ? "help_hits_169" : "help_hits_43");
        writeShot(credits, wide ? "credits_169" : "credits_43");
        EXPECT_EQ(hits.width * 9 == hits.height * 16, wide);

        EXPECT_GT(changedIn(noHits, hits, hitList), 0.1) << "the hits are listed";
        EXPECT_GT(changedIn(noHits, hits, chapter), 0.04) << "the best hit's chapter is shown";
        for (const TRect& logo : logos) EXPECT_GT(coloursIn(credits, logo), 8u) << "a logo at x " << logo.x0;
        EXPECT_GT(changedIn(credits, creditsLater, creditText), 0.01) << "the credits scroll";
    }
}

// The credits over the start menu's table at 4:3 and 16:9: through a whole turn of their scroll
// no line lights a pixel left of the dialog at the height of the menu background's title picture
// (design y 30 to 150); below it they do.
TEST(ExtrasPictures, TheCreditsScrollBelowTheTitlePicture) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") GTEST_SKIP() << "the pictures need a real window";
    constexpr int kTitleBottom = 150, kHalfLine = 12;
    GameFolder folder;
    ManualClock clock;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        FreshEngine engine;
        Tglapp form;
        openWindowAt(form, wide);
        int frames = 0, step = 0, overTitle = 0, below = 0;
        TGameRun run;
        run.frameLimit = 1000;
        run.inFrame = [&] {
            plat::advanceManualClock(50);
            if (frames++ == 0) {
                form.CreateClickEvent(startmenuedi, i_sm_extras);
                form.CreateClickEvent(extrasdi, i_ex_mitwirkende);
                return true;
            }
            if (frames < kDialogSettleFrames) return true;
            TTLMElement& text = form.ElementRecord(creditsdi, i_mw_liste);
            // The dialogs over black, with the credits' lines and without them (all scrolled past).
            const auto paint = [&form, &text](bool lines) {
                const int top = text.TopIndex;
                if (!lines) text.TopIndex = text.rows;
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                form.PaintDialogs();
                text.TopIndex = top;
                return readFrame();
            };
            text.scrollpos = static_cast<float>(step * kHalfLine);
            const plat::Picture without = paint(false);
            text.scrollpos = static_cast<float>(step * kHalfLine);
            const plat::Picture frame = paint(true);
            const int left = form.DialogRecord(creditsdi).x * frame.width / 807;
            const int titleBottom = kTitleBottom * frame.height / 607;
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < left; ++x) {
                    int gain = 0;
                    for (int c = 0; c < 3; ++c) gain += frame.at(x, y)[c] - without.at(x, y)[c];
                    if (gain > 60) (y < titleBottom ? overTitle : below) += 1;
                }
            if (step == 40) writeShot(frame, wide ? "credits_scrolled_169" : "credits_scrolled_43");
            return ++step * kHalfLine < 24 * text.rows;
        };
        runGameForm(form, run);
        EXPECT_GT(step, 40) << "a whole turn was painted";
        EXPECT_EQ(overTitle, 0) << "pixels of the credits at the title picture's height";
        EXPECT_GT(below, 0) << "the credits are drawn";
    }
}

} // namespace
