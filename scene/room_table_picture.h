// The room picture, the table top and its light map come out the same every frame while the
// camera, the window, the lights, the pictures and the options that reach them stay the same.
// In frames with the mirror (whose table layers write no depth) their pixels are kept in a
// texture after drawing and drawn back from it, which costs the software renderer a fraction of
// the layers' textured, lit and blended passes.
#pragma once

#include <functional>

// Draws the room and the table through `draw`, or puts back the pixels `draw` left when it ran
// with the same inputs (kept from the second frame of unchanged inputs on). Either way the GL
// state afterwards is the one `draw` leaves.
void drawRoomAndTableKept(const std::function<void()>& draw);

// Forgets the kept pixels: the next frame draws the layers again.
void forgetRoomAndTable();
