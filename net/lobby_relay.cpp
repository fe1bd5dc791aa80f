/*
 * Turns a lobby request URL into one fixed-size record, sends it over a stream connection and
 * folds the answer records into one text. The URL is split at its first '?', and the query is cut
 * into key and value views that supply the action code, the text and the local digit. relayGet
 * builds the record twice, once to learn the host and once as the request itself, then feeds the
 * received bytes through a record reader into a TRelayAnswer. Only an "END" row makes the result a
 * success; without it the rows gathered so far are dropped.
 */
#include "net/lobby_relay.h"

#include "net/record_reader.h"
#include "platform/http.h"
#include "platform/stream_client.h"

#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Pairs after the sixth are ignored, so an action placed seventh is not found and its code stays
// 0.
constexpr int kMaxUrlPairs = 6;
constexpr int kLocalByte = 11;

// Folds only ASCII letters, by subtracting 32 ('a' 97 becomes 'A' 65), so the locale plays no part
// and other bytes must match exactly.
bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

using UrlPairs = std::vector<std::pair<std::string_view, std::string_view>>;

// The views point into the caller's URL, so the pairs must not outlive it. A key runs up to the
// next '=' and '&' is looked for only after that: "a&b=1" gives the single key "a&b" with value
// "1".
UrlPairs queryPairs(std::string_view query) {
    UrlPairs pairs;
    while (!query.empty() && static_cast<int>(pairs.size()) < kMaxUrlPairs) {
        std::size_t eq = query.find('=');
        std::string_view key = query.substr(0, eq);
        std::string_view value;
        // Without a further '=' the whole rest is a key with an empty value, and emptying the
        // query ends the loop.
        if (eq == std::string_view::npos) {
            query = {};
        } else {
            query.remove_prefix(eq + 1);
            std::size_t amp = query.find('&');
            value = query.substr(0, amp);
            query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        }
        pairs.emplace_back(key, value);
    }
    return pairs;
}

// The first match wins when a key is repeated; a missing key and an empty value give the same
// empty view.
std::string_view lookup(const UrlPairs& pairs, std::string_view key) {
    for (const auto& [k, v] : pairs)
        if (equalNoCase(k, key)) return v;
    return {};
}

TNetzMsg defaultRequest() {
    TNetzMsg m;
    // The record goes out as raw bytes, so fields that are not set later must hold zero rather
    // than stack contents.
    std::memset(&m, 0, sizeof m);
    m.msgType = EMPTY;
    m.tag = "<empty>";
    return m;
}

} // namespace

std::uint8_t lobbyActionCode(std::string_view action) {
    static constexpr std::pair<std::string_view, std::uint8_t> kCodes[] = {
        {"GET_SERVERLIST", 1}, {"GET_ROOMLIST", 2}, {"GET_GAMELIST", 3}, {"GET_IP", 4},
        {"GET_STATE", 5},      {"CREATE", 6},       {"CLOSE", 7},        {"IPREFRESH", 8},
        {"REBOOT", 9},         {"ADDSERVER", 11},   {"GET_STATE2", 12},
    };
    for (const auto& [name, code] : kCodes)
        if (equalNoCase(action, name)) return code;
    return 0;
}

TNetzMsg relayRequestOf(std::string_view url, bool hostOnly) {
    TNetzMsg m = defaultRequest();
    std::size_t question = url.find('?');
    std::string_view host = url.substr(0, question);
    UrlPairs pairs = queryPairs(question == std::string_view::npos ? std::string_view{} : url.substr(question + 1));
    if (hostOnly) m.text = host;
    m.subType = lobbyActionCode(lookup(pairs, "action"));
    if (!hostOnly) m.text = lookup(pairs, "param1");
    std::string_view local = lookup(pairs, "local");
    if (local.size() == 1 && local[0] >= '0' && local[0] <= '9')
        msgByte(m, kLocalByte) = static_cast<std::uint8_t>(local[0] - '0');
    m.magic1 = kMagic1;
    m.magic2 = kMagic2;
    return m;
}

bool TRelayAnswer::take(const TNetzMsg& row) {
    if (row.text == "END") {
        // The sub-type is read as a signed byte: 255 is reported as -1.
        status_ = static_cast<std::int8_t>(row.subType);
        finished_ = true;
        return true;
    }
    // Rows past the capacity are read and dropped until "END".
    if (rowCount_ < kMaxRows) {
        std::string text = row.text.str();
        // The tag belongs to the row's text only when int1 is above 64: at 64 it is left out, at
        // 65 it is appended.
        if (row.int1 > 64) text += row.tag.str();
        rows_[static_cast<std::size_t>(rowCount_++)] = std::move(text);
    }
    return false;
}

// Status 0 with the rows "a" and "b" gives "0|a#b"; without rows the text is "0|".
std::string TRelayAnswer::text() const {
    std::string out = std::to_string(status_) + "|";
    for (int i = 0; i < rowCount_; ++i) {
        if (i > 0) out += '#';
        out += rows_[static_cast<std::size_t>(i)];
    }
    return out;
}

TRelayResult relayGet(std::string_view url, const std::string& playerName, std::uint16_t port, int limitMs) {
    using Clock = std::chrono::steady_clock;
    TRelayResult result;
    // One deadline covers connecting, sending and receiving, so time spent on one step is missing
    // from the next.
    auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    auto left = [&] {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return static_cast<int>(std::max<long long>(ms, 0));
    };
    // A relay server is listed by its host name; a full web address names its host inside.
    std::string host = relayRequestOf(url, true).text.str();
    if (plat::isWebAddress(host)) host = plat::webAddressHost(host);
    TNetzMsg request = relayRequestOf(url, false);
    request.msgType = LOBBYREQ;
    request.tag = playerName;

    plat::StreamClient connection;
    if (!connection.connect(host, port, left()) || !connection.sendAll(&request, sizeof request, left())) {
        result.error = true;
        return result;
    }
    TRelayAnswer answer;
    TRecordReader reader;
    std::vector<std::uint8_t> pending;
    std::size_t offset = 0;
    std::uint8_t chunk[1024];
    while (!answer.finished() && left() > 0) {
        // New bytes are fetched only once the old ones are used up, because one chunk may hold
        // several records or end inside one.
        if (offset == pending.size()) {
            long n = connection.receiveSome(chunk, sizeof chunk, left());
            if (n <= 0) break; // a time-out or a close before "END": neither finished nor failed
            pending.assign(chunk, chunk + n);
            offset = 0;
        }
        TNetzMsg row;
        // May hand over fewer bytes than asked for; the reader outlives the loop pass, so a record
        // can be completed from the next chunk.
        auto read = [&](void* to, std::size_t size) {
            std::size_t n = std::min(size, pending.size() - offset);
            std::memcpy(to, pending.data() + offset, n);
            offset += n;
            return n;
        };
        if (reader.receive(pending.size() - offset, read, row) != 1) continue;
        if (checkMarks(row) != TMarkCheck::Good) {
            result.error = true;
            return result;
        }
        answer.take(row);
    }
    // After a time-out or an early close success and error are both false, which lets the caller
    // tell this from a failed connection.
    result.success = answer.finished();
    if (result.success) result.text = answer.text();
    return result;
}
