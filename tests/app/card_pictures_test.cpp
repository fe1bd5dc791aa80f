// The cards at a real table: a game of eight seats played by the game application with the
// table set and the card pictures the build made, drawn at three moments of a hand (the deal,
// the flop, the showdown with the hands turned up and the best hand of one of them lit) in the
// plain and the full effects mode at the lowest and the highest 3D detail. With KESTROVA_SHOTS
// naming a folder each frame is written there as a picture.
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"
#include "game_start.h"

#include "app/game_dialogs.h"
#include "app/ingame_clicks.h"
#include "engine/cards/piles.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/showdown.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/ticks.h"
#include "scene/frame_passes.h"
#include "scene/hud_elements.h"
#include "scene/seat_hit_tests.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Eight seats, the largest start capital and the smallest blinds, No Limit.
constexpr std::initializer_list<TRuleLine> kRules = {
    {&TRulesDialogIds::players, 7},   {&TRulesDialogIds::chipSet, 2}, {&TRulesDialogIds::startCapital, 3},
    {&TRulesDialogIds::bigBlind, 1},  {&TRulesDialogIds::limit, 3},   {&TRulesDialogIds::blindRise, 2},
    {&TRulesDialogIds::difficulty, 2}};

// The head-up panel's name plates and fade carriers, which the dialogs do not build yet.
void buildSeatCarriers(Tglapp& form) {
    form.SetCreateIn(ipanel.dialog);
    for (int k = 1; k <= 26; ++k) {
        ipanel.labels[k] = form.CreateObject(ekButton, 20 + 20 * k, 20, "_");
        form.SetVisibleAbsolute(ipanel.dialog, ipanel.labels[k], k <= 8);
    }
}

// One frame of the table in a render mode at a 3D detail level, read back before the dialogs.
plat::Picture drawTable(Tglapp& form, int mode, int detail) {
    const int saved = form.appoptions.detail3d;
    form.appoptions.detail3d = detail;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    renderFrame(mode, false);
    form.appoptions.detail3d = saved;
    plat::Picture frame = readFrame();
    writeShot(frame, "table_" + std::to_string(mode) + "_" + std::to_string(detail));
    return frame;
}

int differingPixels(const plat::Picture& a, const plat::Picture& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.bytes.size(); i += 3)
        n += std::abs(a.bytes[i] - b.bytes[i]) + std::abs(a.bytes[i + 1] - b.bytes[i + 1]) +
                 std::abs(a.bytes[i + 2] - b.bytes[i + 2]) >
             24;
    return n;
}

bool noCardFlying() {
    for (int p = 1; p <= 16; ++p)
        for (int s = 1; s <= spi[p].anz; ++s)
            if (spi[p].slots[s].flight.flying) return false;
    for (int p = 1; p <= seatCount; ++p)
        if (spi[p].slide.sliding) return false;
    return true;
}

} // namespace

TEST(CardPictures, ADealTheFlopAndAShowdownAtEightSeats) {
    GameFolder folder;
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    form.boxanswer = [](int, int kind, const std::string&, const std::string&) { return kind == 4 ? 7 : 1; };
    const char* shots = std::getenv("KESTROVA_SHOTS");
    const std::string base = shots ? shots : "";
    bool started = false, dealt = false, flop = false, showdown = false;
    int cardsShown = 0, highlightMoved = 0;

    // Draws one moment in the four variants, each into its own folder, and checks that the
    // cards are there: hiding them changes the frame.
    auto pictures = [&](const std::string& moment) {
        if (shots) std::filesystem::create_directories(base + "/" + moment);
        if (shots) setenv("KESTROVA_SHOTS", (base + "/" + moment).c_str(), 1);
        for (int mode : {0, 4})
            for (int detail : {1, 5}) drawTable(form, mode, detail);
        const plat::Picture with = drawTable(form, 0, 3);
        form.appoptions.debugflags[dsNoCards] = 1;
        const plat::Picture without = drawTable(form, 0, 2);
        form.appoptions.debugflags[dsNoCards] = 0;
        cardsShown = std::min(cardsShown == 0 ? 1 << 30 : cardsShown, differingPixels(with, without));
        if (shots) setenv("KESTROVA_SHOTS", base.c_str(), 1);
    };

    TGameRun run;
    run.frameLimit = 60000;
    run.atStartup = [&] {
        chooseRules(form, kRules);
        buildSeatCarriers(form);
        form.beta = true;
        envparam.stepDelay = 0;
        envparam.bubbleTime = 0;
        envparam.flightSpeed = 100000;
    };
    run.inFrame = [&] {
        plat::advanceManualClock(50);
        if (!started) {
            startPokerGame(form);
            started = true;
            return true;
        }
        if (spielstatus == 0) return false;
        const bool humansTurn = form.active == ingamedi && form.DialogRecord(ingamedi).visible && gs.wartet == 2 &&
                                gs.akspi == 1 && noCardFlying();
        if (humansTurn && !dealt && spi[spiTisch].anz == 0 && spi[1].anz == 2) {
            pictures("deal");
            dealt = true;
        }
        if (dealt && !flop && spi[spiTisch].anz == 3 && noCardFlying()) {
            pictures("flop");
            flop = true;
        }
        // The human sees the flop cheaply: it calls a stake of at most three big blinds before
        // it, then checks or folds, so that it never loses much of its chips in one hand.
        if (humansTurn) {
            const bool cheap = spi[spiTisch].anz == 0 && gs.einsatz - gs.seats[1].impot <= 3 * gs.bigblind;
            form.CreateClickEvent(ingamedi, pokerButtons[gs.knopfcode[2] == paCheck || cheap ? 2 : 1]);
        }
        const bool standings = form.active == spielstanddi && form.DialogRecord(spielstanddi).visible;
        int faceUp = 0;
        for (int p = 2; p <= seatCount; ++p) faceUp += pk_isFaceUp(p);
        if (flop && !showdown && faceUp > 0 && noCardFlying()) {
            // The best hand of a seat shown at the showdown lights up while the mouse is over
            // that seat (the standings would switch the highlight off).
            int shown = 2;
            while (!pk_isFaceUp(shown)) ++shown;
            if (standings) form.InvsbDialog(spielstanddi);
            hoveredSeat = shown;
            form.SetVisibleAbsolute(ipanel.dialog, panelCarrier(shown), 1);
            const plat::Picture lit = drawTable(form, 0, 3);
            form.SetVisibleAbsolute(ipanel.dialog, panelCarrier(shown), 0);
            highlightMoved = differingPixels(lit, drawTable(form, 0, 3));
            form.SetVisibleAbsolute(ipanel.dialog, panelCarrier(shown), 1);
            gs.tischwinkel = 4.5f; // the rocking at its widest
            pictures("showdown");
            if (standings) form.VsbDialog(spielstanddi, 1);
            showdown = true;
        }
        if (standings) form.CreateClickEvent(spielstanddi, kStandingsButton);
        return !showdown;
    };
    runGameForm(form, run);
    plat::useRealClock();

    EXPECT_TRUE(dealt);
    EXPECT_TRUE(flop);
    EXPECT_TRUE(showdown);
    EXPECT_GT(cardsShown, 2000);
    EXPECT_GT(highlightMoved, 0);
}
