// The frame step in the running program: the menu background between games, and the keyboard
// focus on the seat panel choosing a card or a draw as the mouse would.
#include "game_folder.h"
#include "game_form.h"
#include "single_game.h"

#include "app/glapp.h"
#include "app/ingame_panels.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "platform/ticks.h"
#include "scene/picking.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Pixels of the rectangle (x, y, w, h; y upwards) that are not the colour c.
int pixelsOtherThan(int x, int y, int w, int h, std::array<int, 3> c) {
    std::vector<unsigned char> block(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    int n = 0;
    for (std::size_t i = 0; i < block.size(); i += 4)
        n += block[i] != c[0] || block[i + 1] != c[1] || block[i + 2] != c[2];
    return n;
}

TEST(FrameStep, MenusShowTheBackground) {
    GameFolder folder;
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    TGameRun run;
    run.frameLimit = 10;
    bool checked = false;
    run.inFrame = [&] {
        plat::advanceManualClock(50);
        if (form.framecount < 3) return true;
        // Left of the start menu only the background lies under the dialogs (the hook runs
        // before the painter); the frame began with the clear colour.
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        const std::array<int, 3> cleared{static_cast<int>(clear[0] * 255 + 0.5f),
                                         static_cast<int>(clear[1] * 255 + 0.5f),
                                         static_cast<int>(clear[2] * 255 + 0.5f)};
        EXPECT_GT(pixelsOtherThan(100, 200, 200, 200, cleared), 200 * 200 * 9 / 10) << "the background is drawn";
        checked = true;
        return false;
    };
    runGameForm(form, run);
    plat::useRealClock();
    EXPECT_TRUE(checked);
}

using KeyboardOnTheSeatPanel = SingleGameTest;

// Each focused element of the seat panel, held for a few frames (the pick runs every few frames
// by the frame rate): the hand's card of its number, a draw from the deck or the board, or the
// deck's count for the deck button while no draw is asked for.
TEST_F(KeyboardOnTheSeatPanel, TheFocusChoosesACardOrADraw) {
    enum TFocus { marker, plate };
    struct Case {
        const char* name;
        TFocus kind;
        int plate;      // the entry of i_ip_seat
        bool keyboard;  // keyboard control on
        int boardCards; // cards laid on the board first
        int card, pile; // expected; the slot follows from the piles
        bool deckSlot;  // the slot is the deck's count (else the board entry, or 0)
    };
    const Case cases[] = {
        {"deck button", marker, 0, true, 0, 0, 0, true},
        {"hand card 5", plate, 5, true, 0, 5, 0, false},
        {"hand card 20", plate, 20, true, 0, 20, 0, false},
        {"draw from the deck", plate, 21, true, 0, 0, spiTalon, true},
        {"entry 22 chooses nothing", plate, 22, true, 0, 0, 0, false},
        {"board card 2", plate, 24, true, 3, 0, spiTisch, false},
        {"board card 4", plate, 26, true, 3, 0, spiTisch, false},
        {"an empty board", plate, 24, true, 0, 0, 0, false},
        {"keyboard control off", plate, 21, false, 0, 0, 0, false},
    };
    // One game; each case holds its focus for kHeld frames and is read at its last.
    constexpr int kHeld = 8;
    constexpr int kCases = static_cast<int>(std::size(cases));
    struct Seen {
        int card = -1, pile = -1, slot = -1, deck = -1;
    };
    std::array<Seen, kCases> seen{};
    Tglapp form;
    int frames = 0;
    playGame(form, [&](int) {
        const int k = frames / kHeld, held = frames++ % kHeld;
        if (k > 0 && held == 0) seen[k - 1] = {pickedCard, pickedTablePile, pickedTableSlot, spi[spiTalon].anz};
        if (k == kCases) {
            spielstatus = 0;
            return false;
        }
        const Case& c = cases[k];
        if (held == 0) {
            spi[spiTisch].anz = c.boardCards;
            for (int n = 1; n <= c.boardCards; ++n) spi[spiTisch].slots[n].card = spi[spiTalon].slots[n].card;
            pickedCard = pickedTablePile = pickedTableSlot = 0;
        }
        form.appoptions.pickmode = 1;
        form.kcon = c.keyboard;
        form.kcDIndex = ipanel.dialog;
        form.kcEIndex = c.kind == marker ? i_ip_marker : i_ip_seat[c.plate];
        cg.pickzelle = -1; // as if the mouse had moved
        return true;
    });
    for (int k = 0; k < kCases; ++k) {
        const Case& c = cases[k];
        const Seen& s = seen[static_cast<std::size_t>(k)];
        SCOPED_TRACE(c.name);
        ASSERT_GT(s.deck, 0);
        EXPECT_EQ(s.card, c.card);
        EXPECT_EQ(s.pile, c.pile);
        EXPECT_EQ(s.slot, c.deckSlot ? s.deck : c.pile == spiTisch ? c.plate - 22 : 0);
    }
}

} // namespace
