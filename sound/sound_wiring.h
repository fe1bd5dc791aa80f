// Start-up and shut-down of the sound subsystem.
#pragma once

#include <functional>

struct TTLMOptions;

// Makes `snd` on the system's default sound device (or silent without one) and fills the
// engine's sound slots that this subsystem serves.
void installSoundServices(const TTLMOptions& options, std::function<bool()> closing);
// Frees `snd`; the slots go back to silence.
void releaseSoundServices();
