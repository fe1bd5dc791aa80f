/*
 * Pins down the byte layout of the saved game object and the copying between card piles and their
 * saved images. The layout test writes fields through cg and gs, then reads the raw bytes of cg
 * back at fixed offsets, so a field that moves or changes size shows up as a wrong value. The copy
 * test sends piles through one reused image, so entries left from an earlier copy stay visible.
 */
#include "engine/game_object.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// The little-endian value of `width` bytes at `offset` of the saved image (header, then gs).
std::int64_t imageValue(std::size_t offset, int width) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&cg);
    std::uint64_t v = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one.
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | bytes[offset + i];
    // Fills the upper bits when the top bit of the field is set: the two bytes of -3 read as
    // 0xFFFD, and setting the bits from 16 up gives -3 again. Eight bytes need no filling, and a
    // shift by 64 would be undefined.
    if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~std::uint64_t{0} << (8 * width); // sign
    return static_cast<std::int64_t>(v);
}

constexpr std::size_t G = kSavedHeaderSize; // gs offsets start here in the saved image

} // namespace

using GameObjectTest = EngineTest;

TEST_F(GameObjectTest, FreshObjectIsPokerWithNothingPending) {
    EXPECT_EQ(cg.spielart, 7);
    EXPECT_EQ(gs.spielartmenue, 7);
    EXPECT_EQ(gs.wartet, 0);
    for (const TPileImage& image : cg.spibild) EXPECT_EQ(image.computer, scLocalHuman);
    for (std::uint8_t state : gs.blasen.state) EXPECT_EQ(state, 0);
    // gs must be the very object inside cg; otherwise writes through gs would not appear in the
    // image read from cg.
    EXPECT_EQ(&gs, &cg.gs);
    EXPECT_EQ(kSavedHeaderSize, 17784u);
    // The total leaves 154824 bytes for gs, after the 17784 of the header and before the 160 of
    // the chip counts.
    EXPECT_EQ(kSavedHeaderSize + kSavedStateSize + 160, 172768u); // with the chip counts: the .pok record
}

// Known values in a sample of fields land at the byte offsets of the saved-game layout.
TEST_F(GameObjectTest, FieldsLieAtTheSavedImageOffsets) {
    struct Case {
        std::size_t offset;
        int width;
        std::int64_t value;
        std::function<void()> write;
    };
    // Offsets are built as base + stride * position + field. Arrays used from index 1 have the
    // position one lower, so seats[3] lies at 520 * 2, while spibild[3] lies at 676 * 3. The float
    // is compared by its bit pattern. For the texts the byte checked is their length, which comes
    // before the characters: "Hallo" gives 5.
    const Case table[] = {
        {17768, 4, 6, [] { cg.spieleranz = 6; }},
        {17764, 1, 2, [] { cg.astatuskopie = 2; }},
        {4 + 676 * 3 + 672, 1, 1, [] { cg.spibild[3].computer = scComputer; }},
        {4 + 676 * 11 + 664, 4, 52, [] { cg.spibild[11].anz = 52; }},
        {4 + 676 * 12 + 4 * 4 + 2, 2, -3, [] { cg.spibild[12].cards[5].tag = -3; }},
        {G + 0, 4, 0x3F75C28F, [] { gs.kartenmass = 0.96f; }},
        {G + 8, 4, 17, [] { gs.spielnr = 17; }},
        {G + 12 + 201 * 4 * 3 + 4 * 7, 4, -250, [] { gs.handergebnis[3][7] = -250; }},
        {G + 7252 + 201 * 2, 1, 5, [] { gs.spieltexte[2] = "Hallo"; }},
        {G + 47656 + 4 * 8, 4, 150, [] { gs.konto[8] = 150; }},
        {G + 47728, 1, 4, [] { gs.phase = 4; }},
        {G + 47780, 4, 3, [] { gs.akspi = 3; }},
        {G + 47805 + 33 * 7, 1, 4, [] { gs.tutmarker[8] = "Dort"; }},
        {G + 48080, 1, 2, [] { gs.wartet = 2; }},
        {G + 48098, 2, 250, [] { gs.res_i = 250; }},
        {G + 48100, 2, 101, [] { gs.res_ii = paAllIn; }},
        {G + 48116 + 20 * 4 + 12, 2, 77, [] { gs.blasen.bubble[4].element = 77; }},
        {G + 48388 + 664, 2, 3, [] { gs.selhand.anz = 3; }},
        {G + 49263 + 81 * 2, 1, 6, [] { gs.knopftext[3] = "!Cash:"; }},
        {G + 49912 + 2 * 3, 2, 101, [] { gs.knopfcode[4] = paAllIn; }},
        {G + 52340 + 4, 1, 1, [] { gs.weiblich[5] = 1; }},
        {G + 52368 + 48888, 4, 19, [] { gs.simbild.lasttable = 19; }},
        {G + 52368 + 2856 + 2192 * 2 + 272 * 3 + 268, 1, 1, [] { gs.simbild.tables[2].seat[4].occupied = 1; }},
        {G + 113392, 4, 2, [] { gs.dealerwahl = 2; }},
        {G + 113409, 1, 1, [] { gs.splitlimit = 1; }},
        {G + 113448, 4, 5, [] { gs.d = 5; }},
        {G + 113452 + 520 * 2 + 4, 4, 40, [] { gs.seats[3].impot = 40; }},
        {G + 113452 + 520 * 7 + 516, 4, 12, [] { gs.seats[8].raushand = 12; }},
        {G + 117636, 4, 999, [] { gs.pot = 999; }},
        {G + 117676, 4, 180, [] { gs.aggression = 180; }},
        {G + 117680 + 4 * 30, 4, 100, [] { gs.aggressionHistory[30] = 100; }},
        {G + 136640, 4, 4, [] { gs.letzterakspi = 4; }},
        {G + 136752 + 164 * 2, 4, 3, [] { gs.stufe[2].level = 3; }},
        {G + 154816, 4, 52, [] { gs.letzterzug.fromSlot = 52; }},
        {G + 154820, 2, 1, [] { gs.austeilmodus = 1; }},
    };
    for (const Case& c : table) {
        // Each value is read straight after its own write; earlier writes stay in place, as the
        // fixture resets nothing between rows.
        c.write();
        EXPECT_EQ(imageValue(c.offset, c.width), c.value) << "offset " << c.offset;
    }
}

TEST_F(GameObjectTest, ImagesCarryCardsCountAndNumberButNeverTheComputerByte) {
    TSpieler& pile = spi[3];
    pile.nr = 3;
    pile.anz = 2;
    pile.slots[1].card = {rkAce, suHearts, 4};
    pile.slots[2].card = {rkTwo, suClubs, -1};
    TPileImage& image = cg.spibild[3];
    // Neither copy direction may touch this byte, so it gets a value that can be recognised at the
    // end.
    image.computer = scRemoteHuman;
    // Lies past the pile's two cards, to show that the copy writes only the entries up to anz.
    image.cards[3] = {rkKing, suSpades, 9};

    pileToImage(image, pile);
    EXPECT_EQ(image.anz, 2);
    EXPECT_EQ(image.nr, 3);
    EXPECT_EQ(image.cards[2], (TCardEntry{rkTwo, suClubs, -1}));
    EXPECT_EQ(image.cards[3], (TCardEntry{rkKing, suSpades, 9})); // beyond anz: kept

    // The image holds no pose, so the slot's own position has to survive when its card is
    // replaced.
    spikopie[3].slots[1].pose.x = 12.5f;
    imageToPile(image, spikopie[3]);
    EXPECT_EQ(spikopie[3].anz, 2);
    EXPECT_EQ(spikopie[3].nr, 3);
    EXPECT_EQ(spikopie[3].slots[1].card, (TCardEntry{rkAce, suHearts, 4}));
    EXPECT_EQ(spikopie[3].slots[1].pose.x, 12.5f);
    EXPECT_EQ(image.computer, scRemoteHuman);

    // An empty pile gives an empty image whose old entries stay, and back an empty pile.
    TSpieler& empty = spi[4];
    empty.nr = 4;
    pileToImage(image, empty);
    EXPECT_EQ(image.anz, 0);
    EXPECT_EQ(image.nr, 4);
    EXPECT_EQ(image.cards[1], (TCardEntry{rkAce, suHearts, 4}));
    // The target is pile 5, yet it ends up with nr 4: the number comes from the image, not from
    // the pile's place in the array.
    imageToPile(image, spikopie[5]);
    EXPECT_EQ(spikopie[5].anz, 0);
    EXPECT_EQ(spikopie[5].nr, 4);
    EXPECT_EQ(image.computer, scRemoteHuman);
}
