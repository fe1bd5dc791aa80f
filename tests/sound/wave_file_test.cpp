/*
 * Checks how RIFF/WAVE bytes are parsed, read and closed. One test sends a table of byte strings,
 * built with the riff helpers, through waveParse and compares the result, the status and the
 * header values. Another reads on from a parsed stream until the data is used up and then closes
 * it, and the last goes through real files on disk. They rest on one rule: a TWaveFile holds an
 * open stream after a successful parse and none after a refusal.
 */
#include "riff_builder.h"
#include "sound/wave_file.h"
#include "sound/wave_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using namespace riff;

// ok and status are separate, since a scan that merely runs out of chunks is refused with wsOk.
// The last three fields default to 0 and are compared only for accepted files, so refused rows
// leave them out.
struct WaveCase {
    const char* name;
    std::string bytes;
    bool ok;
    std::uint8_t status;
    std::uint32_t dataSize = 0;
    std::uint16_t bits = 0;
    std::uint32_t sampleCount = 0;
};

std::string pcmData(std::size_t bytes) { return chunk("data", std::string(bytes, '\x10')); }

std::vector<WaveCase> cases() {
    const std::string pcm16 = chunk("fmt ", fmt(1, 1, 22050, 16));
    // The bit depth is the last 2 of the 16 format bytes; cutting to 14 removes it, and the row
    // expects 0 bits.
    std::string old14 = chunk("fmt ", fmt(1, 1, 11025, 8).substr(0, 14));
    std::string long22 = chunk("fmt ", fmt(1, 2, 44100, 16) + u16(0) + u16(0x7777) + u16(0x7777));
    std::string riffOff = file(pcm16 + pcmData(100));
    // Offset 4 is the lowest byte of the RIFF size, so the header now claims one byte more than
    // follows.
    riffOff[4] = char(riffOff[4] + 1);
    std::string rifx = file(pcm16 + pcmData(8));
    rifx[3] = 'X';
    std::string noWave = file(pcm16 + pcmData(8));
    noWave.replace(8, 4, "WAVX");
    // An odd chunk before the format, with its pad byte.
    std::string odd = chunk("LIST", "abc") + std::string(1, '\0');
    // A chunk that ends exactly at file position 2048; the data follows it.
    std::string filler = chunk("junk", std::string(2048 - 12 - 8, 'j'));
    // This chunk and the next claim 0xFFFFFFFF bytes but bring 16. Skipping such a chunk ends the
    // scan, while a data chunk of that size is accepted with the claim unchanged: at 2 bytes per
    // sample it gives 0x7FFFFFFF samples, rounded down.
    std::string hugeChunk = std::string("junk") + u32(0xFFFFFFFF) + std::string(16, 'j');
    std::string hugeData = std::string("data") + u32(0xFFFFFFFF) + std::string(16, '\x10');
    return {
        {"pcm", file(pcm16 + pcmData(100)), true, wsOk, 100, 16, 50},
        {"format of 14 bytes has no bits", file(old14 + pcmData(10)), true, wsOk, 10, 0, 10},
        {"format of 22 bytes reads 18, skips 4", file(long22 + pcmData(40)), true, wsOk, 40, 16, 10},
        {"fact chunk in pcm is skipped", file(pcm16 + chunk("fact", u32(999)) + pcmData(20)), true, wsOk, 20, 16, 10},
        {"odd chunk and its pad byte", file(odd + pcm16 + pcmData(20)), true, wsOk, 20, 16, 10},
        {"chunk ending at 2048 does not stop the scan", file(filler + pcm16 + pcmData(20)), true, wsOk, 20, 16, 10},
        {"rate 0 divides by nothing", file(chunk("fmt ", fmt(1, 1, 0, 16)) + pcmData(20)), true, wsOk, 20, 16, 0},
        {"data size past the end is kept for the caller", file(pcm16 + hugeData), true, wsOk, 0xFFFFFFFF, 16,
         0x7FFFFFFF},
        {"empty", "", false, wsEmpty},
        {"riff size one off", riffOff, false, wsBadFile},
        {"RIFX", rifx, false, wsNoRiff},
        {"no WAVE mark", noWave, false, wsNoWave},
        {"adpcm", file(chunk("fmt ", fmt(2, 1, 22050, 4)) + chunk("fact", u32(5)) + pcmData(8)), false, wsAdpcm},
        {"extensible", file(chunk("fmt ", fmt(0xFFFE, 2, 44100, 16)) + pcmData(8)), false, wsBadFile},
        {"no fmt chunk", file(pcmData(8)), false, wsOk},
        {"no data chunk", file(pcm16 + chunk("LIST", "abcd")), false, wsOk},
        {"chunk size 0xFFFFFFFF ends the scan", file(pcm16 + hugeChunk), false, wsOk},
    };
}

TEST(WaveFile, ParsesAndRefusesAsItsStatusSays) {
    for (const WaveCase& c : cases()) {
        SCOPED_TRACE(c.name);
        TWaveFile wave;
        EXPECT_EQ(waveParse(std::make_unique<std::istringstream>(c.bytes), wave), c.ok);
        EXPECT_EQ(wave.status, c.status);
        // Every refusal closes the stream.
        EXPECT_EQ(wave.stream != nullptr, c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(wave.format.formatTag, 1);
        EXPECT_EQ(wave.dataSize, c.dataSize);
        EXPECT_EQ(wave.format.bitsPerSample, c.bits);
        EXPECT_EQ(wave.sampleCount, c.sampleCount);
        // dataOffset points at the first sample byte; the chunk's name lies 8 bytes before it, 4
        // for the name and 4 for the size.
        EXPECT_EQ(c.bytes.substr(wave.dataOffset - 8, 4), "data");
    }
}

TEST(WaveFile, ReadsOnlyTheDataThatFollows) {
    std::string data = "0123456789";
    std::string bytes = file(chunk("fmt ", fmt(1, 1, 8000, 8)) + chunk("data", data) + chunk("LIST", "tail"));
    TWaveFile wave;
    ASSERT_TRUE(waveParse(std::make_unique<std::istringstream>(bytes), wave));
    std::uint8_t buffer[64];
    EXPECT_EQ(waveRead(wave, 4, buffer), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "0123");
    // 4 of the 10 bytes are gone, so a request for 64 gets the last 6.
    EXPECT_EQ(waveRead(wave, 64, buffer), 6); // not the chunk after the data
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "456789");
    EXPECT_EQ(waveRead(wave, 64, buffer), 0);
    EXPECT_TRUE(waveClose(wave));
    EXPECT_FALSE(waveClose(wave));
    // After the close a read gives -1, which sets it apart from the 0 at the end of the data.
    EXPECT_EQ(waveRead(wave, 4, buffer), -1);
    EXPECT_EQ(wave.status, wsEmpty);
}

TEST(WaveFile, OpensFilesAndTellsWhenItCannot) {
    TWaveFile wave;
    EXPECT_FALSE(waveOpen("no_such_folder/none.wav", wave));
    EXPECT_EQ(wave.status, wsCannotOpen);

    std::string bytes = makeWaveFile(22050, 1, std::vector<std::int16_t>(300, 7));
    std::string path = ::testing::TempDir() + "/written.wav";
    ASSERT_TRUE(writeWaveFile(path, 22050, 1, std::vector<std::int16_t>(300, 7)));
    ASSERT_TRUE(waveOpen(path, wave));
    EXPECT_EQ(wave.fileSize, bytes.size());
    // 300 samples of 2 bytes each; the same 2 bytes make 22050 x 2 = 44100 bytes per second below.
    EXPECT_EQ(wave.dataSize, 600u);
    EXPECT_EQ(wave.sampleCount, 300u);
    EXPECT_EQ(wave.format.avgBytesPerSec, 44100u);
    waveClose(wave);
}

} // namespace
