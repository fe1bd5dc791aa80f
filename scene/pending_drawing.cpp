// Stand-ins for the drawing modules still to come: each draws nothing. A module that is built
// takes its functions out of this file.
#include "scene/frame_pass_entries.h"

void drawSeatHud(int) {}

void drawTextBubble(const std::string&, int, float) {}

void moveToSeatLabel(int, int) {}

void drawBlindsCaption() {}
