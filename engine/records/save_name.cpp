/*
 * Checks a saved game's name and turns an accepted one into a relative path in the save folder; a
 * refused name brings a message and leaves path unchanged.
 */
#include "engine/records/save_name.h"

#include "engine/services/ui_services.h"
#include "platform/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kSaveFolder = "save";

bool isControl(char c) {
    // Where char is signed, bytes from 128 up would be negative and count as control characters
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

} // namespace

bool isSafeSaveName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || isControl(c); });
}

bool savedGamePath(const std::string& name, std::string& path) {
    if (!isSafeSaveName(name)) {
        msgboxi(msgBadSaveName, name);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(plat::resolvePath(kSaveFolder), ec);
    path = std::string(kSaveFolder) + "\\" + name;
    return true;
}
