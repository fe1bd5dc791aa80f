// The picture built into the launcher, shown when pic.bmp cannot be read: the program's name
// over a card table's felt with two playing cards.
#pragma once

#include "platform/launcher_image.h"

namespace launcher {

inline constexpr int kPictureWidth = 197, kPictureHeight = 314;

plat::Image fallbackPicture();

} // namespace launcher
