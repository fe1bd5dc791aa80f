// A poker table for the card drawing: the piles laid out for a number of seats, a main form
// whose options the scene reads, and card textures of known ids.
#pragma once

#include "engine/cards/card_list.h"
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/services/null_services.h"
#include "engine/texts/dialog_ids.h"
#include "scene/card_drawing.h"
#include "scene/frame_passes.h"
#include "scene/pile_drawing.h"
#include "scene/scene_form.h"
#include "talmu/application.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

// `seats` seats in play, each with two cards, the deck with the rest of 52 cards, an empty board.
inline void seatCardTable(int seats) {
    cg.spieleranz = seats;
    seatCount = seats;
    for (int p = 1; p <= kPileCount; ++p) {
        spi[p] = TSpieler{};
        spi[p].nr = p;
    }
    for (int s = 1; s <= 8; ++s) gs.seats[s].status = s <= seats ? ssPlaying : ssEmpty;
    initTableLayout(true);
    TCardList deck{};
    buildFullDeck(deck);
    int next = 1;
    for (int seat = 1; seat <= seats; ++seat) {
        TSpieler& hand = spi[seat];
        for (int k = 0; k < 2; ++k) hand.slots[++hand.anz].card = deck.entries[next++];
        layoutHand(hand, 2);
    }
    TSpieler& talon = spi[spiTalon];
    while (next <= deck.anz) talon.slots[++talon.anz].card = deck.entries[next++];
}

// Draws the piles in the pass set and answers where a point of one card's surface lies in
// window pixels (y upwards): the middle of its width, at `along` of its height.
inline std::array<int, 2> drawPilesFinding(int pile, int slot, std::uint8_t surface, float along) {
    std::array<int, 2> at{-1, -1};
    drawPilesWith([&](const TCardDraw& d) {
        drawCard(d);
        if (d.pile != pile || d.slot != slot || d.surface != surface) return;
        const TCardWork w = placeCard(d).work;
        double mv[16], proj[16], wx, wy, wz;
        GLint vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, vp);
        const float X = 0.5f, Y = along;
        gluProject(X * w.W / 497 + cardBendOffset(w, 1, w.bend, Y, X),
                   Y * w.H / 497 + cardBendOffset(w, 2, w.bend, Y, X), cardBendOffset(w, 3, w.bend, Y, X), mv, proj, vp,
                   &wx, &wy, &wz);
        at = {static_cast<int>(wx), static_cast<int>(wy)};
    });
    return at;
}

// Moves the deck's top card onto the board.
inline void dealCardToBoard() {
    TSpieler& talon = spi[spiTalon];
    TSpieler& board = spi[spiTisch];
    board.slots[++board.anz].card = talon.slots[talon.anz].card;
    talon.slots[talon.anz--].card = TCardEntry{};
}

class CardTableTest : public ::testing::Test {
protected:
    static constexpr int kBack = 77, kBlank = 55;
    static int pictureOf(int suit, int rank) { return 1000 + 100 * suit + rank; }

    void SetUp() override {
        installNullServices();
        form = std::make_unique<TTLMApplication>();
        form->appoptions.nohighfx = 0;
        form->appoptions.lowfx = 0;
        form->appoptions.detail3d = 3;
        setSceneForm(form.get());
        for (int s = 1; s <= 4; ++s)
            for (int r = 1; r <= 32; ++r) cardtex[s][r] = pictureOf(s, r);
        backtex = kBack;
        s0tex = kBlank;
        envparam = TEnvParam{};
        envparam.reflection = 60;
        envparam.ref_weg = 30;
        envparam.gray = 40;
        ipanel = TSeatPanelIds{};
        spielstatus = 1;
        aStatus = asNone;
        renderPassKind = 0;
        reducedCardMesh = 0;
        pickingActive = 0;
        gs.kartenmass = 0.96f;
        gs.tutorial = 0;
        gs.offenekarten = 0;
        gs.schritt = 1;
        seatTable(4);
    }
    void TearDown() override {
        setSceneForm(nullptr);
        form.reset();
    }

    void seatTable(int seats) { seatCardTable(seats); }
    static void dealToBoard() { dealCardToBoard(); }

    std::unique_ptr<TTLMApplication> form;
};
