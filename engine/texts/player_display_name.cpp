// A seat's name as the table and the standings show it, and the point texts of the standings.
#include "engine/game_object.h"
#include "engine/services/ui_services.h"
#include "engine/texts/money_text.h"

namespace {

constexpr float kGlyphWidth = 11.5f;
constexpr float kCellWidth = 120.0f;

bool tooWide(const std::string& name) { return uiServices.charwidth(name) * kGlyphWidth > kCellWidth; }

// Cut one character at a time (behind a trailing "."), then the shortened name ends in "..".
void shortenToCell(std::string& name) {
    bool cut = false;
    while (!name.empty() && tooWide(name)) {
        if (name.back() == '.') name.pop_back();
        if (!name.empty()) name.pop_back();
        name += '.';
        cut = true;
    }
    if (!cut) return;
    if (name.size() >= 2 && name[name.size() - 2] == ' ') name.erase(name.size() - 2, 1);
    name += '.';
}

} // namespace

void TCG::PlayerDisplayName(int seat, bool shorten, std::string& name, const std::string& override) const {
    if (!override.empty())
        name = override;
    else if (seat >= 1 && seat <= 8 && !gs.spielername[seat].empty())
        name = gs.spielername[seat].str();
    else
        name = "Spieler " + std::to_string(seat);
    if (shorten) shortenToCell(name);
}

void TCG::FormatPoints(std::int32_t value, std::string& text) const {
    if (value == 0)
        text.clear();
    else
        text = (value > 0 ? "+ " : "") + formatMoney(value);
}
