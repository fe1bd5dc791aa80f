// Message boxes and the error log.
#include "talmu/application.h"

#include "platform/files.h"
#include "platform/message_box.h"

#include <cstdio>

int TTLMApplication::msgbox(const std::string& text, const std::string& title, int kind) {
    return plat::messageBox(text, title, kind == 4 ? plat::BoxButtons::YesNo : plat::BoxButtons::Ok,
                            kind == 4 ? 7 : 1);
}

void TTLMApplication::ShowInfoBox(const std::string& text, const std::string& title) {
    msgbox(text, title, 0);
}

// The log is rewritten whole through a temporary file, so a failed write never loses the entries
// before it; a log that cannot be written is reported on stderr and does not stop the caller.
void TTLMApplication::AppendErrorLog(const std::string& message) {
    std::string path = workdir + "\\errors.txt";
    std::string log = plat::readFile(path).value_or("") + "\r\n" + message;
    if (!plat::writeFileSafely(path, log)) std::fprintf(stderr, "errors.txt: %s\n", message.c_str());
}

void TTLMApplication::pException(const std::exception& e) {
    AppendErrorLog(e.what());
    if (edrop) return;
    plat::messageBox(e.what(), "Fehler in " + exename);
    appstate = 3;
}
