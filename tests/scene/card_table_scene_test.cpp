// The cards in whole frames of the table: the mirror shows them only on the table top, and a
// pick with its gate forced open finds the card under the cursor by the names the cards load.
#include "card_table_fixture.h"
#include "table_scene.h"

#include "engine/game_object.h"
#include "scene/card_drawing.h"
#include "scene/chip_animator.h"
#include "scene/picking.h"
#include "scene/pile_drawing.h"

#include <gtest/gtest.h>

namespace {

class CardTableScene : public TableScene {
protected:
    void SetUp() override {
        TableScene::SetUp();
        form->appoptions.nohighfx = 0;
        form->appoptions.detail3d = 3;
        spielstatus = 1;
        gs.kartenmass = 0.96f;
        seatCardTable(4);
        const std::int32_t face = flatTexture({250, 250, 250}), back = flatTexture({200, 30, 30});
        for (int s = 1; s <= 4; ++s)
            for (int r = 1; r <= 32; ++r) cardtex[s][r] = face;
        backtex = back;
        s0tex = face;
        animhandler.Reset();
    }
    void TearDown() override {
        cardtex = {};
        backtex = s0tex = 0;
        TableScene::TearDown();
    }

    // Where the middle of a card's surface lies in window pixels (y upwards), as the normal
    // pass draws it.
    std::array<int, 2> cardCentre(int pile, int slot, std::uint8_t surface) {
        renderPassKind = 0;
        return drawPilesFinding(pile, slot, surface, 0.7f);
    }
};

} // namespace

TEST_F(CardTableScene, TheMirrorShowsCardsOnlyOnTheTable) {
    for (int i = 0; i < 5; ++i) dealCardToBoard();
    // The board's reflected backs and the deck's blank faces, bent up by their poses.
    for (int s = 1; s <= 5; ++s) spi[spiTisch].slots[s].pose.bend2 = 8;
    frame(0);
    const std::vector<std::uint8_t> plain = pixels();
    frame(3);
    const std::vector<std::uint8_t> mirrored = pixels();
    const int w = viewportWidth(), h = viewportHeight();
    int reflected = 0, offTable = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = 4 * (static_cast<std::size_t>(y) * w + x);
            const bool changed = std::abs(plain[i] - mirrored[i]) + std::abs(plain[i + 1] - mirrored[i + 1]) +
                                     std::abs(plain[i + 2] - mirrored[i + 2]) >
                                 12;
            if (!changed) continue;
            ++reflected;
            offTable += stencil(x, y) == 0;
        }
    EXPECT_GT(reflected, 100);
    EXPECT_EQ(offTable, 0);
}

TEST_F(CardTableScene, APickWithTheGateOpenFindsTheCardUnderTheCursor) {
    dealCardToBoard();
    gs.akspi = 1;
    cg.spibild[1].computer = scLocalHuman;
    aStatus = asEingabe;
    gs.entscheidungoffen = 1;
    struct Row {
        int pile, slot;
        std::uint8_t surface;
        int card, tablePile, tableSlot;
    } rows[] = {
        {1, 2, 0, 2, 0, 0},                                               // the human's upper card
        {spiTisch, 1, 0, 0, spiTisch, 1},                                 // the board
        {spiTalon, spi[spiTalon].anz, 1, 0, spiTalon, spi[spiTalon].anz}, // the top of the deck
        {3, 1, 1, 0, 0, 0},                                               // an opponent's card has no name
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "pile " << r.pile << " slot " << r.slot);
        frame(0);
        const auto at = cardCentre(r.pile, r.slot, r.surface);
        ASSERT_GE(at[0], 0);
        EXPECT_EQ(pickCard(at[0], form->fheight - at[1]), r.card);
        EXPECT_EQ(pickedTablePile, r.tablePile);
        EXPECT_EQ(pickedTableSlot, r.tableSlot);
        EXPECT_EQ(pickingActive, 0);
    }
}

TEST_F(CardTableScene, DamagedSlotsTexturesAndParamValuesStillDraw) {
    for (int i = 0; i < 3; ++i) dealCardToBoard();
    envparam.ref_weg = 0; // a damaged param.txt
    spi[spiTalon].slots[7].card.rank = 150;
    spi[spiTalon].slots[8].card.rank = 0;
    spi[2].slots[1].card.suit = 9;
    const TCardEntry board = spi[spiTisch].slots[2].card;
    cardtex[board.suit][board.rank] = 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    frame(4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<std::uint8_t> withCards = pixels();
    form->appoptions.debugflags[dsNoCards] = 1;
    frame(4);
    const std::vector<std::uint8_t> withoutCards = pixels();
    int differing = 0;
    for (std::size_t i = 0; i < withCards.size(); ++i) differing += withCards[i] != withoutCards[i];
    EXPECT_GT(differing, 1000) << "the other cards are drawn";
}
