// JPEG pictures through libjpeg-turbo.
#pragma once

#include "platform/picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Decodes a JPEG (colour or grey) into a picture of 3 or 4 channels (alpha 255) in the row
// order asked for. A damaged file, also one cut short, gives nothing and error says why.
std::optional<Picture> decodeJpeg(std::string_view file, int channels, RowOrder rows, std::string& error);

// Encodes a 1-, 3- or 4-channel picture (alpha dropped) at quality 1..100.
std::optional<std::string> encodeJpeg(const Picture& picture, int quality, std::string& error);

} // namespace plat
