/*
 * Builds a complete PCM wave file in memory as a byte string. The sample overload turns its vector
 * into raw bytes and passes them to the general form, whose result writeWaveFile stores. Numbers
 * and samples are copied in the host's byte order, so the format's little-endian layout needs a
 * little-endian machine.
 */
#include "sound/wave_writer.h"

#include "platform/files.h"

#include <cstring>

namespace {
template <class T>
void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}
} // namespace

std::string makeWaveFile(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, const std::string& data) {
    std::uint16_t blockAlign = std::uint16_t(channels * bits / 8);
    std::string out;
    out.reserve(44 + data.size());
    out += "RIFF";
    // The 36 bytes are "WAVE" (4), the "fmt " chunk (8 + 16) and the "data" header (8). 1000 data
    // bytes give 1036, the size waveParse expects of this 1044-byte file.
    put<std::uint32_t>(out, std::uint32_t(36 + data.size()));
    out += "WAVEfmt ";
    put<std::uint32_t>(out, 16);
    put<std::uint16_t>(out, 1); // PCM
    put<std::uint16_t>(out, channels);
    put<std::uint32_t>(out, rate);
    put<std::uint32_t>(out, rate * blockAlign);
    put<std::uint16_t>(out, blockAlign);
    put<std::uint16_t>(out, bits);
    out += "data";
    put<std::uint32_t>(out, std::uint32_t(data.size()));
    out += data;
    return out;
}

std::string makeWaveFile(std::uint32_t rate, std::uint16_t channels, const std::vector<std::int16_t>& samples) {
    std::string data(samples.size() * sizeof(std::int16_t), '\0');
    std::memcpy(data.data(), samples.data(), data.size());
    return makeWaveFile(rate, channels, 16, data);
}

bool writeWaveFile(const std::string& path, std::uint32_t rate, std::uint16_t channels,
                   const std::vector<std::int16_t>& samples) {
    return plat::writeFileSafely(path, makeWaveFile(rate, channels, samples));
}
