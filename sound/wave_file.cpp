/*
 * Parses a RIFF/WAVE header and serves the sample bytes of PCM files. waveOpen hands a file stream
 * to waveParse, which moves it into the record, walks the chunks and leaves it at the first data
 * byte; waveRead continues from there. The stream's own position is the read cursor, so moving it
 * elsewhere changes what the next read returns.
 */
#include "sound/wave_file.h"

#include "platform/paths.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// Copies the bytes in the host's order, so it relies on a little-endian machine. memcpy allows p
// to be unaligned.
std::uint32_t littleEndian32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool readExactly(std::istream& in, char* into, std::size_t n) {
    in.read(into, std::streamsize(n));
    return std::size_t(in.gcount()) == n;
}

bool refuse(TWaveFile& wave, std::uint8_t status) {
    wave.stream.reset();
    wave.status = status;
    return false;
}

} // namespace

bool waveOpen(const std::string& file, TWaveFile& wave) {
    auto stream = std::make_unique<std::ifstream>(plat::resolvePath(file), std::ios::binary);
    if (!*stream) {
        wave = TWaveFile{};
        wave.status = wsCannotOpen;
        return false;
    }
    return waveParse(std::move(stream), wave);
}

bool waveParse(std::unique_ptr<std::istream> stream, TWaveFile& wave) {
    // The cleared record matters to the scan below, where a format tag of 0 means that no "fmt "
    // chunk has been taken yet.
    wave = TWaveFile{};
    wave.stream = std::move(stream);
    std::istream& in = *wave.stream;
    in.seekg(0, std::ios::end);
    std::streamoff end = in.tellg();
    in.seekg(0);
    if (end <= 0) return refuse(wave, wsEmpty);
    wave.fileSize = std::uint64_t(end);

    char header[8];
    if (!readExactly(in, header, 8) || std::memcmp(header, "RIFF", 4) != 0) return refuse(wave, wsNoRiff);
    // The RIFF size leaves out its own 8-byte header: a file of 1044 bytes must state 1036.
    if (std::uint64_t(littleEndian32(header + 4)) + 8 != wave.fileSize) return refuse(wave, wsBadFile);
    char mark[4];
    if (!readExactly(in, mark, 4) || std::memcmp(mark, "WAVE", 4) != 0) return refuse(wave, wsNoWave);

    // Chunk scan: up to "data", the end of the file, or a chunk that runs past it.
    bool haveData = false;
    std::uint64_t position = 12;
    while (position + 8 <= wave.fileSize) {
        char chunk[8];
        if (!readExactly(in, chunk, 8)) break;
        std::uint32_t size = littleEndian32(chunk + 4);
        position += 8;
        if (std::memcmp(chunk, "data", 4) == 0) {
            wave.dataSize = size;
            wave.dataOffset = std::uint32_t(position);
            haveData = true;
            break;
        }
        if (position + size > wave.fileSize) break;
        std::uint32_t consumed = 0;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && wave.format.formatTag == 0) {
            // Takes at most 18 bytes. A 16-byte chunk leaves extraSize at 0, and the tail of a
            // longer one is skipped below.
            consumed = std::min<std::uint32_t>(size, sizeof(TWaveFormat));
            readExactly(in, reinterpret_cast<char*>(&wave.format), consumed);
        } else if (std::memcmp(chunk, "fact", 4) == 0 && wave.sampleCount == 0 && wave.format.formatTag == 2 &&
                   size >= 4) {
            char count[4];
            readExactly(in, count, 4);
            wave.sampleCount = littleEndian32(count);
            consumed = 4;
        }
        // The rest of the chunk, and the pad byte that follows a chunk of odd size.
        position += size + (size & 1);
        // Skips what was not read: a "fmt " chunk of 19 bytes has 18 consumed, leaving 1 byte plus
        // 1 pad byte.
        in.seekg(std::streamoff(size - consumed + (size & 1)), std::ios::cur);
    }

    switch (wave.format.formatTag) {
    case 0: // no "fmt " chunk
        // This refusal returns false with status 0, so the result must be tested, not the status
        // alone.
        return refuse(wave, wsOk);
    case 1: {
        if (!haveData) return refuse(wave, wsOk);
        // 176400 bytes per second at 44100 Hz give 4 bytes per frame, so 1000 data bytes count as
        // 250 samples. A zero rate or a zero quotient gives 0 instead of a division by zero.
        std::uint32_t bytesPerFrame =
            wave.format.samplesPerSec ? wave.format.avgBytesPerSec / wave.format.samplesPerSec : 0;
        wave.sampleCount = bytesPerFrame ? wave.dataSize / bytesPerFrame : 0;
        wave.status = wsOk;
        in.clear();
        in.seekg(wave.dataOffset);
        return true;
    }
    case 2:
        return refuse(wave, wsAdpcm);
    default:
        return refuse(wave, wsBadFile);
    }
}

std::int32_t waveRead(TWaveFile& wave, std::uint32_t count, std::uint8_t* buffer) {
    if (!wave.stream) {
        wave.status = wsEmpty;
        return -1;
    }
    std::istream& in = *wave.stream;
    std::streamoff at = in.tellg();
    std::uint64_t dataEnd = std::uint64_t(wave.dataOffset) + wave.dataSize;
    // With data at 44 and 1000 bytes long, the end is 1044; at position 1000 a request for 512
    // bytes is cut to 44. A position past the end, or a failed tellg, leaves 0.
    std::uint64_t left = at >= 0 && std::uint64_t(at) < dataEnd ? dataEnd - std::uint64_t(at) : 0;
    std::uint32_t wanted = std::uint32_t(std::min<std::uint64_t>({count, left, 0x7fffffff}));
    in.read(reinterpret_cast<char*>(buffer), wanted);
    std::int32_t got = std::int32_t(in.gcount());
    // A read that hits the end of the file sets the fail flag, and tellg would then give -1 on the
    // next call.
    in.clear();
    return got;
}

bool waveClose(TWaveFile& wave) {
    bool wasOpen = wave.stream != nullptr;
    wave = TWaveFile{};
    return wasOpen;
}
