/*
 * Checks the JPEG encoder and decoder against each other, with no stored sample files. gradient
 * makes a picture, encoded turns it into file bytes, and decodeJpeg must bring it back with the
 * same size and nearly the same colours, or refuse bytes that were cut or overwritten and say why.
 */
#include "platform/image_jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using plat::Picture;
using plat::RowOrder;

namespace {

// A smooth picture that JPEG keeps close: red grows to the right, green downward.
Picture gradient(int w, int h, int channels) {
    Picture p(w, h, channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = p.at(x, y);
            // The divisions need w of at least 2, and h too once there is more than one channel;
            // the last column then gets exactly 255.
            q[0] = static_cast<std::uint8_t>(255 * x / (w - 1));
            if (channels == 1) continue;
            q[1] = static_cast<std::uint8_t>(255 * y / (h - 1));
            q[2] = 90;
            // Alpha 0 in the source makes sure that the 255 expected after decoding comes from the
            // decoder.
            if (channels == 4) q[3] = 0;
        }
    return p;
}

int worstDifference(const Picture& a, const Picture& b, int channels) {
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < channels; ++c) worst = std::max(worst, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
    return worst;
}

std::string encoded(const Picture& p) {
    std::string error;
    auto file = plat::encodeJpeg(p, 95, error);
    // A failed encoding is noted without stopping, and the caller goes on with an empty string.
    EXPECT_TRUE(file) << error;
    return file.value_or("");
}

} // namespace

TEST(Jpeg, RoundTripKeepsSizeColourAndRowOrder) {
    const Picture source = gradient(37, 21, 4);
    const std::string file = encoded(source);
    for (RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp})
        for (int channels : {3, 4}) {
            std::string error;
            auto back = plat::decodeJpeg(file, channels, order, error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(back->width, 37);
            EXPECT_EQ(back->height, 21);
            EXPECT_EQ(back->rows, order);
            EXPECT_LE(worstDifference(source, *back, 3), 12);
            if (channels == 4) {
                EXPECT_EQ(back->at(5, 5)[3], 255); // JPEG has no alpha
            }
        }
}

TEST(Jpeg, GreyPictureDecodesToEqualChannels) {
    std::string error;
    auto back = plat::decodeJpeg(encoded(gradient(16, 8, 1)), 3, RowOrder::TopDown, error);
    ASSERT_TRUE(back) << error;
    const std::uint8_t* p = back->at(10, 3);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
}

TEST(Jpeg, DamagedFilesAreRefusedWithAReason) {
    const std::string good = encoded(gradient(64, 64, 3));
    std::string flipped = good;
    // 0xFF starts a marker in JPEG data, so these forty bytes break the coded picture while the
    // file keeps its length.
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 40; ++i) flipped[i] = static_cast<char>(0xFF);
    for (const std::string& bad :
         {std::string(), std::string("not a picture"), good.substr(0, good.size() / 2), good.substr(0, 200), flipped}) {
        std::string error;
        EXPECT_FALSE(plat::decodeJpeg(bad, 3, RowOrder::TopDown, error)) << bad.size();
        EXPECT_FALSE(error.empty());
    }
}
