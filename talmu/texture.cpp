/*
 * Turns a BMP or JPEG file into one pixel buffer, rgb or rgba. The constructor checks that the
 * file exists and that its extension is supported, decodes it to three bytes a pixel, then either
 * keeps those bytes or widens them to four with an alpha value. A missing main picture ends the
 * program, while an unreadable one or an alpha picture of another size throws ETextureError.
 */
#include "talmu/texture.h"

#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/image_jpeg.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

// Takes the last four characters, so ".jpeg" yields "JPEG", which the constructor rejects.
std::string upperExtension(const std::string& name) {
    std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

// The picture's pixels as red, green, blue, bottom row first.
plat::Picture readPicture(const std::string& name, const std::string& ext) {
    auto bytes = plat::readFile(name);
    if (!bytes) throw ETextureError(name + ": the picture cannot be read");
    std::string error;
    auto picture = ext == ".BMP" ? plat::decodeBmp(*bytes, 3, plat::RowOrder::BottomUp, error)
                                 : plat::decodeJpeg(*bytes, 3, plat::RowOrder::BottomUp, error);
    if (!picture) throw ETextureError(name + ": " + error);
    return std::move(*picture);
}

[[noreturn]] void endForMissingPicture(const std::string& name) {
    plat::messageBox(name + " not found", "Error");
    std::exit(1);
}

} // namespace

std::string alphaPictureName(const std::string& name) {
    // "FONT.BMP" splits into "FONT" and ".BMP" and gives "FONTa.BMP": the extension keeps its own
    // case.
    std::string stem = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    return upperExtension(name) == ".BMP" ? stem + "a" + name.substr(stem.size()) : stem + "a.bmp";
}

TTexture::TTexture(std::int32_t textureId, bool alpha, const std::string& name) : id(textureId) {
    if (!plat::fileExists(name)) endForMissingPicture(name);
    const std::string ext = upperExtension(name);
    if (ext != ".BMP" && ext != ".JPG") throw ETextureError(name + ": only BMP and JPEG pictures are supported");
    plat::Picture picture = readPicture(name, ext);
    width = picture.width;
    height = picture.height;
    if (!alpha) {
        rgb = std::move(picture.bytes);
        return;
    }

    std::optional<plat::Picture> mask;
    const std::string maskName = alphaPictureName(name);
    if (plat::fileExists(maskName)) {
        mask = readPicture(maskName, ".BMP");
        // The loop below reads both pictures with one index, so equal sizes keep it inside the
        // mask's bytes.
        if (mask->width != width || mask->height != height)
            throw ETextureError(maskName + ": the alpha picture is " + std::to_string(mask->width) + " x " +
                                std::to_string(mask->height) + " pixels, its picture " + std::to_string(width) + " x " +
                                std::to_string(height));
    }
    const std::size_t pixels = picture.bytes.size() / 3;
    rgba.resize(4 * pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &picture.bytes[3 * i];
        std::uint8_t* q = &rgba[4 * i];
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
        const bool pureRed = p[0] == 255 && p[1] == 0 && p[2] == 0;
        // The mask is decoded in the same red, green, blue order, so + 2 is its blue byte. Without
        // a mask the match is exact: (254, 0, 0) stays opaque.
        q[3] = mask ? mask->bytes[3 * i + 2] : (pureRed ? 0 : 255);
    }
}
