// Headless runs (KESTROVA_HEADLESS=1): no blocking boxes, injected input, an always-active window.
#pragma once

namespace plat {

bool headless();
void setHeadless(bool on); // tests switch it on without touching the environment

} // namespace plat
