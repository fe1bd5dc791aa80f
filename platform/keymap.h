// Physical keys to the Windows virtual-key codes a German keyboard layout gives.
#pragma once

namespace plat {

// 0 for keys the program does not know (the Super keys among them).
int virtualKeyFromScancode(int sdlScancode);

} // namespace plat
