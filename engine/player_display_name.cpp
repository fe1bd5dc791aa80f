// A seat's name as the table shows it. The shortening to a standings cell comes with the
// standings.
#include "engine/game_object.h"

void TCG::PlayerDisplayName(int seat, bool /*shorten*/, std::string& name, const std::string& override) const {
    if (!override.empty()) {
        name = override;
        return;
    }
    if (seat >= 1 && seat <= 8 && !gs.spielername[seat].empty()) {
        name = gs.spielername[seat].str();
        return;
    }
    name = "Spieler " + std::to_string(seat);
}
