// Start-up and shut-down of the sound subsystem.
#pragma once

#include <functional>
#include <string>

struct TTLMOptions;

// Fills the engine's sound slots: the phrase tables and the sound player are made by their
// create slots (the player on the system's default sound device, silent without one) and freed
// by their free slots. `closing` tells whether the application is shutting down.
void installSoundServices(const TTLMOptions& options, std::function<bool()> closing, const std::string& workdir);
