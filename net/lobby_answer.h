// The Internet lobby's answer texts: "<id>|" and then records ended by "#" whose fields are
// separated by "|" (address|type|interval|port|name|extra). Pure functions, shared by the HTTP
// and the relay lobby clients.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TLobbyEntry {
    std::int32_t num1 = 0, num2 = 0, num3 = 0;
    std::int32_t num3Listed = 0; // num3 as parsed, kept when the address's own port replaces it
    std::string text1;           // at most 64 characters
    std::string text2;           // at most 82
    std::string text3;           // at most 18
};

struct TLobbyList {
    static constexpr int kCapacity = 201;
    std::int32_t count = 0;
    std::array<TLobbyEntry, kCapacity> entries{};
    bool valid = false;
    std::uint32_t loadedTick = 0; // tick of the last successful parse
};

// The answer without its "<id>|" when the prefix before a "|" within the first nine characters
// (or an answer shorter than that) is the decimal id; empty optional otherwise.
std::optional<std::string> stripAnswerId(std::string_view answer, int id);
// The prefix the check read ("" when no "|" stood within nine characters), for its message.
std::string answerPrefix(std::string_view answer);

// Reads the records of a list answer into `list`. A number field that is not decimal empties and
// invalidates the list; records past the 201st are skipped. Bytes below 32 never reach a text.
void parseLobbyList(TLobbyList& list, std::string_view answer, std::uint32_t nowTick);

// The server list's "host:port" addresses split into address and port, in list order, until a
// port that is not a number (the later entries stay as listed).
void splitServerAddresses(TLobbyList& servers);

// Whether a GET_IP answer looks like a dotted address.
bool looksLikeOwnAddress(std::string_view answer);
