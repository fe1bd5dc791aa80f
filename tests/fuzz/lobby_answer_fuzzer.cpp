// libFuzzer target of the lobby's answer readers: the input as an HTTP answer (id check, list
// parse, server addresses, own address), as a relay request URL, and cut into 124-byte answer rows.
#include "net/lobby_answer.h"
#include "net/lobby_relay.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int id = size > 0 ? data[0] % 13 : 1;
    if (auto stripped = stripAnswerId(text, id)) {
        static TLobbyList list;
        parseLobbyList(list, *stripped, 1);
        splitServerAddresses(list);
        for (int i = 0; i < list.count; ++i)
            if (list.entries[static_cast<std::size_t>(i)].text1.size() > 64) __builtin_trap();
    }
    (void)answerPrefix(text);
    (void)looksLikeOwnAddress(text);
    (void)relayRequestOf(text, size % 2 == 0);

    TRelayAnswer answer;
    for (std::size_t at = 0; at + kRecordSize <= size && !answer.finished(); at += kRecordSize) {
        TNetzMsg row;
        std::memcpy(&row, data + at, kRecordSize);
        answer.take(row);
    }
    (void)answer.text();
    return 0;
}
