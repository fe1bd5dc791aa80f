// The window in the dialogs' design units: the mouse maps it to 807 x 607, and the frame's inner
// edge on the right lies left of the window buttons' column.
#pragma once

inline constexpr int kWindowFrameRight = 772;
inline constexpr int kWindowBottom = 607;
