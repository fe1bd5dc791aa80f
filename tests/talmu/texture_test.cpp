/*
 * Writes tiny pictures with known bytes into a temporary work folder, loads them through TTexture
 * and compares the buffer it fills: rgba when alpha is asked for, otherwise rgb, in both cases
 * with the bottom row first. BMP files allow exact comparison, JPEG files just sizes and near
 * values. The failure tests separate two outcomes: an unusable picture throws ETextureError, a
 * missing one ends the process.
 */
#include "talmu/texture.h"

#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/image_jpeg.h"
#include "tests/platform/temp_work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using plat::Picture;

namespace {

// A 2 x 2 picture, top row first: pure red, nearly red / green, blue.
Picture colours() {
    Picture p(2, 2, 3);
    // The 254 is one step away from pure red, so a transparency test with any tolerance would show
    // up.
    const std::uint8_t px[4][3] = {{255, 0, 0}, {254, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c) p.bytes[3 * i + c] = px[i][c];
    return p;
}

// An alpha picture whose three colour bytes differ, so only blue can be the alpha.
Picture alphaPicture(int w, int h) {
    Picture p(w, h, 3);
    for (int i = 0; i < w * h; ++i) {
        p.bytes[3 * i] = 1;
        p.bytes[3 * i + 1] = 2;
        // Gives 10, 20, 30 and so on in picture order, which tells where each alpha value came
        // from. The byte wraps from the 26th pixel on (260 becomes 4), so keep these pictures
        // small.
        p.bytes[3 * i + 2] = static_cast<std::uint8_t>(10 * (i + 1));
    }
    return p;
}

} // namespace

class TextureFiles : public TempWorkFolder {
protected:
    void SetUp() override {
        // Has to run first, because the next line builds on the base class's dir.
        TempWorkFolder::SetUp();
        fs::create_directories(dir / "data" / "talmu");
    }
    static void write(const std::string& path, const std::string& bytes) {
        // A failed ASSERT leaves just this helper; the test itself goes on and then fails at the
        // load.
        ASSERT_TRUE(plat::writeFileSafely(path, bytes));
    }
    static std::string jpeg(const Picture& p) {
        std::string error;
        // A failed encoding throws here, so no test continues with an empty file.
        return plat::encodeJpeg(p, 95, error).value();
    }
};

TEST_F(TextureFiles, AlphaPictureGivesItsBlueByteAsAlphaRowsBottomUp) {
    write("data/talmu/font.bmp", plat::encodeBmp(colours()));
    write("data/talmu/fonta.bmp", plat::encodeBmp(alphaPicture(2, 2)));
    // The backslash path must find the file written with forward slashes, and its alpha picture
    // beside it.
    TTexture t(7, true, "data\\talmu\\font.bmp");
    EXPECT_EQ(t.id, 7);
    EXPECT_EQ(t.width, 2);
    EXPECT_EQ(t.height, 2);
    EXPECT_TRUE(t.rgb.empty());
    // Bottom row first: green (alpha picture's third pixel), then blue; then the top row.
    const std::vector<std::uint8_t> expected = {0, 255, 0, 30, 0, 0, 255, 40, 255, 0, 0, 10, 254, 0, 0, 20};
    EXPECT_EQ(t.rgba, expected);
}

TEST_F(TextureFiles, WithoutAlphaPictureOnlyPureRedIsTransparent) {
    write("pic.bmp", plat::encodeBmp(colours()));
    TTexture t(1, true, "pic.bmp");
    ASSERT_EQ(t.rgba.size(), 16u);
    // Pixel n has its alpha at 4n + 3. With the bottom row first, index 11 belongs to pixel 2, the
    // top left one, which is the pure red.
    EXPECT_EQ(t.rgba[3], 255);  // green
    EXPECT_EQ(t.rgba[7], 255);  // blue
    EXPECT_EQ(t.rgba[11], 0);   // (255, 0, 0)
    EXPECT_EQ(t.rgba[15], 255); // (254, 0, 0)
}

TEST_F(TextureFiles, WithoutAlphaTheBufferIsRgbEvenBesideAnAlphaPicture) {
    write("pic.bmp", plat::encodeBmp(colours()));
    write("pica.bmp", plat::encodeBmp(alphaPicture(2, 2)));
    TTexture t(1, false, "pic.bmp");
    EXPECT_TRUE(t.rgba.empty());
    // Pure red stays an ordinary colour here, since there is no alpha to clear: green, blue, red,
    // nearly red, three bytes each.
    EXPECT_EQ(t.rgb, (std::vector<std::uint8_t>{0, 255, 0, 0, 0, 255, 255, 0, 0, 254, 0, 0}));
}

TEST_F(TextureFiles, JpegPicturesReadWithAndWithoutTheirAlphaPicture) {
    Picture grey(4, 2, 3);
    std::fill(grey.bytes.begin(), grey.bytes.end(), std::uint8_t{128});
    write("chips.jpg", jpeg(grey));
    TTexture plain(1, false, "chips.jpg");
    EXPECT_EQ(plain.rgb.size(), 24u);
    // JPEG is lossy, hence the tolerance; the size above is exact, 4 x 2 x 3 = 24.
    EXPECT_NEAR(plain.rgb[0], 128, 2);

    write("chipsa.bmp", plat::encodeBmp(alphaPicture(4, 2)));
    TTexture withAlpha(2, true, "CHIPS.JPG"); // the extension in any case; the name resolves
    ASSERT_EQ(withAlpha.rgba.size(), 32u);
    EXPECT_EQ(withAlpha.rgba[3], 50); // bottom-left pixel is the alpha picture's fifth
}

TEST_F(TextureFiles, ExtensionIsTestedWithoutRegardToCase) {
    write("Pic.BmP", plat::encodeBmp(colours()));
    EXPECT_EQ(TTexture(1, false, "Pic.BmP").width, 2);
    write("photo.JpG", jpeg(colours()));
    EXPECT_EQ(TTexture(1, false, "photo.JpG").height, 2);
}

TEST_F(TextureFiles, AlphaPictureOfAnotherSizeIsRefusedByName) {
    write("font.bmp", plat::encodeBmp(colours()));
    write("fonta.bmp", plat::encodeBmp(alphaPicture(1, 2)));
    try {
        TTexture t(1, true, "font.bmp");
        // Reached when the constructor returns normally; without it the test would pass although
        // nothing was thrown.
        FAIL() << "an alpha picture of another size was taken";
    } catch (const ETextureError& e) {
        EXPECT_STREQ(e.what(), "fonta.bmp: the alpha picture is 1 x 2 pixels, its picture 2 x 2");
    }
}

TEST_F(TextureFiles, UnusablePicturesAreErrorsForTheErrorHandler) {
    write("cut.bmp", plat::encodeBmp(colours()).substr(0, 60));
    write("cut.jpg", jpeg(colours()).substr(0, 100));
    write("pic.png", "whatever");
    write("ok.bmp", plat::encodeBmp(colours()));
    write("oka.bmp", "BMnonsense");
    for (const char* name : {"cut.bmp", "cut.jpg", "pic.png"})
        EXPECT_THROW(TTexture(1, false, name), ETextureError) << name;
    // The picture itself is readable, so this error can come just from its alpha picture, which is
    // read because alpha is asked for.
    EXPECT_THROW(TTexture(1, true, "ok.bmp"), ETextureError);
}

TEST_F(TextureFiles, MissingPictureEndsTheProgramNamingTheFile) {
    // The load runs in a child process, so its exit does not end the test program. The text is a
    // regular expression matched against the error output: four backslashes in the source stand
    // for one in the printed name.
    EXPECT_EXIT(TTexture(1, false, "data\\talmu\\back.bmp"), ::testing::ExitedWithCode(1),
                "data\\\\talmu\\\\back\\.bmp not found");
}

// An "a" goes before the extension. A BMP name keeps its extension as spelled, while a JPEG name
// in either case gets ".bmp", so the alpha picture of a JPEG is a BMP file.
TEST(AlphaPictureName, FollowsTheExtension) {
    EXPECT_EQ(alphaPictureName("font.bmp"), "fonta.bmp");
    EXPECT_EQ(alphaPictureName("data\\talmu\\FONT.BMP"), "data\\talmu\\FONTa.BMP");
    EXPECT_EQ(alphaPictureName("chips.jpg"), "chipsa.bmp");
    EXPECT_EQ(alphaPictureName("cards.JPG"), "cardsa.bmp");
}
