/*
 * Encodes pictures in memory and passes the finished bytes to writeFile, where a failed write
 * becomes an exception.
 */
#include "assets/art/picture_files.h"

#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/image_jpeg.h"

#include <stdexcept>

namespace art {

void writeFile(const std::string& path, const std::string& bytes) {
    if (!plat::writeFileSafely(path, bytes)) throw std::runtime_error("cannot write " + path);
}

void writeBmp(const std::string& path, const plat::Picture& picture) { writeFile(path, plat::encodeBmp(picture)); }

void writeJpeg(const std::string& path, const plat::Picture& picture, int quality) {
    std::string error;
    const auto bytes = plat::encodeJpeg(picture, quality, error);
    // Thrown before anything is written, so a failed encoding leaves a file already at this path
    // as it was.
    if (!bytes) throw std::runtime_error(path + ": " + error);
    writeFile(path, *bytes);
}

} // namespace art
