/*
 * Reads the text answers of a lobby server: checks the request id in front, splits the rest into
 * list entries and recognises an answer that looks like an address. Records end at "#" and fields
 * at "|"; FieldReader walks through them and parseLobbyList turns them into entries.
 * splitServerAddresses works on a list already parsed and moves the port out of the address text.
 */
#include "net/lobby_answer.h"

#include <algorithm>
#include <charconv>

namespace {

// The bar after an id must lie within the first 9 characters, so an id has at most 8.
constexpr std::size_t kIdWindow = 9;

// A strict decimal number: an optional sign and digits, within 32 bits.
std::optional<std::int32_t> parseDecimal(std::string_view text) {
    // from_chars takes a minus sign but no plus, so the plus is removed first. "12a" and
    // 3000000000 are refused, the second for not fitting 32 bits.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One field from the front of the rest: up to the next "#" or "|", both removed.
struct FieldReader {
    std::string_view rest;
    bool recordEnded = false;

    // From "a|5#b" it returns "a", then "5" with recordEnded set, then "b". The end of the text
    // closes a record just as "#" does.
    std::string_view next() {
        std::size_t end = rest.find_first_of("#|");
        std::string_view field = rest.substr(0, end);
        recordEnded = end == std::string_view::npos || rest[end] == '#';
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        return field;
    }
    void skipRecord() {
        while (!recordEnded) next();
    }
};

std::string printable(std::string_view field, std::size_t limit) {
    std::string out;
    // The unsigned type matters: bytes from 128 up, such as accented letters, would be negative as
    // signed char and be dropped as control characters.
    for (unsigned char c : field)
        if (c >= 32 && out.size() < limit) out += static_cast<char>(c);
    return out;
}

bool readNumber(std::string_view field, std::int32_t& out) {
    if (field.empty()) {
        out = 0;
        return true;
    }
    auto n = parseDecimal(field);
    if (n) out = *n;
    return n.has_value();
}

} // namespace

// "123|ok" gives "123" and the short "busy" gives itself; a longer answer without an early bar
// gives "".
std::string answerPrefix(std::string_view answer) {
    std::size_t bar = answer.substr(0, kIdWindow).find('|');
    if (bar != std::string_view::npos) return std::string(answer.substr(0, bar));
    return answer.size() < kIdWindow ? std::string(answer) : std::string();
}

// For id 42, "42|text" gives "text" and a bare "42" gives an empty string. A wrong or unreadable
// id gives nullopt, so callers can tell it from an empty answer.
std::optional<std::string> stripAnswerId(std::string_view answer, int id) {
    std::size_t bar = answer.substr(0, kIdWindow).find('|');
    if (bar == std::string_view::npos && answer.size() >= kIdWindow) return std::nullopt;
    auto number = parseDecimal(answer.substr(0, bar));
    if (!number || *number != id) return std::nullopt;
    return bar == std::string_view::npos ? std::string() : std::string(answer.substr(bar + 1));
}

void parseLobbyList(TLobbyList& list, std::string_view answer, std::uint32_t nowTick) {
    list.count = 0;
    FieldReader reader{answer};
    while (!reader.rest.empty() && list.count < TLobbyList::kCapacity) {
        TLobbyEntry e;
        e.text1 = printable(reader.next(), 64);
        bool ok = true;
        // A record may stop early. Reading on after its "#" would take fields from the next
        // record, so each step first checks recordEnded.
        if (!reader.recordEnded) ok = readNumber(reader.next(), e.num1);
        if (ok && !reader.recordEnded) ok = readNumber(reader.next(), e.num2);
        if (ok && !reader.recordEnded) ok = readNumber(reader.next(), e.num3);
        // One unreadable number discards the whole list, including entries already read;
        // loadedTick keeps its earlier value.
        if (!ok) {
            list.valid = false;
            list.count = 0;
            return;
        }
        // Keeps the number as the server listed it, since splitServerAddresses may overwrite num3
        // with a port.
        e.num3Listed = e.num3;
        if (!reader.recordEnded) e.text2 = printable(reader.next(), 82);
        if (!reader.recordEnded) e.text3 = printable(reader.next(), 18);
        // Extra fields are skipped, so the next entry starts at a record's beginning.
        reader.skipRecord();
        list.entries[static_cast<std::size_t>(list.count++)] = std::move(e);
    }
    list.valid = true;
    list.loadedTick = nowTick;
}

void splitServerAddresses(TLobbyList& servers) {
    for (int i = 0; i < servers.count; ++i) {
        TLobbyEntry& e = servers.entries[static_cast<std::size_t>(i)];
        // Addresses starting "http" stay whole, as their first colon belongs to the scheme.
        // "host:8080" becomes "host" with num3 8080.
        if (e.text1.rfind("http", 0) == 0) continue;
        std::size_t colon = e.text1.find(':');
        if (colon == std::string::npos) continue;
        auto port = parseDecimal(std::string_view(e.text1).substr(colon + 1));
        if (!port) return;
        e.text1.resize(colon);
        e.num3 = *port;
    }
}

bool looksLikeOwnAddress(std::string_view answer) {
    if (answer.size() < 4 || answer.size() > 32) return false;
    auto dots = std::count(answer.begin(), answer.end(), '.');
    auto digits = std::count_if(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool letters = std::any_of(answer.begin(), answer.end(),
                               [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    return dots >= 3 && dots <= 16 && digits >= 3 && digits <= 20 && !letters;
}
