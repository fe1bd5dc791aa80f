// The cards drawn by OpenGL on the software renderer: their pictures where the card lies, depth
// without colour for texture 0, the mirror's pictures, and folded hands fading out.
#include "card_table_fixture.h"
#include "scene/card_drawing.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/pile_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using Pixel = std::array<int, 3>;

class CardPixels : public CardTableTest {
protected:
    void SetUp() override {
        CardTableTest::SetUp();
        form->appoptions.debugflags[dsFastMode] = 1;
        form->InitWindow(800, 600);
        ASSERT_FALSE(form->glfailed);
        red = solidTexture(230, 20, 20);
        green = solidTexture(20, 220, 20);
        blue = solidTexture(20, 20, 230);
        white = solidTexture(250, 250, 250);
        for (int s = 1; s <= 4; ++s)
            for (int r = 1; r <= 32; ++r) cardtex[s][r] = blue;
        backtex = green;
        s0tex = white;
    }

    static GLuint solidTexture(int r, int g, int b) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        std::array<unsigned char, 4 * 4 * 3> texels{};
        for (std::size_t i = 0; i < texels.size(); i += 3)
            texels[i] = static_cast<unsigned char>(r), texels[i + 1] = static_cast<unsigned char>(g),
            texels[i + 2] = static_cast<unsigned char>(b);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return id;
    }

    // The frame-start state of the passes, over a black screen.
    void beginFrame() {
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(35.25, 4.0 / 3.0, 1, 50);
        glMatrixMode(GL_MODELVIEW);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        glDisable(GL_FOG);
    }

    // Draws the piles in a pass and returns where the centre of one card's surface lies.
    // `along` is the point's share of the card's height.
    std::array<int, 2> drawFinding(std::uint8_t pass, int pile, int slot, std::uint8_t surface, float along = 0.5f) {
        renderPassKind = pass;
        return drawPilesFinding(pile, slot, surface, along);
    }

    static Pixel pixelAt(std::array<int, 2> p) {
        unsigned char c[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(p[0], p[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
        return {c[0], c[1], c[2]};
    }
    static float depthAt(std::array<int, 2> p) {
        float d = 0;
        glReadPixels(p[0], p[1], 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
        return d;
    }
    // Counts the pixels in which one channel clearly leads the other two.
    static int pixelsLedBy(int channel) {
        std::vector<unsigned char> c(800 * 600 * 4);
        glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, c.data());
        int n = 0;
        for (std::size_t i = 0; i < c.size(); i += 4) {
            const int v = c[i + channel], a = c[i + (channel + 1) % 3], b = c[i + (channel + 2) % 3];
            n += v > 40 && v > 2 * a && v > 2 * b;
        }
        return n;
    }
    static bool leads(const Pixel& p, int channel) {
        return p[channel] > 40 && p[channel] > 2 * p[(channel + 1) % 3] && p[channel] > 2 * p[(channel + 2) % 3];
    }
    void writeShot(const std::string& name) {
        const char* folder = std::getenv("KESTROVA_SHOTS");
        if (!folder) return;
        std::vector<unsigned char> rgb(800 * 600 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        std::string ppm = "P6\n800 600\n255\n";
        for (int y = 599; y >= 0; --y) ppm.append(reinterpret_cast<const char*>(&rgb[y * 800 * 3]), 800 * 3);
        FILE* f = std::fopen((std::string(folder) + "/" + name + ".ppm").c_str(), "wb");
        if (!f) return;
        std::fwrite(ppm.data(), 1, ppm.size(), f);
        std::fclose(f);
    }

    // The whole frame in a render mode, read back.
    std::vector<unsigned char> frame(int mode) {
        beginFrame();
        renderFrame(mode, false);
        std::vector<unsigned char> c(800 * 600 * 4);
        glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, c.data());
        return c;
    }
    // Pixels of the untextured (white) table top that are darker in `b` than in `a`.
    static int darkenedTable(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) {
            const bool table = a[i] > 235 && a[i + 1] > 235 && a[i + 2] > 235;
            n += table && a[i] + a[i + 1] + a[i + 2] > b[i] + b[i + 1] + b[i + 2] + 12;
        }
        return n;
    }

    GLuint red = 0, green = 0, blue = 0, white = 0;
};

constexpr int R = 0, G = 1, B = 2;

} // namespace

TEST_F(CardPixels, EachCardShowsItsPictureWhereItLies) {
    const TCardEntry own = spi[1].slots[2].card; // the upper of the two
    cardtex[own.suit][own.rank] = red;
    dealToBoard();
    const TCardEntry board = spi[spiTisch].slots[1].card;
    beginFrame();
    // The human's cards darken towards their lower end: the picture is looked for higher up.
    const auto ownCentre = drawFinding(0, 1, 2, 0, 0.8f);
    writeShot("cards_dealt");
    ASSERT_GE(ownCentre[0], 0);

    EXPECT_TRUE(leads(pixelAt(ownCentre), R));

    // The board card shows its face, an opponent's card its back, the deck its back.
    beginFrame();
    const auto boardCentre = drawFinding(0, spiTisch, 1, 0);
    ASSERT_NE(board.rank, 0);
    EXPECT_TRUE(leads(pixelAt(boardCentre), B));
    beginFrame();
    const auto backCentre = drawFinding(0, 3, 1, 1);
    EXPECT_TRUE(leads(pixelAt(backCentre), G));
    beginFrame();
    const auto deckCentre = drawFinding(0, spiTalon, spi[spiTalon].anz, 1);
    EXPECT_TRUE(leads(pixelAt(deckCentre), G));
}

TEST_F(CardPixels, TextureZeroWritesDepthButNoColour) {
    dealToBoard();
    const TCardEntry board = spi[spiTisch].slots[1].card;
    beginFrame();
    const auto centre = drawFinding(0, spiTisch, 1, 0);
    const float depth = depthAt(centre);
    cardtex[board.suit][board.rank] = 0;
    beginFrame();
    drawFinding(0, spiTisch, 1, 0);
    EXPECT_EQ(pixelAt(centre), (Pixel{0, 0, 0}));
    EXPECT_LT(depthAt(centre), 1.0f);
    EXPECT_FLOAT_EQ(depthAt(centre), depth);
}

TEST_F(CardPixels, TheMirrorNeverShowsARestingTableCardsPicture) {
    for (int i = 0; i < 5; ++i) dealToBoard();
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 32; ++r) cardtex[s][r] = red;
    // The human's hand mirrors both its surfaces: its pictures are told apart.
    for (int slot : {1, 2}) cardtex[spi[1].slots[slot].card.suit][spi[1].slots[slot].card.rank] = blue;
    envparam.reflection = 99;
    beginFrame();
    drawFinding(0, 0, 0, 0);
    EXPECT_GT(pixelsLedBy(R), 0);
    beginFrame();
    drawFinding(3, 0, 0, 0);
    writeShot("cards_mirror");
    EXPECT_GT(pixelsLedBy(G), 0); // the board's reflected backs
    EXPECT_EQ(pixelsLedBy(R), 0);
    const auto deck = drawFinding(3, spiTalon, spi[spiTalon].anz, 0);
    const Pixel blank = pixelAt(deck);
    EXPECT_GT(blank[0], 150);
    EXPECT_EQ(blank[0], blank[2]); // the blank face s0
}

TEST_F(CardPixels, AnOpponentsBackInTheMirrorIsTheMirrorPicture) {
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 32; ++r) cardtex[s][r] = red;
    envparam.reflection = 99;
    envparam.cardDesign = 2;
    // Under the table's culling an opponent's resting back turns away from the mirror's eye;
    // drawn without culling, its picture can be read.
    auto mirroredBacks = [this] {
        beginFrame();
        glDisable(GL_CULL_FACE);
        renderPassKind = 3;
        drawPilesWith([](const TCardDraw& d) {
            if (d.pile >= 2 && d.pile <= 4) drawCard(d);
        });
        return std::array<int, 2>{pixelsLedBy(G), pixelsLedBy(B)};
    };
    const auto plain = mirroredBacks();
    EXPECT_GT(plain[0], 0);
    EXPECT_EQ(plain[1], 0);
    backtexsr[1] = static_cast<std::int16_t>(blue);
    const auto mirrored = mirroredBacks();
    writeShot("cards_mirror_hr");
    EXPECT_EQ(mirrored[0], 0);
    EXPECT_GT(mirrored[1], plain[0] / 2);
    backtexsr[1] = 0;
}

TEST_F(CardPixels, AFoldedHandFadesOutWithItsPlate) {
    ipanel.dialog = form->CreateCustomDialog(0, 0, 800, 600, 0, "#ipanel", 0, 0, "", 1);
    form->SetCreateIn(ipanel.dialog);
    const int plate = form->CreateObject(0, 20, 20, "_");
    ipanel.labels[3] = plate;
    TTLMElement& el = form->ElementRecord(ipanel.dialog, plate);
    el.visible = 1;
    el.fade.current = 1;
    el.fade.alpha = 1;
    gs.seats[3].status = ssFolded;
    beginFrame();
    const auto shown = drawFinding(0, 3, 1, 1);
    EXPECT_TRUE(leads(pixelAt(shown), G));
    el.fade.alpha = 0.5f;
    beginFrame();
    const auto sliding = drawFinding(0, 3, 1, 1);
    EXPECT_NE(sliding, shown); // 225 units on its way
    const Pixel half = pixelAt(sliding);
    EXPECT_TRUE(leads(half, G));
    el.fade.alpha = 0;
    el.visible = 0;
    el.fade.current = 0;
    beginFrame();
    drawFinding(0, 3, 1, 1);
    drawFinding(0, 3, 2, 1);
    const int gone = pixelsLedBy(G);
    gs.seats[3].status = ssPlaying;
    beginFrame();
    drawFinding(0, 0, 0, 0);
    EXPECT_LT(gone, pixelsLedBy(G));
}

TEST_F(CardPixels, ACardDarkensTheTableBesideItOnlyWithShadows) {
    for (int i = 0; i < 3; ++i) dealToBoard();
    envparam.tableModel = 0;
    envparam.gray = 40;
    const auto plain = frame(0);
    const auto shadowed = frame(2);
    writeShot("cards_shadows");
    EXPECT_GT(darkenedTable(plain, shadowed), 200);
    EXPECT_EQ(darkenedTable(plain, frame(0)), 0);
    // Without cards the shadow pass darkens nothing.
    form->appoptions.debugflags[5] = 1;
    EXPECT_EQ(darkenedTable(frame(0), frame(2)), 0);
}
