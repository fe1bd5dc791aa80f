/*
 * Caches the headless answer from the environment on the first query; unset, empty and "0" mean
 * off, and an earlier setHeadless skips the environment.
 */
#include "platform/headless.h"

#include <cstdlib>
#include <cstring>

namespace plat {

namespace {
int headlessState = -1; // -1: not yet read from the environment
}

bool headless() {
    if (headlessState < 0) {
        const char* v = std::getenv("KESTROVA_HEADLESS");
        headlessState = (v && std::strcmp(v, "0") != 0 && *v) ? 1 : 0;
    }
    return headlessState == 1;
}

void setHeadless(bool on) { headlessState = on ? 1 : 0; }

} // namespace plat
