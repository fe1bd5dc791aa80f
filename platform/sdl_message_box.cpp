/*
 * Shows a modal SDL box and returns the id of the pressed button: 1 for OK, 6 for Ja, 7 for Nein.
 * Where no box can be shown, the text goes to stderr and the caller's default is the answer.
 */
#include "platform/message_box.h"

#include "platform/cp1252.h"
#include "platform/headless.h"
#include "platform/sdl_state.h"

#include <cstdio>

namespace plat {

int messageBox(std::string_view textCp1252, std::string_view titleCp1252, BoxButtons buttons, int defaultAnswer) {
    std::string text = toUtf8(textCp1252);
    std::string title = toUtf8(titleCp1252);
    if (headless() || !sdl::ensureVideo()) {
        std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
        return defaultAnswer;
    }
    SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"};
    SDL_MessageBoxButtonData yesNo[2] = {{0, 7, "Nein"}, {0, 6, "Ja"}};
    // A default of 6 puts the Return key on Ja; a value matching neither id leaves it on no
    // button.
    for (auto& b : yesNo)
        if (b.buttonid == defaultAnswer) b.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = sdl::window();
    data.title = title.c_str();
    data.message = text.c_str();
    data.numbuttons = buttons == BoxButtons::Ok ? 1 : 2;
    data.buttons = buttons == BoxButtons::Ok ? &ok : yesNo;
    int answer = defaultAnswer;
    // SDL reports -1 when the box was closed without a button, which counts as the default answer.
    if (SDL_ShowMessageBox(&data, &answer) != 0 || answer < 0) {
        std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
        return defaultAnswer;
    }
    return answer;
}

} // namespace plat
