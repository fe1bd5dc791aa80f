#include "net/host_helpers.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/tcp.h"
#include "platform/ticks.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr std::uint32_t kLookupMs = 3000;
constexpr std::size_t kListedHosts = 64;

bool usableName(const std::string& name) {
    return !name.empty() && name[0] != '#' &&
           std::none_of(name.begin(), name.end(), [](unsigned char c) { return c <= 32 || c == 127; });
}

} // namespace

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
    while (!lookup->done() && plat::ticksSince(start) < kLookupMs && frame()) {
    }
    return lookup->done() ? lookup->name() : "";
}

std::vector<std::string> listNetworkHosts(const std::string& listFile) {
    std::vector<std::string> hosts;
    std::istringstream lines(plat::readFile(listFile).value_or(""));
    for (std::string line; hosts.size() < kListedHosts && std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (usableName(line)) hosts.push_back(line);
    }
    const std::string own = plat::ownHostName();
    if (!own.empty() && std::find(hosts.begin(), hosts.end(), own) == hosts.end()) hosts.push_back(own);
    return hosts;
}
