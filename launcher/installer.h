// Starting the chosen installer: it is renamed to install.exe in the launcher's folder and
// opened under that name.
#pragma once

#include <filesystem>

namespace launcher {

enum class Installer { English, German };

inline constexpr const char* kOpenedName = "install.exe";
const char* installerFileName(Installer which); // "install_eng.exe" or "install_de.exe"

enum class InstallFailure {
    None,
    InstallerMissing, // the chosen installer is not in the folder
    NameTaken,        // install.exe is already there
    NoPermission,     // the folder may not be changed
    RenameFailed,     // any other reason; error says which
    StartFailed,      // renamed, but neither started nor handed to the desktop
};

struct InstallOutcome {
    InstallFailure failure = InstallFailure::None;
    int error = 0; // errno of the failed step
    bool ok() const { return failure == InstallFailure::None; }
};

// Renames the chosen installer to install.exe (never over an existing one) and starts it:
// an executable file directly, anything else (also an executable file that is no program of
// this system) through the desktop's opener. When the start fails the installer gets its own
// name back, so the user can try again; after both tries the program's error is reported.
// Does not wait.
InstallOutcome startInstaller(const std::filesystem::path& folder, Installer which);

} // namespace launcher
