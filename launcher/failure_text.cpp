/*
 * Turns the outcome of starting an installer into one sentence for the form's status area. The
 * installer chosen decides the language, and the failure kind decides the sentence.
 */
#include "launcher/failure_text.h"

#include <cstring>

namespace launcher {

std::string failureText(const InstallOutcome& outcome, Installer which) {
    const std::string file = installerFileName(which);
    // Copied into a string at once, because strerror may reuse its buffer on a later call. The
    // wording comes from the C library, so it does not follow the button's language.
    const std::string reason = std::strerror(outcome.error);
    const bool german = which == Installer::German;
    switch (outcome.failure) {
    case InstallFailure::None:
        // An empty text clears an earlier failure from the form, and the painter then draws no
        // status box.
        return {};
    case InstallFailure::InstallerMissing:
        return german ? file + " wurde in diesem Ordner nicht gefunden." : file + " was not found in this folder.";
    case InstallFailure::NameTaken:
        return german ? std::string(kOpenedName) +
                            " gibt es hier schon. Bitte entfernen oder umbenennen und erneut versuchen."
                      : std::string(kOpenedName) + " already exists here. Remove or rename it, then try again.";
    case InstallFailure::NoPermission:
        return german ? "Keine Berechtigung, " + file + " in diesem Ordner umzubenennen."
                      : "No permission to rename " + file + " in this folder.";
    case InstallFailure::RenameFailed:
        return german ? file + " konnte nicht umbenannt werden: " + reason + "."
                      : file + " could not be renamed: " + reason + ".";
    case InstallFailure::StartFailed:
        return german ? "Das Installationsprogramm konnte nicht gestartet werden: " + reason + "."
                      : "The installer could not be started: " + reason + ".";
    }
    // Reached only by a value outside the cases above, which all return.
    return {};
}

} // namespace launcher
