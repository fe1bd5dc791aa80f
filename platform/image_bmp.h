// Windows bitmaps: our own reader and writer.
#pragma once

#include "platform/picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Reads a bitmap of 8 bits (colour table), 24 bits or 32 bits per pixel (plain or with bit
// masks), stored bottom-up or top-down, into a picture of 3 or 4 channels in the row order
// asked for. Alpha comes from a 32-bit bitmap's alpha mask, else it is 255. A damaged or
// unsupported file gives nothing and error says why; nothing outside the file is ever read.
std::optional<Picture> decodeBmp(std::string_view file, int channels, RowOrder rows, std::string& error);

// A 24-bit bitmap of a 3- or 4-channel picture (alpha dropped), or an 8-bit bitmap with a grey
// colour table of a 1-channel picture (the form of our alpha pictures: blue = grey).
std::string encodeBmp(const Picture& picture);

} // namespace plat
