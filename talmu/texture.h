// `TTexture`: a picture file turned into the pixel buffer a texture is made from.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A picture that exists but cannot be used: damaged, of an unsupported kind, or with an
// alpha picture of another size. It travels to the application's error handler.
class ETextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TTexture {
public:
    // Reads a ".bmp" or ".jpg" file (the extension in any case). With alpha, the alpha
    // picture beside it ("font.bmp" -> "fonta.bmp", "chips.jpg" -> "chipsa.bmp") gives each
    // pixel its alpha from its blue byte; without one, pure red (255, 0, 0) is transparent and
    // every other colour opaque. A missing file shows name + " not found" and ends the
    // program with exit status 1, as there is no picture to fall back on.
    TTexture(std::int32_t id, bool alpha, const std::string& name);

    std::int32_t id = 0;
    std::int32_t width = 0, height = 0; // pixels
    std::vector<std::uint8_t> rgb;      // 3 bytes a pixel, bottom row first; empty with alpha
    std::vector<std::uint8_t> rgba;     // 4 bytes a pixel, bottom row first; empty without
};

// The name of the alpha picture that belongs to a picture file: "a" before the extension
// of a ".bmp" name, the name without its last four characters and "a.bmp" otherwise.
std::string alphaPictureName(const std::string& name);

// Pictures uploaded into textures so far (by the program's one upload path): a copy of pixels
// drawn with textures is out of date once this has moved on.
std::uint64_t textureUploads();
