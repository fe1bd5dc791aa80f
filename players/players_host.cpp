#include "players/players_host.h"

#include "platform/files.h"

TPlayersHost playersHost;

void logPlayersError(const std::string& text) {
    if (playersHost.logError)
        playersHost.logError(text);
    else
        plat::appendFile("errors.txt", "\r\n" + text);
}
