// Fades and the dialog painter.
#include "talmu/application.h"

void TTLMApplication::BlendTimersStep() {}

void TTLMApplication::DialogBlendCheck() {}

void TTLMApplication::DialogPaint() {}
