// What the launcher's window says when an installer could not be started, in the language
// of the button that was pressed. UTF-8, as the window's font takes it.
#pragma once

#include "launcher/installer.h"

#include <string>

namespace launcher {

std::string failureText(const InstallOutcome& outcome, Installer which);

} // namespace launcher
