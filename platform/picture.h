// A picture in memory as the picture readers return it and the writers take it: tightly
// packed pixels of 1 (grey), 3 (red, green, blue) or 4 (red, green, blue, alpha) bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

enum class RowOrder { TopDown, BottomUp }; // BottomUp is the order OpenGL expects

struct Picture {
    int width = 0, height = 0;
    int channels = 3;
    RowOrder rows = RowOrder::TopDown;
    std::vector<std::uint8_t> bytes; // width x height x channels, no row padding

    Picture() = default;
    Picture(int w, int h, int ch, RowOrder order = RowOrder::TopDown)
        : width(w), height(h), channels(ch), rows(order),
          bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(ch)) {}

    // The pixel x of the row y counted from the top, whatever order the rows are stored in.
    std::uint8_t* at(int x, int y) { return bytes.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return bytes.data() + offset(x, y); }

private:
    std::size_t offset(int x, int y) const {
        int row = rows == RowOrder::TopDown ? y : height - 1 - y;
        return (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels);
    }
};

// The largest width or height the readers accept; larger headers are taken as damage.
inline constexpr int kMaxPictureSide = 16384;

} // namespace plat
