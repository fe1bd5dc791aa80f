// Our WAV writer: PCM in a RIFF file with a 16-byte "fmt " chunk and the "data" chunk, nothing
// else, and the exact RIFF size; what every generated sound of the data folder is written with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole file for 16-bit samples (interleaved when stereo).
std::string makeWaveFile(std::uint32_t rate, std::uint16_t channels, const std::vector<std::int16_t>& samples);
// The whole file for raw PCM bytes of any width; the generators' and tests' general form.
std::string makeWaveFile(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, const std::string& data);
// Writes the file safely (temporary name, then renamed); false on failure.
bool writeWaveFile(const std::string& path, std::uint32_t rate, std::uint16_t channels,
                   const std::vector<std::int16_t>& samples);
