/*
 * Gives the network code its view of the machine and its neighbours: networking start and stop,
 * the own address, reverse lookup and the hosts to search. List text passes through hostsOfList,
 * where validHostName drops unusable lines, before listNetworkHosts adds the own name. The reverse
 * lookup waits by running the caller's frames, so the caller decides whether the program lives on.
 */
#include "net/host_helpers.h"

#include "engine/services/ui_services.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/tcp.h"
#include "platform/ticks.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr std::uint32_t kLookupMs = 3000;
constexpr std::size_t kListedHosts = 64;

constexpr std::size_t kHostNameLength = 253;
constexpr std::size_t kLabelLength = 63;

bool validLabel(std::string_view label) {
    return !label.empty() && label.size() <= kLabelLength && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), [](unsigned char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
           });
}

} // namespace

// The usual host-name rules: at most 253 characters in labels of 1 to 63 letters, digits and
// hyphens, none at a label's start or end, joined by dots; a dotted IPv4 address is such a name.
bool validHostName(std::string_view name) {
    if (name.empty() || name.size() > kHostNameLength) return false;
    for (std::size_t start = 0;;) {
        const std::size_t dot = name.find('.', start);
        if (!validLabel(name.substr(start, dot == std::string_view::npos ? dot : dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

std::vector<std::string> hostsOfList(std::string_view text) {
    std::vector<std::string> hosts;
    while (!text.empty() && hosts.size() < kListedHosts) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Lines starting "#" need no test of their own, as that character is not allowed in a
        // label. Skipped lines do not count towards the 64.
        if (validHostName(line)) hosts.emplace_back(line);
    }
    return hosts;
}

namespace {} // namespace

void startWinsock() {
    if (!plat::startNetwork()) plat::messageBox("Error initializing Winsock (Winsock not loaded)", "Application error");
}

void stopWinsock() { plat::stopNetwork(); }

std::string getLocalIP(const std::vector<plat::TInterfaceAddress>& interfaces) {
    std::string last;
    for (const plat::TInterfaceAddress& a : interfaces)
        if (a.up && !a.loopback && a.address.rfind("127.", 0) != 0) last = a.address;
    return last;
}

std::string getLocalIP() { return getLocalIP(plat::interfaceAddresses()); }

std::string getHostNameByIP(const std::string& ip, const TNestedFrame& frame) {
    const auto lookup = plat::startReverseLookup(ip);
    if (!lookup) return "";
    const std::uint32_t start = plat::ticks();
    // Ends when the lookup is done, the time is up or frame() returns false. done() is asked again
    // afterwards, because the lookup may finish during the last frame.
    while (!lookup->done() && plat::ticksSince(start) < kLookupMs && frame()) {
    }
    return lookup->done() ? lookup->name() : "";
}

std::vector<std::string> listNetworkHosts(const std::string& listFile) {
    const plat::TFileRead read = plat::readSmallFile(listFile);
    // A missing file is a normal case and stays silent; only other read failures are logged.
    if (!read.ok() && read.status != plat::ReadStatus::missing)
        uiServices.logError(listFile + " " + read.problem() + "; the LAN search asks only this computer");
    std::vector<std::string> hosts = hostsOfList(read.bytes);
    const std::string own = plat::ownHostName();
    // The own name is added after the limit was applied, so a full list of 64 can return 65 hosts.
    // The search avoids probing this machine twice when the file names it in the same spelling.
    if (!own.empty() && std::find(hosts.begin(), hosts.end(), own) == hosts.end()) hosts.push_back(own);
    return hosts;
}
