// Hand-made RIFF files for the WAV reader's and the sound library's tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace riff {

inline std::string u32(std::uint32_t v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}
inline std::string u16(std::uint16_t v) {
    std::string s(2, '\0');
    std::memcpy(s.data(), &v, 2);
    return s;
}
inline std::string chunk(const std::string& id, const std::string& body) {
    return id + u32(std::uint32_t(body.size())) + body;
}
// A "fmt " body of 16 bytes.
inline std::string fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    std::uint16_t align = std::uint16_t(channels * bits / 8);
    return u16(tag) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits);
}
// "RIFF", the exact size, "WAVE" and the chunks.
inline std::string file(const std::string& chunks) {
    return "RIFF" + u32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

} // namespace riff
