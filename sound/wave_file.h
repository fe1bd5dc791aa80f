// A minimal reader of RIFF/WAVE files: checks the header, finds the "fmt " and "data" chunks,
// accepts only uncompressed PCM and then reads the sample data in blocks.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#pragma pack(push, 1)
// The first up to 18 bytes of the "fmt " chunk, in the file's little-endian layout.
struct TWaveFormat {
    std::uint16_t formatTag;
    std::uint16_t channels;
    std::uint32_t samplesPerSec;
    std::uint32_t avgBytesPerSec;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
    std::uint16_t extraSize;
};
#pragma pack(pop)
static_assert(sizeof(TWaveFormat) == 18);

// Status of a TWaveFile.
enum TWaveStatus : std::uint8_t {
    wsOk = 0,
    wsEmpty = 1, // file empty or not open
    wsCannotOpen = 2,
    wsNoRiff = 3,
    wsNoWave = 4,
    wsBadFile = 5, // RIFF size differs from the file size, or a format neither PCM nor ADPCM
    wsAdpcm = 9,   // recognised and refused
};

struct TWaveFile {
    std::unique_ptr<std::istream> stream; // none when closed
    std::uint64_t fileSize = 0;           // bytes
    std::uint32_t dataOffset = 0;         // file position of the first data byte
    std::uint32_t dataSize = 0;           // bytes, as the "data" chunk states
    std::uint32_t sampleCount = 0;        // from "fact", or computed for PCM
    TWaveFormat format{};                 // first, so that its fields stay aligned
    std::uint8_t status = wsOk;
};

// Opens the file and parses it; false with status 2 when it cannot be opened.
bool waveOpen(const std::string& file, TWaveFile& wave);
// Parses the header of an open stream. Every refusal closes the stream.
bool waveParse(std::unique_ptr<std::istream> stream, TWaveFile& wave);
// Reads at most count bytes of the data chunk from the current position; -1 (status 1) without
// an open stream.
std::int32_t waveRead(TWaveFile& wave, std::uint32_t count, std::uint8_t* buffer);
// Closes the stream and clears the record; true when a stream was open.
bool waveClose(TWaveFile& wave);
