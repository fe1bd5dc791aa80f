// The framework's options as the scene reads them: those of the main form once it is set,
// the defaults before (tools and tests that draw without a form).
#pragma once

#include "talmu/options.h"

const TTLMOptions& sceneOptions();
