// The four card suits as shapes in em units: u to the right of the centre, v up from the
// baseline, about 0.8 high.
#pragma once

#include "assets/art/shapes.h"

namespace art::suits {

float club(Vec p);
float spade(Vec p);
float heart(Vec p);
float diamond(Vec p);

} // namespace art::suits
