// Writing the generators' output files: each is written safely (temporary name, then renamed),
// and a failure throws with the path, so a generator stops instead of leaving a picture out.
#pragma once

#include "platform/picture.h"

#include <string>

namespace art {

void writeFile(const std::string& path, const std::string& bytes);
void writeBmp(const std::string& path, const plat::Picture& picture);
// quality: the JPEG quality, 1..100.
void writeJpeg(const std::string& path, const plat::Picture& picture, int quality = 92);

} // namespace art
