// The machine's network identity for the game: the start and stop of its networking, the own
// address, the reverse lookup of an address and the hosts a LAN search probes.
#pragma once

#include "platform/host_names.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Run once before the main form exists and once after it is gone. A start that fails shows the
// error box and the program goes on (network functions then fail on their own).
void startWinsock();
void stopWinsock();

// The last non-loopback IPv4 address of the interfaces that are up; "" when there is none.
std::string getLocalIP();
std::string getLocalIP(const std::vector<plat::TInterfaceAddress>& interfaces);

// One nested frame of the program while a helper waits; false once the program closes.
using TNestedFrame = std::function<bool()>;

// The host name of a dotted IPv4 address, looked up off the main thread for at most 3000 ms
// while `frame` keeps the program alive; "" for any other text, a failed lookup or the time-out.
std::string getHostNameByIP(const std::string& ip, const TNestedFrame& frame);

// The machines a LAN search probes: the host names or IPv4 addresses of the list file (one a
// line; empty lines, comment lines starting "#" and anything that is no valid host name
// skipped; at most 64), then the own host, so that a table on this machine is found. No file,
// or one that cannot be read (logged): the own host only.
std::vector<std::string> listNetworkHosts(const std::string& listFile);
// The valid host names of a list file's text, at most 64.
std::vector<std::string> hostsOfList(std::string_view text);
bool validHostName(std::string_view name);
