// The table's animation step, which the frame step runs once a frame (and the autoplay many times).
#pragma once

// The chip animator's tick, then the cards' slides and flights (moveStep).
void tableAnimationStep();
