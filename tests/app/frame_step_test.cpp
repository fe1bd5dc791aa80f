// The frame step in the running program: the menu background between games, a game without the
// table's pixels played as with them, and the keyboard focus on the seat panel choosing a card or
// a draw as the mouse would.
#include "game_folder.h"
#include "game_form.h"
#include "single_game.h"

#include "app/glapp.h"
#include "app/ingame_panels.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/chip_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/messages.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "scene/frame_passes.h"
#include "scene/picking.h"
#include "scene/room_table_picture.h"
#include "scene/seat_hit_tests.h"
#include "talmu/viewport_picture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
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

// The clear colour of the frame under way, as bytes.
std::array<int, 3> clearColour() {
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    return {static_cast<int>(clear[0] * 255 + 0.5f), static_cast<int>(clear[1] * 255 + 0.5f),
            static_cast<int>(clear[2] * 255 + 0.5f)};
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
        EXPECT_GT(pixelsOtherThan(100, 200, 200, 200, clearColour()), 200 * 200 * 9 / 10) << "the background is drawn";
        checked = true;
        return false;
    };
    runGameForm(form, run);
    plat::useRealClock();
    EXPECT_TRUE(checked);
}

using TablePixels = SingleGameTest;

// The same seeded game in autoplay, with the table's pixels and without: every frame ends in the
// same state of the game, the chips and the pick, and only the table is missing from the frame
// (the hook runs after the table's passes and before the dialogs are painted).
TEST_F(TablePixels, OffTheGamePlaysFrameByFrameAsWithThemAndOnlyTheTableIsNotDrawn) {
    constexpr int kFrames = 60, kLookAt = 30;
    struct TPlayed {
        std::vector<std::string> states;
        int tablePixelsDrawn = -1;
    };
    const auto play = [&](bool pixels) {
        TPlayed played;
        resetEngine();
        plat::randomize(4711);
        plat::useManualClock(1000);
        tablePixels = pixels;
        hoveredSeat = 0; // the scene's hit state from the game before
        Tglapp form;
        form.boxanswer = [](int, int kind, const std::string&, const std::string&) { return kind == 4 ? 7 : 1; };
        playGame(form, [&](int frame) {
            form.appoptions.debugflags[dsAutoplay] = 1;
            std::string state = std::to_string(gs.spielnr) + " " + std::to_string(gs.phase) + "." +
                                std::to_string(gs.schritt) + " seat " + std::to_string(gs.akspi) + " stake " +
                                std::to_string(gs.einsatz) + " pick " + std::to_string(pickedCard) + " hover " +
                                std::to_string(hoveredSeat) + " board " + std::to_string(spi[spiTisch].anz) + " chips";
            for (int place = 1; place <= seatCount; ++place)
                state += " " + std::to_string(gs.seats[place].cash) + "/" +
                         std::to_string(chipServices.placeChipValue(place));
            // The seat panel's elements, whose label and plate carriers the table's chip pass switches.
            state += " panel ";
            const TTLMDialog& panel = form.DialogRecord(ipanel.dialog);
            for (int e = 1; e <= panel.count; ++e) state += form.ElementRecord(ipanel.dialog, e).visible ? '1' : '0';
            played.states.push_back(state);
            // The pointer sweeps over the seats and the cards for the next frame's picks.
            plat::injectMousePosition(form.Left() + frame * 37 % 800, form.Top() + 250 + frame * 23 % 330);
            if (frame == kLookAt) played.tablePixelsDrawn = pixelsOtherThan(300, 250, 200, 100, clearColour());
            if (frame < kFrames) return true;
            spielstatus = 0;
            return false;
        });
        tablePixels = true;
        return played;
    };
    const TPlayed drawn = play(true), undrawn = play(false);
    ASSERT_FALSE(drawn.states.empty());
    EXPECT_NE(drawn.states.back(), drawn.states.front()) << "the game went on";
    EXPECT_EQ(undrawn.states, drawn.states);
    EXPECT_GT(drawn.tablePixelsDrawn, 200 * 100 / 2);
    EXPECT_EQ(undrawn.tablePixelsDrawn, 0);
}

// A computer player's long estimate runs nested frames in the game step, each drawing the table
// and showing it; the frame under way then draws the table as any other frame, not over the depth
// the last nested frame left (which hid the cloth, and the room's picture took its place).
TEST_F(TablePixels, AFrameAfterNestedFramesDrawsTheTableAsAnyOther) {
    plat::randomize(4711);
    Tglapp form;
    form.boxanswer = [](int, int kind, const std::string&, const std::string&) { return kind == 4 ? 7 : 1; };
    bool nestedRan = false;
    int compared = 0, mostDiffering = 0;
    TGameRun run;
    run.frameLimit = 3000;
    run.inNested = [&] { nestedRan = true; };
    // Every estimate after the flop keeps the window alive: its classes take time, and each half
    // frame of it runs a nested frame.
    uiServices.fps = [] { return 1000.0; };
    plat::setManualClockStep(1);
    playGame(
        form,
        [&](int) {
            form.appoptions.debugflags[dsAutoplay] = 1;
            form.appoptions.debugflags[dsAutoplayNoBox] = 1; // hands follow each other until one runs past the flop
            if (nestedRan && spielstatus == 1) {
                const plat::Picture drawn = readViewportPicture(GL_BACK);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                forgetRoomAndTable();
                renderFrame(rmReflectionShadows, false);
                const plat::Picture fresh = readViewportPicture(GL_BACK);
                int differing = 0;
                for (std::size_t i = 0; i < drawn.bytes.size(); ++i) differing += drawn.bytes[i] != fresh.bytes[i];
                mostDiffering = std::max(mostDiffering, differing);
                ++compared;
            }
            nestedRan = false;
            return compared < 3;
        },
        run);
    plat::setManualClockStep(0);
    EXPECT_EQ(compared, 3) << "frames after nested frames";
    EXPECT_EQ(mostDiffering, 0) << "bytes apart from the same frame drawn anew";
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
