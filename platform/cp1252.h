// Windows-1252 text. Every in-game string is a sequence of cp1252 bytes; source literals are
// written in UTF-8 and converted at compile time with cp("..."). Conversion back to UTF-8
// happens only where text leaves the game (native boxes, window title, file names).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

namespace detail {
// Unicode code points of the bytes 0x80..0x9F; 0 marks a byte cp1252 leaves undefined.
inline constexpr char32_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                             0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The cp1252 byte of a code point, or -1 when cp1252 has none.
constexpr int byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c && c != 0) return 0x80 + i;
    return -1;
}

// Decodes the UTF-8 sequence at s[0..avail); returns its length, or 0 for a broken sequence.
constexpr std::size_t decodeUtf8(const char* s, std::size_t avail, char32_t& c) {
    auto b = static_cast<unsigned char>(s[0]);
    std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || len > avail) return 0;
    c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return len;
}
} // namespace detail

// A cp1252 string made at compile time from a UTF-8 literal of N bytes (never longer).
template <std::size_t N>
struct CpText {
    char bytes[N]{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {bytes, size}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(bytes, size); }
    std::string str() const { return std::string(bytes, size); }
};

template <std::size_t N>
consteval CpText<N> cp(const char (&utf8)[N]) {
    CpText<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        char32_t c = 0;
        std::size_t len = detail::decodeUtf8(utf8 + i, N - 1 - i, c);
        int byte = len ? detail::byteOf(c) : -1;
        if (byte < 0) throw "not a Windows-1252 character"; // stops compilation
        out.bytes[out.size++] = static_cast<char>(byte);
        i += len;
    }
    return out;
}

// cp1252 bytes to UTF-8; undefined bytes become U+FFFD.
std::string toUtf8(std::string_view cp1252);
// UTF-8 to cp1252 bytes; characters cp1252 lacks become '?'.
std::string fromUtf8(std::string_view utf8);

} // namespace plat
