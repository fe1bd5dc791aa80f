// What drawCard works out before it draws: size, fold-away and fade, label lift, light,
// reflection alphas, the texture flip and the pose of a card in flight.
#include "card_table_fixture.h"
#include "scene/card_drawing.h"

#include <cmath>

namespace {

class CardPlacement : public CardTableTest {
protected:
    TCardDraw cardAt(int pile, int slot, std::uint8_t surface = 0) {
        const TCardPose& pose = spi[pile].slots[slot].pose;
        TCardDraw d;
        d.texture = 5;
        d.surface = surface;
        d.x = pose.x, d.y = pose.y, d.z = pose.z;
        d.bend = pose.bend2, d.taper = pose.bend1;
        d.angleX = pose.a1, d.angleY = pose.a2, d.angleZ = pose.a3;
        d.pile = pile;
        d.slot = slot;
        return d;
    }
    // An element of the seat panel with a fade value; `plate` makes it the seat's name plate,
    // else its turn marker.
    void hudElement(int seat, bool plate, float fade, bool visible = true) {
        if (ipanel.dialog == 0) ipanel.dialog = form->CreateCustomDialog(0, 0, 800, 600, 0, "#ipanel", 0, 0, "", 1);
        form->SetCreateIn(ipanel.dialog);
        const int e = form->CreateObject(0, 20, 20, "_");
        TTLMElement& el = form->ElementRecord(ipanel.dialog, e);
        el.visible = visible;
        el.fade.alpha = fade;
        el.fade.current = visible;
        if (plate)
            ipanel.labels[seat] = e;
        else
            ipanel.turnMarkers[seat] = e;
    }
    void fly(int pile, int slot, int toPile, float progress) {
        TCardFlight& f = spi[pile].slots[slot].flight;
        f.flying = 1;
        f.state = 3;
        f.toPile = toPile;
        f.toSlot = 1;
        f.fromPile = pile;
        f.fromSlot = slot;
        f.progress = progress;
    }
};

} // namespace

TEST_F(CardPlacement, CardSizeByPileAndFlight) {
    dealToBoard();
    const float w = 178 * 0.96f * 1.03f, h = 290 * 0.96f * 0.96f;
    struct Row {
        const char* what;
        int pile, slot;
        float progress; // < 0: resting
        int toPile;
        float w, h;
    } rows[] = {
        {"a hand card", 2, 1, -1, 0, w, h},
        {"a board card", 12, 1, -1, 0, w * 1.05f, h * 1.14f},
        {"a resting deck card", 11, 3, -1, 0, w, h},
        {"a deck card leaving for the board", 11, 3, 0, spiTisch, w, h},
        {"half-way to the board", 11, 3, 0.5f, spiTisch, w * 1.025f, h * 1.07f},
        {"arriving at the board", 11, 3, 1, spiTisch, w * 1.05f, h * 1.14f},
        {"a deck card flying to a hand keeps its size", 11, 3, 0.5f, -2, w, h},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        spi[r.pile].slots[r.slot].flight = TCardFlight{};
        if (r.progress >= 0) fly(r.pile, r.slot, r.toPile, r.progress);
        const TCardWork w2 = placeCard(cardAt(r.pile, r.slot)).work;
        EXPECT_FLOAT_EQ(w2.W, r.w);
        EXPECT_FLOAT_EQ(w2.H, r.h);
    }
}

TEST_F(CardPlacement, AFoldedSeatsCardsSlideAwayAndFadeWithItsPlate) {
    gs.seats[3].status = ssFolded;
    hudElement(3, true, 0.25f);
    TCardDraw card = cardAt(3, 1);
    card.folded = 1;
    renderPassKind = 0;
    TCardPlacement p = placeCard(card);
    EXPECT_FLOAT_EQ(p.work.Q, 0.75f);
    EXPECT_FLOAT_EQ(p.y, card.y + 450 * 0.75f);
    EXPECT_FLOAT_EQ(p.work.A, 0.25f);
    EXPECT_TRUE(p.visible);
    renderPassKind = 3;
    EXPECT_FALSE(placeCard(card).visible); // the mirror and the shadows let it go at A <= 0.5
    renderPassKind = 2;
    EXPECT_FALSE(placeCard(card).visible);
    form->ElementRecord(ipanel.dialog, ipanel.labels[3]).fade.alpha = 0.8f;
    EXPECT_TRUE(placeCard(card).visible);

    // The human's cards slide down and to the right, and sink.
    gs.seats[1].status = ssFolded;
    hudElement(1, true, 0);
    TCardDraw own = cardAt(1, 2);
    own.folded = 1;
    renderPassKind = 0;
    p = placeCard(own);
    EXPECT_FLOAT_EQ(p.y, own.y - 450);
    EXPECT_FLOAT_EQ(p.x, 150);
    EXPECT_FLOAT_EQ(p.z, 0.1f * own.z - 56);
    EXPECT_FALSE(p.visible); // faded out: not even the normal pass draws it

    // A plate that has faded out and is hidden leaves its cards no alpha.
    hudElement(4, true, 0.6f, false);
    TCardDraw hidden = cardAt(4, 1);
    hidden.folded = 1;
    EXPECT_EQ(placeCard(hidden).work.A, 0);
}

TEST_F(CardPlacement, ATurnMarkerLiftsTheOpponentsCards) {
    hudElement(2, false, 1);
    for (int slot : {1, 2}) {
        const TCardDraw card = cardAt(2, slot);
        const TCardPlacement p = placeCard(card);
        EXPECT_FLOAT_EQ(p.work.bend, card.bend - 6);
        EXPECT_FLOAT_EQ(p.angleX, card.angleX + 20);
        EXPECT_FLOAT_EQ(p.work.taper, 0.45f);
        EXPECT_FLOAT_EQ(p.z, card.z + (slot == 2 ? 88 : 84));
    }
    // Not the human's cards.
    hudElement(1, false, 1);
    const TCardDraw own = cardAt(1, 1);
    EXPECT_FLOAT_EQ(placeCard(own).z, own.z);
}

TEST_F(CardPlacement, LightCrossesOverAlongAFlight) {
    EXPECT_FLOAT_EQ(placeCard(cardAt(2, 1)).work.L, 1);
    EXPECT_FLOAT_EQ(placeCard(cardAt(11, 1)).work.L, 0);
    fly(11, 40, -3, 0.3f);
    EXPECT_FLOAT_EQ(placeCard(cardAt(11, 40)).work.L, 0.3f);
    fly(3, 1, 11, 0.3f);
    EXPECT_FLOAT_EQ(placeCard(cardAt(3, 1)).work.L, 0.7f);
    fly(3, 2, -3, 0.3f); // to its own copy: no change
    EXPECT_FLOAT_EQ(placeCard(cardAt(3, 2)).work.L, 1);
}

TEST_F(CardPlacement, TextureFlipOfTheDeckAndCardsFlyingToIt) {
    EXPECT_TRUE(placeCard(cardAt(11, 3)).work.textureFlip);
    EXPECT_FALSE(placeCard(cardAt(2, 1)).work.textureFlip);
    fly(2, 1, 11, 0.5f);
    EXPECT_TRUE(placeCard(cardAt(2, 1)).work.textureFlip);
    fly(11, 3, -4, 0.5f);
    EXPECT_FALSE(placeCard(cardAt(11, 3)).work.textureFlip);
    fly(11, 4, -7, 0.5f);
    EXPECT_TRUE(placeCard(cardAt(11, 4)).work.textureFlip);
}

TEST_F(CardPlacement, ReflectionAlphasFallWithHeight) {
    renderPassKind = 3;
    TCardDraw card = cardAt(12, 1);
    card.y = 0;
    card.z = 36; // D = 36: 1 - 36 / 30 / 2.4 = 0.5
    TCardWork w = placeCard(card).work;
    EXPECT_FLOAT_EQ(w.E1, 0.5f);
    EXPECT_FLOAT_EQ(w.E2, 0.5f);
    card.z = 72; // 1 - 1 = 0 is recomputed over 3.6: 1 - 72 / 30 / 3.6 = 0.333, at most 0.2
    w = placeCard(card).work;
    EXPECT_FLOAT_EQ(w.E1, 0.2f);
    card.z = 300;
    EXPECT_FLOAT_EQ(placeCard(card).work.E1, 0.1f);
    // A resting hand card fades one end out entirely (f = 1), down to the floor of 0.1.
    TCardDraw hand = cardAt(2, 1);
    hand.y = hand.z = 0;
    w = placeCard(hand).work;
    EXPECT_FLOAT_EQ(w.E1, 0.1f);
    EXPECT_FLOAT_EQ(w.E2, 1);
    // A ref_weg of 0 from a damaged param.txt counts as 1.
    envparam.ref_weg = 0;
    card.z = 1.2f;
    w = placeCard(card).work;
    EXPECT_TRUE(std::isfinite(w.E1) && std::isfinite(w.E2));
    EXPECT_FLOAT_EQ(w.E2, 0.5f);
}

TEST_F(CardPlacement, ACardInTheAirTakesTheFlightsPose) {
    fly(11, 10, -2, 0.4f);
    TCardFlight& f = spi[11].slots[10].flight;
    f.x = 11, f.y = 22, f.z = 33;
    f.a1 = 44, f.a2 = 55, f.a3 = 66;
    f.bend = 1, f.bendValue1 = 7, f.bendValue2 = 0.3f;
    f.spin = 9;
    TCardPlacement p = placeCard(cardAt(11, 10));
    EXPECT_TRUE(p.inAir);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.z, 33);
    EXPECT_EQ(p.angleZ, 66);
    EXPECT_EQ(p.heightExtension, 9);
    EXPECT_TRUE(p.work.bendAcross);
    EXPECT_EQ(p.work.bend, 7);
    EXPECT_FLOAT_EQ(p.work.taper, 0.3f);
    // Before it takes off (flight state 1) it keeps its pose plus the flight's offsets.
    f.state = 1;
    const TCardDraw card = cardAt(11, 10);
    p = placeCard(card);
    EXPECT_FALSE(p.inAir);
    EXPECT_FLOAT_EQ(p.x, card.x + 11);
    EXPECT_FLOAT_EQ(p.work.bend, card.bend + 7);
}
