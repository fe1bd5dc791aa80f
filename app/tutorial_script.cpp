/*
 * Turns the script text into steps, and step texts into cards. parseTutScript moves one shared
 * position through the script by alternating readTutField calls, code field then text field, and
 * has parseTutCode decode each code. Damaged input throws nothing: reading stops there, and what
 * was gathered before it is returned with the damage reported beside it.
 */
#include "app/tutorial_script.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isParam(char c) { return c >= '1' && c <= '9'; }

} // namespace

std::string readTutField(std::string_view script, std::size_t& pos) {
    const std::size_t end = script.find('#', pos);
    const std::size_t stop = end == std::string_view::npos ? script.size() : end;
    std::string field(script.substr(pos, stop - pos));
    // Even an empty field moves pos past its "#", so the loop in parseTutScript ends. At the end
    // of the script pos equals its size, where one more read gives an empty text.
    pos = end == std::string_view::npos ? script.size() : end + 1;
    return field;
}

bool parseTutCode(std::string_view field, tTutAbschnitt& step) {
    std::size_t i = 0;
    while (i < field.size() && !isDigit(field[i])) ++i;
    if (i == field.size()) return false;
    step.kind = static_cast<std::uint8_t>(field[i] - '0');
    // Each parameter is judged by its own position: "405" gives kind 4, no param1 because 0 is no
    // parameter, and param2 5.
    step.param1 =
        i + 1 < field.size() && isParam(field[i + 1]) ? static_cast<std::uint8_t>(field[i + 1] - '0') : kTutNoParam;
    step.param2 =
        i + 2 < field.size() && isParam(field[i + 2]) ? static_cast<std::uint8_t>(field[i + 2] - '0') : kTutNoParam;
    return true;
}

TTutScript parseTutScript(std::string_view script) {
    TTutScript result;
    std::size_t pos = 0;
    while (pos < script.size()) {
        if (static_cast<int>(result.steps.size()) == kTutMaxSteps) {
            result.damage = "more than " + std::to_string(kTutMaxSteps) + " steps";
            break;
        }
        tTutAbschnitt step;
        const std::string code = readTutField(script, pos);
        // Bytes left after the last text, even a lone line break, are read as another code field.
        if (!parseTutCode(code, step)) {
            result.damage = "step " + std::to_string(result.steps.size()) + " has no kind";
            break;
        }
        step.text = readTutField(script, pos);
        result.steps.push_back(std::move(step));
    }
    return result;
}

std::vector<TCardTyp> parseTutCards(std::string_view text, bool& damaged) {
    damaged = false;
    std::vector<TCardTyp> cards;
    for (std::size_t i = 0; i + 3 <= text.size(); i += 3) {
        const char s = text[i], r1 = text[i + 1], r2 = text[i + 2];
        if (!isDigit(s) || !isDigit(r1) || !isDigit(r2)) {
            damaged = true;
            break;
        }
        const int suit = s - '0', rank = (r1 - '0') * 10 + (r2 - '0');
        if (suit < suClubs || suit > suDiamonds || rank < rkSeven || rank > rkSix) {
            damaged = true;
            break;
        }
        cards.push_back({static_cast<std::uint8_t>(rank), static_cast<std::uint8_t>(suit)});
    }
    return cards;
}
