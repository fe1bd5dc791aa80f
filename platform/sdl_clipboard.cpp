/*
 * Keeps clipboard text in cp1252 for callers and converts to and from UTF-8 for SDL; headless runs
 * use a string in memory instead.
 */
#include "platform/clipboard.h"

#include "platform/cp1252.h"
#include "platform/headless.h"

#include <SDL.h>

namespace plat {

namespace {

std::string headlessClipboard; // cp1252

} // namespace

bool setClipboardText(std::string_view textCp1252) {
    if (headless()) {
        headlessClipboard = std::string(textCp1252);
        return true;
    }
    return SDL_SetClipboardText(toUtf8(textCp1252).c_str()) == 0;
}

std::string clipboardText() {
    if (headless()) return headlessClipboard;
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    std::string result = fromUtf8(text);
    // SDL allocated the text, so SDL frees it.
    SDL_free(text);
    return result;
}

} // namespace plat
