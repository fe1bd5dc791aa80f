// The form's mouse handlers and the application's key handler: the entries of the hit test
// and of keyboard navigation. The mouse handlers use the last polled position.
#include "talmu/application.h"

void TTLMApplication::FormMouseDownHandler(int, int, int) {
    CallGameHook(hkMouseDown, hkMouseDown);
    Coords(mousex, mousey, 0, 0, 1, 2);
    kcon = false;
}

void TTLMApplication::FormMouseUpHandler(int, int, int) { Coords(mousex, mousey, 0, 0, 1, 0); }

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
