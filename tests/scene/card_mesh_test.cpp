// The card mesh: its subdivision by pile, detail and pass, the bend, and the vertex colours.
#include "card_mesh_recorder.h"

#include "scene/card_mesh.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

// Each row goes through drawCardMesh into a recorder and must arrive as three primitives: a
// polygon at one end, the quad strip between, and a polygon at the other end. Only the kinds and
// vertex counts are checked here; positions and colours are left to the later tests.
TEST(CardMesh, CornerAndStripCountsByPileDetailAndPass) {
    struct Row {
        const char* what;
        // Pile 1 is the human's hand, 2 to 4 are the other seats, 11 is the deck and 12 the board.
        int pile, slot, detail;
        bool inGame;
        std::uint8_t pass;
        bool flying, reducedMesh, lowEffects, deckBelowTop;
        // These count points for one rounded corner and pairs across the strip, not vertices. An
        // end polygon holds two corners and a pair holds two vertices, so the first row's 5 and 8
        // mean 10 + 16 + 10 = 36 vertices.
        int pointsPerCorner, stripPairs;
    };
    // The rows are filled by position, so a field added to or moved in Row shifts the values of
    // every row. Neighbouring bools or ints that swap places still compile.
    const Row rows[] = {
        {"the human's card, detail 3", 1, 1, 3, true, kCardNormalPass, false, false, false, false, 5, 8},
        {"a seat's card, detail 1", 2, 1, 1, true, kCardNormalPass, false, false, false, false, 2, 3},
        {"a seat's card, detail 5", 3, 2, 5, true, kCardNormalPass, false, false, false, false, 6, 13},
        {"an unknown detail level", 3, 2, 7, true, kCardNormalPass, false, false, false, false, 5, 5},
        {"no game runs", 3, 2, 3, false, kCardNormalPass, false, false, false, false, 5, 7},
        {"a reduced mesh", 3, 2, 5, true, kCardReflectionPass, false, true, false, false, 3, 4},
        {"low effects", 3, 2, 5, true, kCardNormalPass, false, true, true, false, 3, 3},
        {"the human's shadow keeps its strip", 1, 1, 5, true, kCardShadowPass, false, true, true, false, 4, 18},
        {"a resting deck card is one flat quad", 11, 52, 3, true, kCardNormalPass, false, false, false, false, 5, 2},
        {"a deck card under the top", 11, 20, 5, true, kCardNormalPass, false, false, false, true, 5, 2},
        {"a flying deck card", 11, 20, 5, true, kCardNormalPass, true, false, false, true, 7, 14},
        {"a resting board card at high detail", 12, 3, 3, true, kCardNormalPass, false, false, false, false, 4, 5},
        {"the largest: the human at detail 5, no game", 1, 1, 5, false, kCardNormalPass, false, false, false, false, 8,
         20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TCardWork w = cardWork(r.pile, r.slot);
        w.flying = r.flying;
        w.deckBelowTop = r.deckBelowTop;
        w.settings.detail3d = r.detail;
        w.settings.inGame = r.inGame;
        w.settings.pass = r.pass;
        w.settings.reducedMesh = r.reducedMesh;
        w.settings.lowEffects = r.lowEffects;
        MeshRecorder rec;
        drawCardMesh(w, rec);
        // This has to be an ASSERT, because the lines below index primitives 0 to 2 and would read
        // past the end of a shorter list.
        ASSERT_EQ(rec.primitives.size(), 3u);
        EXPECT_EQ(rec.primitives[0].kind, static_cast<unsigned>(GL_POLYGON));
        EXPECT_EQ(rec.primitives[1].kind, static_cast<unsigned>(GL_QUAD_STRIP));
        EXPECT_EQ(rec.primitives[2].kind, static_cast<unsigned>(GL_POLYGON));
        EXPECT_EQ(rec.primitives[0].vertices.size(), 2u * r.pointsPerCorner);
        EXPECT_EQ(rec.primitives[1].vertices.size(), 2u * r.stripPairs);
        EXPECT_EQ(rec.primitives[2].vertices.size(), 2u * r.pointsPerCorner);
    }
}

// The bend of 40 and the taper of 0.5 would lift the vertices of a bent card, so a z of exactly 0
// shows that a resting deck card ignores both.
TEST(CardMesh, RestingDeckCardIsFlatWhateverItsBend) {
    TCardWork w = cardWork(11, 30);
    w.bend = 40;
    w.taper = 0.5f;
    MeshRecorder rec;
    drawCardMesh(w, rec);
    // Four vertices are the two pairs of a single quad, the smallest strip; the reads of vertices
    // 0 and 1 below rely on them.
    ASSERT_EQ(rec.primitives[1].vertices.size(), 4u);
    for (const RecordedPrimitive& p : rec.primitives)
        for (const TMeshVertex& v : p.vertices) {
            EXPECT_EQ(v.z, 0.0f);
            EXPECT_GE(v.x, 0.0f);
            // Mesh coordinates are the card's size divided by 497, so x ends at about 176.006 /
            // 497 = 0.354. The small margin allows for float rounding.
            EXPECT_LE(v.x, w.W / 497 + 1e-6f);
        }
    // The strip's pairs are the two long edges at the ends of the straight part.
    const float r = w.corner / 100;
    // The corner is given in hundredths of the card's height. The strip starts where the lower
    // corners end, so its first pair lies at that share of H and not at y = 0.
    EXPECT_FLOAT_EQ(rec.primitives[1].vertices[0].y, r * w.H / 497);
    // Within a pair the vertex at X = 0 comes first and the one at the full width second, both at
    // the same height.
    EXPECT_FLOAT_EQ(rec.primitives[1].vertices[1].x, w.W / 497);
}

TEST(CardMesh, ZeroBendIsFlatAtEverySubdivision) {
    for (int detail = 1; detail <= 5; ++detail)
        for (int pile : {1, 2, 12}) {
            // Piles 1, 2 and 12 subdivide differently, so the loop covers several strip lengths at
            // every detail level. The comparison with 0 is exact, with no rounding allowed.
            TCardWork w = cardWork(pile, 1);
            w.bend = 0;
            w.settings.detail3d = detail;
            MeshRecorder rec;
            drawCardMesh(w, rec);
            for (const RecordedPrimitive& p : rec.primitives)
                for (const TMeshVertex& v : p.vertices) EXPECT_EQ(v.z, 0.0f) << "pile " << pile << " detail " << detail;
        }
}

TEST(CardMesh, BentCardRisesTowardsBothEnds) {
    TCardWork w = cardWork(2, 1);
    w.bend = 10;
    MeshRecorder rec;
    drawCardMesh(w, rec);
    const auto& strip = rec.primitives[1].vertices;
    // The size also fixes what index 4 means: vertices 4 and 5 form the third of five pairs, which
    // lies half-way along the card.
    ASSERT_EQ(strip.size(), 10u);
    EXPECT_GT(strip.front().z, 0.0f);
    EXPECT_GT(strip.back().z, 0.0f);
    EXPECT_NEAR(strip[4].z, 0.0f, 1e-6f) << "the middle one of 5 pairs lies at Y = 0.5";
}

TEST(CardMesh, BendOffsets) {
    const float b = 12;
    struct Row {
        const char* what;
        // Kind 1 is the shift across the width, 2 the shift along the height and 3 the depth.
        int kind;
        // Y runs along the height and X across the width, both from 0 to 1. Y stands first, as in
        // the call to cardBendOffset.
        float Y, X;
        bool surface, across;
        // The taper is the share of the bend lost at the far edge. With b = 12 and a taper of 0.5,
        // the depth at X = 1 falls from 0.12 to 0.06. On the back X = 1 is the edge that keeps its
        // full bend, so it stays at -0.12.
        float taper, expected;
    };
    const Row rows[] = {
        {"depth at the bottom edge", 3, 0, 0, false, false, 0, b / 100},
        {"depth at the middle", 3, 0.5f, 0, false, false, 0, 0},
        {"pull along the height at the top", 2, 1, 0, false, false, 0, -b * b / 6400},
        {"no pull across", 1, 1, 0, false, false, 0, 0},
        {"the back bends the other way", 3, 0, 0, true, false, 0, -b / 100},
        {"the taper fades the bend at X = 1", 3, 0, 1, false, false, 0.5f, b / 200},
        {"the back's taper runs from the other edge", 3, 0, 1, true, false, 0.5f, -b / 100},
        {"across the width: pull in x at the right edge", 1, 0, 1, false, true, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TCardWork w = cardWork(2, 1);
        w.surface = r.surface;
        w.bendAcross = r.across;
        w.taper = r.taper;
        float expected = r.expected;
        // The 0 in the table only holds the place for this row, because its result depends on the
        // card's proportions. The bend is scaled by W / H first: 12 x 176.006 / 267.264 is about
        // 7.90, which gives a pull of about -0.00976.
        if (r.across && r.kind == 1) {
            const float b2 = b * w.W / w.H;
            expected = -b2 * b2 / 6400;
        }
        EXPECT_NEAR(cardBendOffset(w, r.kind, b, r.Y, r.X), expected, 1e-6f);
    }
    TCardWork folded = cardWork(2, 1);
    // Q is the share of the fold-away already done. At 1 it cancels the whole bend, which would
    // otherwise give a depth of 0.12 at this edge.
    folded.Q = 1;
    EXPECT_EQ(cardBendOffset(folded, 3, b, 0, 0), 0.0f) << "a folded card lies flat";
}

TEST(CardMesh, HumansCardsShadeBySlotWithTheGreyFactorOnBoth) {
    // gray 60: the factor 60/120 + 1.08 = 1.58 applies to both of the human's cards.
    struct Row {
        int slot;
        float expected;
    };
    // The sum is 0.675 + 0.09 - 0.2 = 0.565, before the slot's own offset and the grey factor.
    const float raw = 0.675f + 0.09f - 0.5f * 0.8f * 0.5f; // (0.8 - 0.55) x 2.7, plus 0.09 - a s / 2
    // The slot's offset comes off before the grey factor multiplies, so the gap of 0.07 between
    // the slots grows to about 0.11. Slot 1 gives 0.4871 and slot 2 gives 0.5977.
    const Row rows[] = {{1, 1.58f * (raw - 0.32f) + 0.1f}, {2, 1.58f * (raw - 0.25f) + 0.1f}};
    for (const Row& r : rows) {
        TCardWork w = cardWork(1, r.slot);
        w.settings.gray = 60;
        float rgba[4];
        cardShade(w, 8, 0, 0.5f, 0.8f, rgba);
        // This equals 0.9 x expected + 0.1, so the red channel should be about 0.538 for slot 1
        // and 0.638 for slot 2.
        const float b = r.expected * 0.8f + (r.expected + 1) * 0.1f; // an opaque card
        EXPECT_NEAR(rgba[0], b, 1e-5f) << "slot " << r.slot;
        EXPECT_EQ(rgba[3], 1.0f);
    }
}

TEST(CardMesh, FadingCardsAndMirrorAlphas) {
    TCardWork w = cardWork(3, 1);
    w.A = 0.5f;
    float rgba[4];
    cardShade(w, 4, 0, 0.5f, 0.5f, rgba);
    EXPECT_FLOAT_EQ(rgba[3], rgba[0]) << "premultiplied fade";
    w.settings.cardFadeMode = 3;
    // The call overwrites the same four floats, so each expectation has to follow its own call
    // directly. In fade mode 3 the alpha is A itself and no longer equals the red channel.
    cardShade(w, 4, 0, 0.5f, 0.5f, rgba);
    EXPECT_FLOAT_EQ(rgba[3], 0.5f);

    TCardWork board = cardWork(12, 2);
    board.settings.reflection = 99;
    // The two ends get different alphas so that a mix-up shows: end 1 must use E1, giving 0.6 x
    // 0.5 = 0.3, where E2 would give 0.18.
    board.E1 = 0.5f, board.E2 = 0.3f;
    cardMirrorColour(board, 1, rgba);
    EXPECT_FLOAT_EQ(rgba[0], 0.84f);
    EXPECT_FLOAT_EQ(rgba[3], 0.6f * 0.5f);
    board.settings.highDetail = false;
    board.E1 = -2;
    cardMirrorColour(board, 1, rgba);
    EXPECT_FLOAT_EQ(rgba[0], 0.94f);
    EXPECT_EQ(rgba[3], 0.0f) << "a negative alpha becomes 0";
}

TEST(CardMesh, PassesGiveTextureCoordinatesAndColours) {
    TCardWork w = cardWork(12, 1);
    w.settings.pass = kCardReflectionPass;
    w.settings.reflection = 50;
    MeshRecorder mirror;
    drawCardMesh(w, mirror);
    const TMeshVertex& first = mirror.primitives[1].vertices[0]; // X = 0
    EXPECT_FLOAT_EQ(first.u, 1.0f) << "the mirror flips the picture";
    EXPECT_LT(first.a, 1.0f);

    // The pass has to return to normal before the flip is tested. In the reflection pass u is
    // already 1 at X = 0, so the check on u would prove nothing about textureFlip.
    w.settings.pass = kCardNormalPass;
    w.textureFlip = true;
    MeshRecorder flipped;
    drawCardMesh(w, flipped);
    EXPECT_FLOAT_EQ(flipped.primitives[1].vertices[0].u, 1.0f);
    // The first strip vertex lies at the corner's share of the height, not at 0, so the flipped v
    // is 1 minus that share. The flip therefore turns the picture in both directions.
    EXPECT_FLOAT_EQ(flipped.primitives[1].vertices[0].v, 1 - w.corner / 100);
}
