/*
 * Turns a stored installer value into a usable player name, and judges a name by its parts.
 * IsFemaleName upper-cases the name once and hands its hyphen-separated parts in turn to
 * IsFemaleNamePart, which tries the male exceptions, then the endings, then the list file. Names
 * are handled as single cp1252 bytes, so sizes count characters.
 */
#include "app/player_names.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/installer_values.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kMaxNameLength = 22;

bool allowedInName(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_') return true;
    // Ä Ö Ü ä ö ü ß in cp1252.
    constexpr std::array<unsigned char, 7> umlauts = {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF};
    return std::find(umlauts.begin(), umlauts.end(), c) != umlauts.end();
}

// ASCII letters and the cp1252 umlauts ä ö ü.
std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        // The capitals sit 0x20 lower, so ä 0xE4 becomes Ä 0xC4; ß (0xDF) stays as it is.
        if ((c >= 'a' && c <= 'z') || c == 0xE4 || c == 0xF6 || c == 0xFC) ch = static_cast<char>(c - 0x20);
    }
    return out;
}

bool endsWith(std::string_view text, std::string_view tail) {
    // The size test comes first: for a shorter text the subtraction would wrap and substr would
    // throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool hasFemaleEnding(std::string_view part) {
    constexpr std::array<std::string_view, 15> endings = {"A",   "Y",    "IE",   "LE",   "INE",  "IKE",  "EEN", "RUN",
                                                          "ANE", "ETTE", "INDE", "ELLE", "ANNE", "ONNE", "ENNE"};
    return std::any_of(endings.begin(), endings.end(), [part](std::string_view e) { return endsWith(part, e); });
}

// Each "#" ends an entry; a trailing name without one is not an entry.
bool listedAsFemale(std::string_view part, const std::string& workdir) {
    const auto list = plat::readFile(workdir + "\\data\\help\\namecheck.txt");
    if (!list) return false;
    std::string_view rest = *list;
    // Entries are compared whole and untrimmed: "Ute#Iris#" gives "Ute", then "Iris", while a line
    // break after a "#" would belong to the next entry.
    for (std::size_t end; (end = rest.find('#')) != std::string_view::npos; rest.remove_prefix(end + 1))
        if (upperCase(rest.substr(0, end)) == part) return true;
    return false;
}

} // namespace

std::string DefaultPlayerName(std::string_view valueName) {
    const std::string value = plat::installerValue(valueName);
    std::string name = plat::fromUtf8(value);
    // A value changed by the round trip through cp1252 is refused whole, even when the change lies
    // behind the first word.
    if (plat::toUtf8(name) != value) return "";
    name = name.substr(0, name.find(' '));
    name.resize(std::min(name.size(), kMaxNameLength));
    const bool allowed = std::all_of(name.begin(), name.end(), [](char c) { return allowedInName(c); });
    return allowed ? name : "";
}

bool IsFemaleNamePart(std::string_view part, const std::string& workdir) {
    // These would otherwise pass by their endings (LUCA by "A", MIKE by "IKE", OLE by "LE");
    // testing them first also keeps the list from overruling them.
    constexpr std::array<std::string_view, 7> male = {"SASCHA", "MIKE", "RONNY", "LUCA", "ANDY", "OLE", "TONY"};
    if (part.empty() || std::find(male.begin(), male.end(), part) != male.end()) return false;
    return hasFemaleEnding(part) || listedAsFemale(part, workdir);
}

bool IsFemaleName(std::string_view name, const std::string& workdir) {
    const std::string upper = upperCase(name);
    std::string_view rest = upper;
    while (true) {
        const std::size_t cut = rest.find('-');
        if (IsFemaleNamePart(rest.substr(0, cut), workdir)) return true;
        if (cut == std::string_view::npos) return false;
        rest.remove_prefix(cut + 1);
    }
}
