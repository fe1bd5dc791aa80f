// Mouse and keyboard events of the dialogs.
#include "talmu/application.h"

void TTLMApplication::Coords(int, int, bool) {
    AdvanceAngles();
}

void TTLMApplication::FormMouseDownHandler(int, int, int) {
    CallGameHook(hkMouseDown, hkMouseDown);
}

void TTLMApplication::FormMouseUpHandler(int, int, int) {}

// Real wheel turns never reach the game hook: the hook reads its arguments as click targets.
void TTLMApplication::FormMouseWheelHandler(int) {}

void TTLMApplication::AppMessageHandler(int key, bool) {
    kchandled = false;
    CallGameHook(hkKey, key);
}

void TTLMApplication::FormKeyUpHandler(int) {}
