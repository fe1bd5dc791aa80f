// Card shadow volumes: the silhouette lists, the extruded strip and the deck's side walls.
#include "card_mesh_recorder.h"

#include "scene/card_shadow_volume.h"
#include "scene/card_silhouette.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

const double kLight[3] = {-4, -3, -5};

TCardWork shadowWork(int pile, int slot) {
    TCardWork w = cardWork(pile, slot);
    w.settings.pass = kCardShadowPass;
    return w;
}

// Both lists are globals that emitCardShadowVolume reads afterwards, so they are emptied first, or
// the points of an earlier card would be kept. deckOutline is not emptied here because it gathers
// its points over several calls.
std::size_t collect(const TCardWork& w) {
    silhouetteA.clear();
    silhouetteB.clear();
    collectCardSilhouette(w);
    return static_cast<std::size_t>(silhouetteA.count + silhouetteB.count);
}

} // namespace

TEST(CardShadowVolume, TheLargestCardFillsBothListsExactly) {
    TCardWork w = shadowWork(1, 1);
    w.settings.detail3d = 5;
    w.settings.inGame = false;
    collect(w);
    EXPECT_EQ(silhouetteA.count, 52);
    EXPECT_EQ(silhouetteB.count, 20);
    EXPECT_FALSE(silhouetteA.append(0, 0, 0)) << "a 53rd point is refused";
    EXPECT_EQ(silhouetteA.count, 52);
}

TEST(CardShadowVolume, OneStripOfEveryPointAndItsFarPoint) {
    TCardWork w = shadowWork(3, 1);
    collect(w);
    const int a = silhouetteA.count, b = silhouetteB.count;
    MeshRecorder rec;
    emitCardShadowVolume(w, kLight, rec);
    ASSERT_EQ(rec.primitives.size(), 1u);
    EXPECT_EQ(rec.primitives[0].kind, static_cast<unsigned>(GL_QUAD_STRIP));
    // Each silhouette point gives a near and a far vertex, and one more pair closes the loop.
    // Lists of 52 and 20 points would make 2 x 73 = 146 vertices.
    ASSERT_EQ(rec.vertexCount(), 2u * (a + b + 1));
    const TMeshVertex& p = rec.primitives[0].vertices[0];
    const TMeshVertex& far = rec.primitives[0].vertices[1];
    // Silhouette points are numbered from 1, recorded vertices from 0.
    EXPECT_FLOAT_EQ(p.x, silhouetteA.points[1].x);
    // The far vertex is 11 times the near one plus the light's coordinate: x = 0.5 would go to 5.5
    // - 4 = 1.5, and z = 0 to -5.
    EXPECT_FLOAT_EQ(far.x, static_cast<float>(11 * p.x + kLight[0]));
    EXPECT_FLOAT_EQ(far.z, static_cast<float>(11 * p.z + kLight[2]));
    const TMeshVertex& closing = rec.primitives[0].vertices[2 * (a + b)];
    EXPECT_FLOAT_EQ(closing.x, p.x) << "the loop closes on A's first point";
    // Pair a is the first after A's points and holds B's last point; B's first point comes just
    // before the closing pair. The strip so runs along A and returns along B.
    EXPECT_FLOAT_EQ(rec.primitives[0].vertices[2 * a].y, silhouetteB.points[b].y) << "list B runs backwards";
    EXPECT_FLOAT_EQ(rec.primitives[0].vertices[2 * (a + b - 1)].y, silhouetteB.points[1].y);

    // Exactly one pair goes missing. The closing pair stays, since it repeats A's first point and
    // not one of B's.
    silhouetteB.points[2].x = -10; // a point at x = -10 gives no pair
    MeshRecorder skipped;
    emitCardShadowVolume(w, kLight, skipped);
    EXPECT_EQ(skipped.vertexCount(), 2u * (a + b));
}

TEST(CardShadowVolume, BacksAndTheBottomDeckCardCastNothing) {
    TCardWork back = shadowWork(3, 1);
    back.faceSurface = false;
    EXPECT_EQ(collect(back), 0u);
    MeshRecorder none;
    emitCardShadowVolume(back, kLight, none);
    EXPECT_EQ(none.vertexCount(), 0u);

    TCardWork bottom = shadowWork(11, 1);
    // The bottom card does collect a silhouette; it is the emission that leaves it out.
    EXPECT_GT(collect(bottom), 0u);
    MeshRecorder deck;
    emitCardShadowVolume(bottom, kLight, deck);
    EXPECT_EQ(deck.vertexCount(), 0u);
}

TEST(CardShadowVolume, ReducedEffectsDeckAddsItsSideWalls) {
    // The outline is global and collect leaves it alone, so points left by another test would
    // spoil the counts of 4 and 8.
    deckOutline.clear();
    TCardWork bottom = shadowWork(11, 1);
    bottom.settings.reducedEffects = true;
    collect(bottom);
    EXPECT_EQ(deckOutline.count, 4);
    TCardWork top = shadowWork(11, 52);
    top.settings.reducedEffects = true;
    top.slotZ = 104;
    collect(top);
    ASSERT_EQ(deckOutline.count, 8);
    EXPECT_EQ(deckWallPoints(top), 10);
    const int a = silhouetteA.count, b = silhouetteB.count;
    MeshRecorder rec;
    emitCardShadowVolume(top, kLight, rec);
    ASSERT_EQ(rec.primitives.size(), 3u) << "the card's strip and two walls";
    // deckWallPoints counts pairs: 10 of them make 20 vertices, 10 for each wall.
    EXPECT_EQ(rec.vertexCount(), 2u * (a + b + 1 + 10));
    // Walls reach from the table (depth 0) to the slot's height: points 3 and 4 of the first wall.
    const auto& wall = rec.primitives[1].vertices;
    ASSERT_EQ(wall.size(), 10u);
    EXPECT_EQ(wall[0].z, 0.0f);
    EXPECT_FLOAT_EQ(wall[4].z, 104.0f / 502);
    EXPECT_FLOAT_EQ(wall[4].y, deckOutline.points[2].y * 0.99f);

    TCardWork nextCard = shadowWork(11, 51);
    nextCard.settings.reducedEffects = true;
    collect(nextCard);
    EXPECT_EQ(deckOutline.count, 8) << "the outline never takes more than two cards";
    deckOutline.clear();
    EXPECT_EQ(deckWallPoints(top), 0);
}

TEST(CardShadowVolume, TheHumansTwoCardsHaveLightPointsOfTheirOwn) {
    // The rows {1, 3} and {2, 1} show that pile and slot must both match before a card gets a
    // light point of its own.
    struct Row {
        int pile, slot;
        double y, z;
    } rows[] = {{1, 1, 40, 60}, {1, 2, 40, 30}, {1, 3, 70, 45}, {2, 1, 70, 45}, {2, 2, 70, 45}, {12, 1, 70, 45}};
    for (const Row& r : rows) {
        const TLightPoint p = cardLightPoint(r.pile, r.slot);
        EXPECT_EQ(p.x, 40) << r.pile << "/" << r.slot;
        EXPECT_EQ(p.y, r.y) << r.pile << "/" << r.slot;
        EXPECT_EQ(p.z, r.z) << r.pile << "/" << r.slot;
    }
}
