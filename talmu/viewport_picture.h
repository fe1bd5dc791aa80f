// The picture of the viewport's size from the window's lower left corner, read back from a
// colour buffer (GL_BACK or GL_FRONT): what the tests and benchmarks look at and keep.
#pragma once

#include "platform/picture.h"

plat::Picture readViewportPicture(unsigned buffer);
