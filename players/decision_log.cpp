#include "players/decision_log.h"

#include "engine/services/player_services.h"
#include "players/players_host.h"

namespace {
// The panel shows a few lines; older ones would only cost memory and painting time.
constexpr std::size_t kKeptLines = 40;
const std::string kLineBreak = "\n\r";
} // namespace

void appendDecisionLog(const std::string& line) {
    decisionLog += kLineBreak + line;
    std::size_t cut = decisionLog.size();
    for (std::size_t lines = 0; lines < kKeptLines && cut != std::string::npos && cut > 0; ++lines)
        cut = decisionLog.rfind(kLineBreak, cut - 1);
    if (cut != std::string::npos && cut > 0) decisionLog.erase(0, cut);
    playersHost.showDecisionLog(decisionLog);
}
