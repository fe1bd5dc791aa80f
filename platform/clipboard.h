// The system clipboard's text. Headless runs keep the text in the process, where tests read it.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Puts cp1252 text on the clipboard; false when the clipboard could not take it.
bool setClipboardText(std::string_view textCp1252);
// The clipboard's text as cp1252 ("" when it holds none).
std::string clipboardText();

} // namespace plat
