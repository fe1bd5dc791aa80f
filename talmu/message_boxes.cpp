// Message boxes and the error log.
#include "talmu/application.h"

#include "platform/files.h"
#include "platform/message_box.h"

int TTLMApplication::msgbox(const std::string& text, const std::string& title, int kind) {
    return plat::messageBox(text, title, kind == 4 ? plat::BoxButtons::YesNo : plat::BoxButtons::Ok,
                            kind == 4 ? 7 : 1);
}

void TTLMApplication::ShowInfoBox(const std::string& text, const std::string& title) {
    msgbox(text, title, 0);
}

void TTLMApplication::pException(const std::exception& e) {
    plat::appendFile(workdir + "/errors.txt", std::string("\r\n") + e.what());
    if (edrop) return;
    plat::messageBox(e.what(), "Fehler in " + exename);
    appstate = 3;
}
