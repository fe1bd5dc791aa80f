// The pile drawing's choice of surfaces and textures for every kind of card and pass.
#include "scene/card_mesh.h"
#include "scene/card_surfaces.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Three different non-zero ids, so that a swapped texture shows up and 0 can stand for no texture.
constexpr int kPicture = 301, kBack = 77, kBlank = 55;

// The starting point that each row then changes. Fields not set here keep the defaults of
// TSurfaceQuery, and the rows count on that: only the low detail row touches highDetail. The
// default sweep is 1, so a reflection row that wants the other sweep has to set it.
TSurfaceQuery card(int pile, int slot, std::uint8_t pass = kCardNormalPass, int sweep = 1) {
    TSurfaceQuery q;
    q.pile = pile;
    q.slot = slot;
    q.anz = 52;
    q.rank = 8;
    q.pass = pass;
    q.sweep = sweep;
    q.cardTexture = kPicture;
    q.backTexture = kBack;
    q.blankTexture = kBlank;
    return q;
}

// The back's texture has no place here. The one case that depends on it, the open view, is checked
// apart from the table.
struct Expect {
    bool face, back;
    int faceTexture;
};

// The face texture is compared as soon as either surface is drawn, even if that is only the back.
// A resting board card in the reflection's sweep 0 must therefore carry the blank there and not
// its picture. With both surfaces off, the 0 in the row is a filler and is not compared.
void check(const char* what, const TSurfaceChoice& c, Expect e) {
    SCOPED_TRACE(what);
    EXPECT_EQ(c.face, e.face);
    EXPECT_EQ(c.back, e.back);
    if (e.face || e.back) {
        EXPECT_EQ(c.faceTexture, e.faceTexture);
    }
}

} // namespace

TEST(CardSurfaces, TablePiles) {
    struct Row {
        const char* what;
        std::function<void(TSurfaceQuery&)> set;
        Expect e;
    };
    // Each row changes a resting deck card, pile 11 slot 20, in the normal pass. A 0 texture in a
    // row that draws a surface is a real expectation, as for the flying deck card in slot 1.
    const Row rows[] = {
        {"pile 14 never, not even flying", [](TSurfaceQuery& q) { q.pile = 14, q.flying = true; }, {false, false, 0}},
        {"an empty slot (rank 0)", [](TSurfaceQuery& q) { q.rank = 0; }, {false, false, 0}},
        {"an empty slot (rank 100)", [](TSurfaceQuery& q) { q.rank = 100; }, {false, false, 0}},
        {"the deck shows its back", [](TSurfaceQuery&) {}, {false, true, kPicture}},
        {"pile 15 shows its back", [](TSurfaceQuery& q) { q.pile = 15; }, {false, true, kPicture}},
        {"the board shows faces", [](TSurfaceQuery& q) { q.pile = 12, q.slot = 2; }, {true, false, kPicture}},
        {"pile 13 shows faces", [](TSurfaceQuery& q) { q.pile = 13; }, {true, false, kPicture}},
        {"pile 16 shows faces", [](TSurfaceQuery& q) { q.pile = 16; }, {true, false, kPicture}},
        {"a flying card shows both",
         [](TSurfaceQuery& q) { q.flying = true, q.toPile = 12, q.fromPile = 11; },
         {true, true, kPicture}},
        {"a card flying to a hand's copy hides its picture",
         [](TSurfaceQuery& q) { q.flying = true, q.toPile = -3, q.fromPile = 11; },
         {true, true, kBlank}},
        {"a board card flying to a hand's copy keeps it",
         [](TSurfaceQuery& q) { q.pile = 12, q.flying = true, q.toPile = -3, q.fromPile = 12; },
         {true, true, kPicture}},
        {"a card flying back to its own pile hides it",
         [](TSurfaceQuery& q) { q.flying = true, q.toPile = 11, q.fromPile = 11; },
         {true, true, kBlank}},
        {"the shadow pass draws faces only",
         [](TSurfaceQuery& q) { q.pass = kCardShadowPass; },
         {true, false, kPicture}},
        {"a resting deck card reflects the blank face",
         [](TSurfaceQuery& q) { q.pass = kCardReflectionPass; },
         {true, false, kBlank}},
        {"the reflection's sweep 0 draws backs only",
         [](TSurfaceQuery& q) { q.pass = kCardReflectionPass, q.sweep = 0; },
         {false, false, 0}},
        {"a resting board card reflects its back in sweep 0, never its picture",
         [](TSurfaceQuery& q) { q.pile = 12, q.slot = 1, q.pass = kCardReflectionPass, q.sweep = 0; },
         {false, true, kBlank}},
        {"a flying deck card's face reflects blank while input is awaited",
         [](TSurfaceQuery& q) {
             // The flags are those of a card on its way from the deck to the board. Awaited input
             // changes only the texture: the face is still reflected, but blank.
             q.pass = kCardReflectionPass, q.flying = true, q.toPile = 12, q.fromPile = 11, q.awaitingInput = true;
         },
         {true, false, kBlank}},
        {"a flying deck card in slot 1 reflects with no texture",
         [](TSurfaceQuery& q) { q.pass = kCardReflectionPass, q.slot = 1, q.flying = true, q.toPile = 12; },
         {true, false, 0}},
        {"at high detail piles 13, 15 and 16 are not reflected",
         [](TSurfaceQuery& q) { q.pile = 15, q.pass = kCardReflectionPass; },
         {false, false, 0}},
        {"at low detail only the deck and flying cards are reflected",
         [](TSurfaceQuery& q) { q.pile = 12, q.pass = kCardReflectionPass, q.sweep = 0, q.highDetail = false; },
         {false, false, 0}},
        {"after continue in a network game the deck stays",
         [](TSurfaceQuery& q) { q.netContinue = true; },
         {false, true, kPicture}},
        {"after continue in a network game the board goes",
         [](TSurfaceQuery& q) { q.pile = 12, q.netContinue = true; },
         {false, false, 0}},
        {"the open view shows the deck's pictures on both surfaces",
         [](TSurfaceQuery& q) { q.openView = true; },
         {true, true, kPicture}},
    };
    for (const Row& r : rows) {
        // A fresh query for each row keeps one row's changes out of the next.
        TSurfaceQuery q = card(11, 20);
        r.set(q);
        check(r.what, chooseTableCardSurfaces(q), r.e);
    }
    // The back surface must take the card's picture in place of kBack, which the table above
    // cannot express.
    TSurfaceQuery open = card(11, 20);
    open.openView = true;
    EXPECT_EQ(chooseTableCardSurfaces(open).backTexture, kPicture);
}

TEST(CardSurfaces, SeatCards) {
    struct Row {
        const char* what;
        std::function<void(TSurfaceQuery&)> set;
        Expect e;
    };
    // Each row changes slot 1 of pile 3 in the normal pass. flightState decides whether a flying
    // card counts as moving: with 1 it is still drawn as a resting card, with 2 it shows both
    // surfaces. The row for pile 1 combines netContinue with the reflection's sweep 0, either of
    // which takes surfaces away from another seat, and still expects both. Only the empty slot
    // overrides that.
    const Row rows[] = {
        {"a resting seat card shows its back", [](TSurfaceQuery&) {}, {false, true, kPicture}},
        {"a flying one shows both",
         [](TSurfaceQuery& q) { q.flying = true, q.flightState = 2; },
         {true, true, kPicture}},
        {"one whose flight has not started rests",
         [](TSurfaceQuery& q) { q.flying = true, q.flightState = 1; },
         {false, true, kPicture}},
        {"a sliding hand shows both", [](TSurfaceQuery& q) { q.sliding = true; }, {true, true, kPicture}},
        {"a hand shown face up shows faces", [](TSurfaceQuery& q) { q.showFace = true; }, {true, false, kPicture}},
        {"the shadow pass draws faces", [](TSurfaceQuery& q) { q.pass = kCardShadowPass; }, {true, false, kPicture}},
        {"the reflection's sweep 0 draws the back",
         [](TSurfaceQuery& q) { q.pass = kCardReflectionPass, q.sweep = 0; },
         {false, true, kPicture}},
        {"the reflection's sweep 1 shows no resting picture",
         [](TSurfaceQuery& q) { q.pass = kCardReflectionPass, q.sweep = 1; },
         {false, false, 0}},
        {"after continue in a network game a seat goes",
         [](TSurfaceQuery& q) { q.netContinue = true; },
         {false, false, 0}},
        {"the human's cards always show both",
         [](TSurfaceQuery& q) { q.pile = 1, q.netContinue = true, q.pass = kCardReflectionPass, q.sweep = 0; },
         {true, true, kPicture}},
        {"an empty slot of the human", [](TSurfaceQuery& q) { q.pile = 1, q.rank = 0; }, {false, false, 0}},
    };
    for (const Row& r : rows) {
        TSurfaceQuery q = card(3, 1);
        // Set before the row's own changes, so that a row could still override it. A hand holds
        // two cards where the helper assumes a deck of 52.
        q.anz = 2;
        r.set(q);
        check(r.what, chooseSeatCardSurfaces(q), r.e);
    }
}

TEST(CardSurfaces, ReducedEffectsThinTheDeck) {
    struct Row {
        std::uint8_t pass;
        // The counts follow from the slots: 1 + 26 even ones + slot 51 = 28 in the normal pass,
        // and 1 + 13 multiples of four = 14 in the reflection.
        int drawn;
    };
    // Normal pass: slot 1, the even slots and slot 51; reflection: slots 1, 4, 8 ... 52.
    const Row rows[] = {{kCardNormalPass, 28}, {kCardReflectionPass, 14}};
    for (const Row& r : rows) {
        int drawn = 0;
        // The reflection is drawn in two sweeps and the normal pass in one. Both sweeps add to the
        // same sum, so a slot drawn in each of them would count twice and miss the 14.
        for (int sweep = r.pass == kCardReflectionPass ? 0 : 1; sweep <= 1; ++sweep)
            for (int slot = 1; slot <= 52; ++slot) {
                TSurfaceQuery q = card(11, slot, r.pass, sweep);
                q.reducedEffects = true;
                const TSurfaceChoice c = chooseTableCardSurfaces(q);
                drawn += c.face || c.back;
            }
        EXPECT_EQ(drawn, r.drawn) << "pass " << int(r.pass);
    }
    // A highlighted card, a flying one, or one under a flying card is never thinned out.
    for (auto set : {+[](TSurfaceQuery& q) { q.highlight = 1; }, +[](TSurfaceQuery& q) { q.nextFlying = true; }}) {
        // Slot 3 is odd and neither 1 nor 51, so the thinning would drop it. Its back can only
        // appear because of the flag that the row sets.
        TSurfaceQuery q = card(11, 3);
        q.reducedEffects = true;
        set(q);
        EXPECT_TRUE(chooseTableCardSurfaces(q).back);
    }
    // The same query is asked twice with nothing but the pile changed, so the different answers
    // come from the pile alone. Slot 3 with topCardFree off is a card whose shadow is left out
    // elsewhere.
    TSurfaceQuery hidden = card(12, 3, kCardShadowPass);
    hidden.reducedEffects = true;
    hidden.topCardFree = false;
    EXPECT_TRUE(chooseTableCardSurfaces(hidden).face) << "the board casts all its shadows";
    hidden.pile = 13;
    EXPECT_FALSE(chooseTableCardSurfaces(hidden).face);
}
