// The standings dialog as the painter draws it over a running game: its title and its
// headline share no pixel, also when the headline has its second line (the blinds going up).
#include "frame_shot.h"
#include "single_game.h"

#include "app/game_dialogs.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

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

} // namespace
