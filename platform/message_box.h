// Native blocking message boxes. In headless runs one line goes to stderr and the default
// answer is returned at once.
#pragma once

#include <string_view>

namespace plat {

enum class BoxButtons { Ok, YesNo };

// Answers as the Windows ids: 1 OK, 6 Yes, 7 No. Texts are cp1252.
int messageBox(std::string_view textCp1252, std::string_view titleCp1252, BoxButtons buttons = BoxButtons::Ok,
               int defaultAnswer = 1);

} // namespace plat
