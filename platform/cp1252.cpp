/*
 * Converts text between cp1252 and UTF-8 one character at a time, sharing the header's table and
 * decoder with the compile-time cp(). Neither direction fails: what has no counterpart becomes a
 * replacement character.
 */
#include "platform/cp1252.h"

namespace plat {

// Three bytes are the longest form needed, as toUtf8 passes no code point above 0xFFFF: 0x20AC
// gives E2 82 AC.
static void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char ch : cp1252) {
        auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0) c = detail::kCp1252High[b - 0x80] ? detail::kCp1252High[b - 0x80] : 0xFFFD;
        appendUtf8(out, c);
    }
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        std::size_t len = detail::decodeUtf8(utf8.data() + i, utf8.size() - i, c);
        int byte = len ? detail::byteOf(c) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
        // A broken sequence skips one byte, so the loop advances.
        i += len ? len : 1;
    }
    return out;
}

} // namespace plat
