// The launcher's message loop: paint when something changed, then wait for the next input.
#pragma once

#include "launcher/form.h"
#include "launcher/form_painter.h"
#include "platform/launcher_window.h"

namespace launcher {

// Returns when the form has closed, after a started installer or at the user's wish.
void runForm(plat::LauncherWindow& window, TForm1& form, const FormPainter& painter);

} // namespace launcher
