// The form's mouse handlers and the application's key handler: the entries of the hit test
// and of keyboard navigation. A press or release is hit-tested at its own position: the frame's
// poll may be a slow frame behind, and the pointer can move and press between two polls.
#include "talmu/application.h"

void TTLMApplication::FollowPointer(int x, int y) {
    if (x == mousex && y == mousey) return; // where the last hit test was made
    // A hover step without dragging: the event's position is the window's of when it was made,
    // and a dragged window has moved since; the frame's poll drives the drag.
    Coords(x, y, 0, 0, 0, 1);
    lastMouseX = x;
    lastMouseY = y;
}

void TTLMApplication::FormMouseDownHandler(int, int x, int y) {
    CallGameHook(hkMouseDown, hkMouseDown);
    x = HitTestX(x);
    FollowPointer(x, y);
    Coords(x, y, 0, 0, 1, 2);
    kcon = false;
}

void TTLMApplication::FormMouseUpHandler(int, int x, int y) {
    x = HitTestX(x);
    FollowPointer(x, y);
    Coords(x, y, 0, 0, 1, 0);
}

// Real wheel turns never reach the game hook: the hook reads its arguments as click targets.
void TTLMApplication::FormMouseWheelHandler(int delta) { Coords(mousex, mousey, 1, 0, 1, delta); }

// The game sees every key first and consumes it by setting kchandled.
void TTLMApplication::AppMessageHandler(int key, bool shift) {
    kchandled = false;
    CallGameHook(hkKey, key);
    if (!kchandled) KeyNavigate(key & 0xFFFF, shift);
}

void TTLMApplication::FormKeyUpHandler(int) {
    if (kcon) kcblock = false;
}
