// The chip pass drawn on the software renderer: a table of six seats laid out by the engine,
// chips from atlases of one pure colour per tile (and grey edges), probed by counting the pixels
// of each colour. With KESTROVA_SHOTS naming a folder the frames are written there, also with
// the shipped chip pictures, to be looked at.
#include "paint_fixture.h"

#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/image_jpeg.h"
#include "platform/paths.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"
#include "scene/frame_pass_entries.h"
#include "scene/picking.h"
#include "scene/scene_form.h"
#include "scene/seat_labels.h"

#include <GL/glu.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using TColour = std::array<std::uint8_t, 3>;
// Tile k of the test atlases: red, green, blue, yellow, magenta, the edges cyan; the markers
// cyan, orange and white with grey edges.
constexpr TColour kTiles[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}};
constexpr TColour kEdge = {0, 255, 255};
constexpr TColour kMarkerTiles[] = {{0, 255, 255}, {255, 128, 0}, {255, 255, 255}};
constexpr TColour kMarkerEdge = {90, 90, 90};

plat::Picture atlas(const TColour* tiles, int n, int height) {
    plat::Picture p(16 * n, height, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 16 * n; ++x) std::copy_n(tiles[x / 16].data(), 3, p.at(x, y));
    return p;
}

plat::Picture plain(TColour c, int width, int height) {
    plat::Picture p(width, height, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::copy_n(c.data(), 3, p.at(x, y));
    return p;
}

// The pixel's hue is clearly that of the pure colour c (lit and greyed to any brightness).
bool ofHue(const std::uint8_t* px, TColour c) {
    const int hi = std::max({px[0], px[1], px[2]});
    if (hi < 40) return false;
    for (int i = 0; i < 3; ++i) {
        const bool on = c[i] > 200, half = c[i] > 100 && c[i] <= 200;
        const double share = static_cast<double>(px[i]) / hi;
        if (on && share < 0.8) return false;
        if (half && (share < 0.3 || share > 0.7)) return false;
        if (!on && !half && share > 0.25) return false;
    }
    return true;
}

struct TSpan {
    int pixels = 0, top = -1, bottom = -1; // window rows, counted from the bottom
};

} // namespace

class ChipScene : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        createGameObject();
        installNullServices();
        setSceneForm(form.get());
        spielstatus = 1;
        seatCount = 6;
        cg.spieleranz = 6;
        envparam = TEnvParam{};
        envparam.gray = 40;
        for (int p = 1; p <= kPileCount; ++p) spi[p].nr = p;
        initTableLayout(true);
        animhandler = tAnimationHandler{};
        chipPlaces = {};
        for (int place = 1; place <= kChipPlaceCount; ++place) initPlaceChips(place, true, kChipTypeMarker);
        envtex.chipFace = form->ltexLoadPicture(atlas(kTiles, 5, 16));
        envtex.chipEdge = form->ltexLoadPicture(plain(kEdge, 80, 4));
        ti_chips2 = form->ltexLoadPicture(atlas(kMarkerTiles, 3, 16));
        ti_chipk2 = form->ltexLoadPicture(plain(kMarkerEdge, 48, 4));
    }
    void TearDown() override {
        setSceneForm(nullptr);
        installNullServices();
        PaintTest::TearDown();
    }

    void empty() {
        for (int place = 1; place <= kChipPlaceCount; ++place)
            for (tChipStack& s : chipPlaces[place].stacks) s.count = 0;
    }

    // The chips in the normal layer over a dark green cloth.
    void draw(int detail3d = 5) {
        form->appoptions.detail3d = detail3d;
        glClearColor(0.05f, 0.25f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(35.25, 4.0 / 3.0, 1, 50);
        glMatrixMode(GL_MODELVIEW);
        drawChips(0);
        glFinish();
    }

    TSpan span(TColour c) {
        std::vector<std::uint8_t> px(800 * 600 * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        TSpan s;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (ofHue(&px[static_cast<std::size_t>((y * 800 + x) * 3)], c)) {
                    ++s.pixels;
                    if (s.bottom < 0) s.bottom = y;
                    s.top = y;
                }
        return s;
    }
};

TEST_F(ChipScene, EveryTypeShowsItsTopFaceAtTheSeatsTheBankAndThePot) {
    for (int place : {1, 2, kChipPlaceBank, kChipPlacePot})
        for (int type = 0; type <= 4; ++type) {
            empty();
            addChips(place, type, 3, -1);
            draw();
            const int own = span(kTiles[type]).pixels;
            EXPECT_GT(own, 20) << "place " << place << " type " << type;
            for (int other = 0; other <= 4; ++other)
                if (other != type) {
                    EXPECT_LT(span(kTiles[other]).pixels, own / 10) << "place " << place << " type " << type;
                }
        }
}

TEST_F(ChipScene, MarkersShowTheirTiles) {
    empty();
    initPlaceChips(kChipPlaceBank, false, kChipTypeMarker);
    for (int type = 0; type <= 4; ++type) chipPlaces[kChipPlaceBank].stacks[type].count = 0;
    // The dealer to the own seat, the blinds to seats 2 and 3.
    for (int seat : {1, 2, 3}) ASSERT_TRUE(animhandler.QueueTransfer(kChipPlaceBank, seat, kMarkerAmount, 1, 4, 1));
    plat::useManualClock(1000);
    animhandler.lastTick = plat::ticks();
    for (int i = 0; i < 2000 && !animhandler.Process(); ++i) {
        plat::advanceManualClock(20);
        animhandler.Tick();
        compactChipStacks();
    }
    plat::useRealClock();
    draw();
    writeShot("chips-markers");
    for (const TColour& c : kMarkerTiles) EXPECT_GT(span(c).pixels, 20);
}

TEST_F(ChipScene, TwentyChipsStandTwiceAsTallAsTenAndLowDetailMatchesFull) {
    auto height = [&](int chips, int detail3d) {
        empty();
        addChips(1, 4, chips, -1);
        draw(detail3d);
        const TSpan edge = span(kEdge), top = span(kTiles[4]);
        EXPECT_GT(edge.pixels, 0);
        return std::max(edge.top, top.top) - edge.bottom;
    };
    const int one = height(1, 5), ten = height(10, 5), twenty = height(20, 5);
    EXPECT_GT(ten - one, 9);
    EXPECT_NEAR(twenty - ten, (ten - one) * 10.0 / 9, 0.15 * ten) << "each chip adds its height";
    EXPECT_NEAR(height(20, 2), twenty, 1) << "a whole column drawn as one piece";
}

TEST_F(ChipScene, ATableMidHandWithTheShippedPictures) {
    const std::string level = std::string(KESTROVA_GAME_DATA) + "/bilder/3/";
    if (!plat::fileExists(level + "chips.jpg")) GTEST_SKIP() << "no chip pictures";
    envtex.chipFace = form->ctexLoad(level + "chips.jpg", form->filter);
    envtex.chipEdge = form->ctexLoad(level + "chipk.jpg", form->filter);
    ti_chips2 = form->ctexLoad(level + "chips2.jpg", form->filter);
    ti_chipk2 = form->ctexLoad(level + "chipk2.jpg", form->filter);
    initPlaceChips(kChipPlaceBank, false, kChipTypeMarker);
    for (int seat = 1; seat <= 6; ++seat)
        for (int type = 0; type <= 4; ++type) addChips(seat, type, 3 + (seat * 7 + type * 3) % 17, -1);
    addChips(kChipPlacePot, 2, 12, -1);
    addChips(kChipPlacePot, 3, 5, -1);
    ASSERT_TRUE(animhandler.QueueTransfer(3, kChipPlacePot, 125, 0, 1, 1));
    for (int i = 0; i < 3 && animhandler.flightCount == 0; ++i) animhandler.Process();
    for (int i = 0; i < animhandler.flightCount; ++i) animhandler.flights[i].progress = 0.2f + 0.15f * i;
    for (int detail : {5, 3, 1}) {
        draw(detail);
        writeShot("chips-table-detail" + std::to_string(detail));
    }
    EXPECT_GT(span({255, 255, 255}).pixels, 100) << "the white chips and the values' cream";
}

// The seat labels over the chips: action labels of one and two lines, a winner's, the eye of a
// human seat, name plates and chat bubbles of one, three and more than seven lines.
class LabelScene : public ChipScene {
protected:
    void SetUp() override {
        ChipScene::SetUp();
        form->appoptions.colours[5] = {{0.1f, 0.15f, 0.3f, 0.8f}};
        ipanel = TSeatPanelIds{};
        ipanel.dialog = form->CreateCustomDialog(0, 0, 0, 600, 0, "#ipanel", 0, 0, "", 2.0f);
        for (int k = 1; k <= 26; ++k) {
            ipanel.labels[k] = form->CreateObject(ekButton, 20 + 20 * k, 20, "_");
            form->SetVisibleAbsolute(ipanel.dialog, ipanel.labels[k], 0);
        }
        for (int k = 1; k <= 8; ++k) {
            ipanel.statusLabels[k] = form->CreateObject(ekText, 20, 20, "");
            form->SetVisibleAbsolute(ipanel.dialog, ipanel.statusLabels[k], 0);
        }
        form->VsbDialog(ipanel.dialog, 1);
        for (int s = 1; s <= 6; ++s) {
            gs.seats[s].status = 1;
            gs.spielername[s] = "Spieler" + std::to_string(s);
            addChips(s, 2, 8, -1);
        }
    }
    void label(int seat, const std::string& text) {
        form->SetCaption(ipanel.dialog, ipanel.statusLabels[seat], text);
        form->SetVisibleAbsolute(ipanel.dialog, ipanel.statusLabels[seat], 1);
    }
    void drawHud() {
        draw();
        renderPassKind = 5;
        for (int seat = seatCount; seat >= 1; --seat) drawSeatHud(seat);
        drawSeatHud(kChipPlaceBank);
        drawSeatHud(kChipPlacePot);
        renderPassKind = 0;
        glFinish();
    }
};

TEST_F(LabelScene, LabelsPlatesAndBubbles) {
    label(1, "Check");
    label(2, "Raises to 1000 chips now");
    label(3, "\x84");
    label(4, "Full house");
    gs.seats[4].anzeige = 8;
    gs.seats[4].gewinner = 1;
    gs.tischwinkel = 9;
    label(5, "?");
    for (int seat : {2, 5, 6}) form->SetVisibleAbsolute(ipanel.dialog, ipanel.labels[10 + seat], 1);
    drawHud();
    struct TBubble {
        int seat;
        const char* text;
    };
    const TBubble bubbles[] = {{2, "Hallo!"},
                               {4, "Gut gespielt, aber das war Gl\xfc"
                                   "ck\rnicht wahr?"},
                               {6, "eins zwei drei vier f\xfcnf sechs sieben acht neun zehn elf zw\xf6lf dreizehn "
                                   "vierzehn f\xfcnfzehn sechzehn siebzehn achtzehn"}};
    netServices.bubbleState = [](int) { return 3; }; // shown, not popping
    for (const TBubble& b : bubbles) {
        moveToSeatLabel(b.seat, 0);
        drawTextBubble(b.text, b.seat, 1);
    }
    glFinish();
    writeShot("labels");
    EXPECT_GT(span({255, 255, 255}).pixels, 200) << "white label text";
}

// At a network table each seat's chat lines show as a bubble at that seat's label, found through
// the seat rotation (this machine sits at net seat 2); a seat without lines fades its bubble out,
// and outside a network game no bubble shows.
TEST_F(LabelScene, ChatLinesShowAsBubblesAtTheirSendersSeats) {
    for (int k = 1; k <= 8; ++k) {
        ipanel.chatBubbles[k] = form->CreateObject(ekText, 20, 20, "");
        form->SetVisibleAbsolute(ipanel.dialog, ipanel.chatBubbles[k], k == 4 ? 1 : 0);
    }
    netServices.netSeat = [](int local) { return local % seatCount + 1; };
    netServices.chatLines = [](int net) { return net == 3 ? std::string("hallo\r\x8b\rna") : std::string(); };
    netServices.bubbleState = [](int) { return 3; };
    for (const bool network : {false, true}) {
        netServices.isHost = [network] { return network; };
        using Drawn = std::vector<std::pair<int, std::string>>;
        Drawn drawn;
        forEachChatBubble([&](int seat, const std::string& text, float) { drawn.emplace_back(seat, text); });
        const Drawn expected = network ? Drawn{{2, "hallo\r\x8b\rna"}} : Drawn{};
        EXPECT_EQ(drawn, expected) << network;
    }
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(form->ElementRecord(ipanel.dialog, ipanel.chatBubbles[k]).visible, k == 2) << k;
    form->ElementRecord(ipanel.dialog, ipanel.chatBubbles[2]).fade.alpha = 1; // faded in
    form->appoptions.colours[5] = {{1, 1, 1, 1}};                             // a light box under the dark glyphs
    draw();
    renderPassKind = 5;
    drawChatBubbles();
    renderPassKind = 0;
    glFinish();
    writeShot("chat_bubble");
    EXPECT_GT(span({255, 255, 255}).pixels, 200) << "the bubble's light box";
}

// The pick names of the stacks, read back through a selection pass at the stack's pixels (the
// gate that poker never opens, forced): the own seat's stacks and the bank's carry their names
// and a hover lifts the stack's top chip; a pot chip carries none.
TEST_F(ChipScene, ASelectionPassFindsTheOwnSeatsAndTheBanksStacks) {
    struct Case {
        int place, type, hover;
    };
    const Case cases[] = {
        {1, 0, 11}, {1, 3, 14}, {kChipPlaceBank, 4, 25}, {kChipPlaceBank, 1, 22}, {kChipPlacePot, 2, 0}};
    for (const Case& c : cases) {
        empty();
        addChips(c.place, c.type, 4, -1);
        draw();
        // The middle of the stack's top face on the screen.
        std::vector<std::uint8_t> px(800 * 600 * 3);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (ofHue(&px[static_cast<std::size_t>((y * 800 + x) * 3)], kTiles[c.type])) sx += x, sy += y, ++n;
        ASSERT_GT(n, 0) << "place " << c.place;
        GLuint buffer[100] = {};
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glSelectBuffer(100, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPickMatrix(static_cast<double>(sx) / n, static_cast<double>(sy) / n, 1, 1, viewport);
        gluPerspective(35.25, 4.0 / 3.0, 1, 50);
        glMatrixMode(GL_MODELVIEW);
        drawChips(1);
        const int hits = glRenderMode(GL_RENDER);
        ASSERT_GE(hits, 1) << "place " << c.place;
        const TPickResult r = decodePickHits(buffer, 100, hits);
        EXPECT_EQ(r.hover, c.hover) << "place " << c.place << " type " << c.type;
        animhandler.SetHover(r.hover, false);
        EXPECT_EQ(animhandler.hoverId, c.hover);
        EXPECT_EQ(animhandler.flightCount > 0, c.hover != 0) << "the stack's top chip lifts";
        animhandler.Reset();
    }
}
