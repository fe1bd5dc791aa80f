// Picking: the selection buffer's nearest hit and its names, the gate that keeps poker's picks
// at rest, and a pick through the selection pass with the gate forced open.
#include "table_scene.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"
#include "scene/frame_passes.h"
#include "scene/picking.h"

#include <GL/glu.h>
#include <array>
#include <gtest/gtest.h>
#include <set>

namespace {

// Tests picking in three stages. Hand-built selection records go through decodePickHits, which
// needs no GL; pickCard is then called with its gate closed and open to see which picked results,
// projection and clear colour it leaves; last, the selection pass is run by hand and its raw names
// are read. The picked results are globals, so the tests fill them with known values before a
// call. hitBuffer writes each record as name count 1, nearest depth, farthest depth and name, and
// its 100 words hold at most 25 records.
std::array<std::uint32_t, 100> hitBuffer(std::initializer_list<std::array<std::uint32_t, 2>> depthAndName) {
    std::array<std::uint32_t, 100> b{};
    int i = 0;
    for (auto [depth, name] : depthAndName) {
        b[4 * i] = 1, b[4 * i + 1] = depth, b[4 * i + 2] = depth, b[4 * i + 3] = name;
        ++i;
    }
    return b;
}

// The expected decoding of one name; 0 means that the name stands for no card, pile or slot.
struct NameCase {
    std::uint32_t name;
    int card, pile, slot;
};

TEST(PickNames, SeatCardsAndTablePileCardsAreDecoded) {
    // Names 101 to 1999 give card name - 100, so 305 is card 205. From 2201 on they give a table
    // pile and slot: 2205 is pile 11 slot 5, 2405 is pile 12 slot 5, and 2600 starts pile 13,
    // which has no upper end here (3001 is slot 401). The borders differ: 2200 gives nothing,
    // while 2400 and 2600 are slot 0 of their piles.
    const NameCase cases[] = {
        {0, 0, 0, 0},       {12, 0, 0, 0},      {25, 0, 0, 0},      {50, 0, 0, 0},      {100, 0, 0, 0},
        {101, 1, 0, 0},     {105, 5, 0, 0},     {199, 99, 0, 0},    {200, 100, 0, 0},   {305, 205, 0, 0},
        {1999, 1899, 0, 0}, {2000, 0, 0, 0},    {2200, 0, 0, 0},    {2201, 0, 11, 1},   {2205, 0, 11, 5},
        {2399, 0, 11, 199}, {2400, 0, 12, 0},   {2405, 0, 12, 5},   {2599, 0, 12, 199}, {2600, 0, 13, 0},
        {2603, 0, 13, 3},   {2799, 0, 13, 199}, {3001, 0, 13, 401},
    };
    for (const NameCase& c : cases) {
        const auto buffer = hitBuffer({{100, c.name}});
        const TPickResult r = decodePickHits(buffer.data(), 100, 1);
        // A record counts as a hit even when its name is 0 or decodes to nothing.
        EXPECT_TRUE(r.hit);
        EXPECT_EQ(r.hover, static_cast<int>(c.name));
        EXPECT_EQ(r.card, c.card) << c.name;
        EXPECT_EQ(r.tablePile, c.pile) << c.name;
        EXPECT_EQ(r.tableSlot, c.slot) << c.name;
    }
}

TEST(PickNames, NearestHitByUnsignedMinimumDepthFirstOnTies) {
    // Compared as signed numbers, 0x80000000 would be the smallest depth and 105 would win.
    // Unsigned, 0x10 is nearest, and of the two records with it the earlier one, 2405, is taken.
    const auto buffer = hitBuffer({{0x80000000u, 105}, {0x10, 2405}, {0xFFFFFFF0u, 12}, {0x10, 107}});
    EXPECT_EQ(decodePickHits(buffer.data(), 100, 4).hover, 2405);
    EXPECT_EQ(decodePickHits(buffer.data(), 100, 1).hover, 105);
    EXPECT_EQ(decodePickHits(buffer.data(), 100, -1).hover, 105) << "an overflow counts as one hit";
    EXPECT_FALSE(decodePickHits(buffer.data(), 100, 0).hit);
}

class Picking : public TableScene {
protected:
    void SetUp() override {
        TableScene::SetUp();
        // A non-zero panel id that the keyboard test can match or miss through kcDIndex.
        ipanel.dialog = 9;
        animhandler.Reset();
    }
    // The projection renderFrame and the scene use.
    static std::array<double, 16> sceneProjection() {
        glMatrixMode(GL_PROJECTION);
        // The push and pop keep the current projection intact. Callers compute this expected
        // matrix before they read the actual one, so without the restore the comparison would
        // always succeed.
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(35.25, viewaspect, 1, 50);
        std::array<double, 16> m{};
        glGetDoublev(GL_PROJECTION_MATRIX, m.data());
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        return m;
    }
    static std::array<double, 16> projection() {
        std::array<double, 16> m{};
        glGetDoublev(GL_PROJECTION_MATRIX, m.data());
        return m;
    }
    // An orthographic matrix, far from the scene's perspective, so a reset that didn't happen
    // shows up.
    static void dirtyProjection() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }
    // Sets every condition that the closings below break one at a time: a local human in the
    // acting seat, the input status and an open decision.
    static void openGate() {
        gs.akspi = 1;
        cg.spibild[1].computer = scLocalHuman;
        aStatus = asEingabe;
        gs.entscheidungoffen = 1;
    }
    // Current and previous values all differ, so a result that is cleared, kept or moved along can
    // be told apart.
    static void setResults() {
        pickedCard = 3, pickedCardLast = 4, pickedTablePile = 12, pickedTableSlot = 2;
        pickedTablePilePrev = 11, pickedTableSlotPrev = 1;
    }
};

// Poker never asks for a card or stack click: picking then only resets the projection.
TEST_F(Picking, ClosedGateKeepsTheResultsAndResetsTheProjection) {
    const std::array<void (*)(), 4> closings = {
        [] { cg.spibild[1].computer = scComputer; }, // a computer seat acts
        [] { aStatus = asAnimation; }, [] { aStatus = asNone; }, [] { gs.entscheidungoffen = 0; }, // no decision flag
    };
    for (std::size_t i = 0; i < closings.size(); ++i) {
        // Reopening first undoes the previous closing, so just one condition is broken in each
        // round.
        openGate();
        closings[i]();
        setResults();
        dirtyProjection();
        EXPECT_EQ(pickCard(400, 300), 3) << i;
        EXPECT_EQ(pickedCardLast, 4) << i;
        EXPECT_EQ(pickedTablePile, 12) << i;
        EXPECT_EQ(pickedTableSlot, 2) << i;
        EXPECT_EQ(pickedTablePilePrev, 11) << i;
        EXPECT_EQ(pickingActive, 0) << i;
        const auto expected = sceneProjection(), actual = projection();
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-9) << i;
    }
}

TEST_F(Picking, PickWithoutHitClearsTheCardUnlessTheKeyboardChoosesOnThePanel) {
    envparam.gray = 40;
    openGate();
    setResults();
    animhandler.hoverId = 12;
    dirtyProjection();
    EXPECT_EQ(pickCard(400, 300), 0);
    EXPECT_EQ(pickedCardLast, 0);
    EXPECT_EQ(pickedTablePile, 0);
    EXPECT_EQ(pickedTableSlot, 0);
    // The old pile 12 and slot 2 move to the previous values before the current ones are cleared.
    EXPECT_EQ(pickedTablePilePrev, 12);
    EXPECT_EQ(pickedTableSlotPrev, 2);
    EXPECT_EQ(animhandler.hoverId, 0) << "no stack stays lifted";
    EXPECT_EQ(pickingActive, 0);
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_NEAR(clearColour[0], 40 / 99.0, 1e-3) << "the environment's grey again";
    const auto expected = sceneProjection(), actual = projection();
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-9);

    // The same miss with the keyboard on the panel: the card survives, but pickedCardLast still
    // drops from 4 to 0.
    setResults();
    form->kcon = true;
    form->kcDIndex = ipanel.dialog;
    EXPECT_EQ(pickCard(400, 300), 3) << "the keyboard's card stays";
    EXPECT_EQ(pickedCardLast, 0);
    // Any other dialog loses the exception. The card is still 3 from the call before, so the 0
    // comes from this pick.
    form->kcDIndex = ipanel.dialog + 1;
    EXPECT_EQ(pickCard(400, 300), 0);
}

// The selection pass draws the chip stacks with their names: seat 1's and the bank's stacks are
// named, the pot's are not.
TEST_F(Picking, SelectionPassNamesTheStacksThatCanBeClicked) {
    placeChips(); // the pot's 25s and seat 1's 5s
    addChips(9, 4, 5, -1);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    std::array<GLuint, 400> buffer{};
    // The buffer has to be set before selection mode is entered.
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The pick region is four times the viewport in each direction, and it must be multiplied in
    // before the perspective because it acts on projected coordinates.
    gluPickMatrix(vp[2] / 2.0, vp[3] / 2.0, 4.0 * vp[2], 4.0 * vp[3], vp); // everything on screen and around
    gluPerspective(35.25, viewaspect, 1, 50);
    glMatrixMode(GL_MODELVIEW);
    glInitNames();
    // glLoadName replaces the top of the name stack and fails on an empty one, so an entry must
    // exist. Geometry drawn under this 0 is recorded with name 0.
    glPushName(0);
    pickingActive = 1;
    renderFrame(rmPicking, false);
    pickingActive = 0;
    // A negative count on overflow skips the loop, and the checks for 12 and 25 then fail.
    const int hits = glRenderMode(GL_RENDER);
    std::set<GLuint> names;
    for (int i = 0, at = 0; i < hits; ++i) {
        const GLuint count = buffer[at];
        for (GLuint k = 0; k < count; ++k) names.insert(buffer[at + 3 + k]);
        // A record is three words plus its names, so one with a single name moves on by 4.
        at += 3 + static_cast<int>(count);
    }
    EXPECT_TRUE(names.count(12)) << "seat 1's fives";
    EXPECT_TRUE(names.count(25)) << "the bank's hundreds";
    // 0 is allowed for unnamed geometry such as the pot; any further name would make something
    // else clickable.
    for (GLuint name : names) EXPECT_TRUE(name == 0 || name == 12 || name == 25) << name;
}

} // namespace
