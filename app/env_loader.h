// How the environment loader reaches files, textures, the loading screen and the error log:
// the main form's in the game, a recording stand-in in tests.
#pragma once

#include "platform/files.h"
#include "platform/picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Tglapp;

struct TEnvLoader {
    std::function<bool(const std::string& path)> exists;
    // The whole file, refused when larger than limit.
    std::function<plat::TFileRead(const std::string& path, std::size_t limit)> readFile;
    // Replaces the file safely; false when it cannot be written.
    std::function<bool(const std::string& path, const std::string& bytes)> writeFile;
    // A texture from a picture file, a custom texture (loaded again with every new GL context),
    // and a texture from a picture in memory; each returns its id.
    std::function<std::int32_t(const std::string& path)> loadTexture;
    std::function<std::int32_t(const std::string& path)> loadCustomTexture;
    std::function<std::int32_t(const plat::Picture& picture)> uploadPicture;
    // Deletes a texture that was replaced.
    std::function<void(std::int32_t id)> freeTexture;
    // The loading screen: its bar at percent, its caption.
    std::function<void(int percent)> progress;
    std::function<void(const std::string& text)> caption;
    // One line of errors.txt.
    std::function<void(const std::string& line)> log;
};

// The files through the platform layer; textures, the loading screen and the log do nothing.
TEnvLoader fileEnvLoader();
// The files, and the main form's textures, loading screen and error log.
TEnvLoader formEnvLoader(Tglapp& form);
