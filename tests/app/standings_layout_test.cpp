// The standings dialog as the painter draws it over a running game: its title and its
// headline share no pixel, also when the headline has its second line (the blinds going up);
// and, in a real window at 4:3 and 16:9, its columns read apart.
#include "frame_shot.h"
#include "single_game.h"

#include "app/game_dialogs.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTitle = 1;
constexpr int kFadedIn = 20; // frames of 50 ms: every fade of 350 ms has ended

class StandingsLayout : public SingleGameTest {
protected:
    // The dialogs painted over black with only the texts asked for; the others' captions are
    // emptied for the paint and put back.
    plat::Picture paintWith(Tglapp& form, bool title, bool headline) {
        const std::string titleText = form.GetCaption(spielstanddi, kTitle),
                          headlineText = form.GetCaption(spielstanddi, i_sd_info);
        if (!title) form.SetCaption(spielstanddi, kTitle, "");
        if (!headline) form.SetCaption(spielstanddi, i_sd_info, "");
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        form.PaintDialogs();
        form.SetCaption(spielstanddi, kTitle, titleText);
        form.SetCaption(spielstanddi, i_sd_info, headlineText);
        return readFrame();
    }
};

// Pixels a text lights: clearly brighter than the same frame without it.
bool lit(const plat::Picture& with, const plat::Picture& without, std::size_t pixel) {
    int gain = 0;
    for (std::size_t c = 0; c < 3; ++c) gain += with.bytes[3 * pixel + c] - without.bytes[3 * pixel + c];
    return gain > 60;
}

TEST_F(StandingsLayout, TheTitleStaysClearOfATwoLineHeadline) {
    Tglapp form;
    bool checked = false;
    int shown = 0;
    playGame(form, [&](int frame) {
        if (frame == 5) {
            cg.ShowStandings(0);
            form.CallDialog(spielstanddi);
            shown = frame;
            return true;
        }
        if (shown == 0 || frame < shown + kFadedIn) return true;
        form.SetCaption(spielstanddi, i_sd_info, "Spielstand nach 10 Spielen\rDie Blinds steigen auf 200 \x80.");
        const plat::Picture none = paintWith(form, false, false), title = paintWith(form, true, false),
                            headline = paintWith(form, false, true), both = paintWith(form, true, true);
        writeShot(both, "standings_two_line_headline");
        int titlePixels = 0, headlinePixels = 0, shared = 0;
        for (std::size_t p = 0; p < none.bytes.size() / 3; ++p) {
            const bool byTitle = lit(title, none, p), byHeadline = lit(headline, none, p);
            titlePixels += byTitle;
            headlinePixels += byHeadline;
            shared += byTitle && byHeadline;
        }
        EXPECT_GT(titlePixels, 0) << "the title is drawn";
        EXPECT_GT(headlinePixels, 0) << "the headline is drawn";
        EXPECT_EQ(shared, 0) << "pixels that both the title and the headline light";
        checked = true;
        spielstatus = 0;
        return false;
    });
    EXPECT_TRUE(checked);
}

// The standings in a real window at 4:3 and 16:9 with the human's row at its widest (its name, a
// lost all-in, out): the place, name, result and cash columns each light pixels of their own,
// neighbours a hundredth of the frame apart at least. In narrow columns a name ran into the result.
TEST_F(StandingsLayout, TheColumnsReadApartAtBothAspects) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") GTEST_SKIP() << "the pictures need a real window";
    constexpr int kCells = 5, kPlace = 2, kCash = 5;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        resetEngine();
        Tglapp form;
        openWindowAt(form, wide);
        bool checked = false;
        int shown = 0;
        playGame(form, [&](int frame) {
            if (frame == 5) {
                cg.ShowStandings(1);
                form.CallDialog(spielstanddi);
                shown = frame;
                return true;
            }
            if (shown == 0 || frame < shown + kFadedIn) return true;
            const int lines = form.ElementRecord(spielstanddi, i_sd_stand).stringcount;
            const int human = form.GetHighlight(spielstanddi, i_sd_stand)[0] - '0'; // its row
            form.WriteElementLine(plat::cp("!- 1100 €").str(), spielstanddi, i_sd_stand, human * kCells + 4);
            form.WriteElementLine("!" + form.frag("f_ausgeschieden"), spielstanddi, i_sd_stand, human * kCells + 5);
            std::vector<std::string> cells;
            for (int n = 1; n <= lines; ++n) cells.push_back(form.GetLine(spielstanddi, i_sd_stand, n));
            // The dialog painted with the cells of one column only (0: none, -1: all).
            const auto paintColumn = [&](int column) {
                for (int n = 1; n <= lines; ++n)
                    form.WriteElementLine(column < 0 || (n - 1) % kCells + 1 == column ? cells[n - 1] : "",
                                          spielstanddi, i_sd_stand, n);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                form.PaintDialogs();
                return readFrame();
            };
            const plat::Picture none = paintColumn(0);
            int previousRight = -1;
            for (int column = kPlace; column <= kCash; ++column) {
                const plat::Picture ink = paintColumn(column);
                int left = ink.width, right = -1;
                for (int y = 0; y < ink.height; ++y)
                    for (int x = 0; x < ink.width; ++x)
                        if (lit(ink, none, static_cast<std::size_t>(y) * ink.width + x)) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                EXPECT_GE(right, left) << "column " << column << " is drawn";
                if (previousRight >= 0 && right >= left)
                    EXPECT_GE(left - previousRight, ink.width / 100)
                        << "between columns " << column - 1 << " and " << column;
                previousRight = right;
            }
            writeShot(paintColumn(-1), wide ? "standings_169" : "standings_43");
            checked = true;
            spielstatus = 0;
            return false;
        });
        EXPECT_TRUE(checked);
    }
}

} // namespace
