// The machine's network identity: its interfaces' IPv4 addresses, the reverse lookup of an
// address off the main thread, and the start and stop of the program's networking.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace plat {

struct TInterfaceAddress {
    std::string name;    // the interface ("eth0")
    std::string address; // dotted IPv4
    bool up = false;
    bool loopback = false;
};

// Every IPv4 address of the machine's interfaces, in the system's order.
std::vector<TInterfaceAddress> interfaceAddresses();

// Exactly a dotted IPv4 address ("192.168.1.2"), nothing else.
bool isDottedIPv4(const std::string& text);

// A reverse lookup running on a thread of its own; the caller polls it. The thread keeps the
// state alive, so a caller that gives up early may simply drop it.
class TReverseLookup {
public:
    bool done() const;
    std::string name() const; // the host name, "" when none was found or not yet done
    struct State;

private:
    friend std::shared_ptr<TReverseLookup> startReverseLookup(const std::string& dotted);
    std::shared_ptr<State> state_;
};
// Starts the lookup of a dotted IPv4 address; nullptr for any other text.
std::shared_ptr<TReverseLookup> startReverseLookup(const std::string& dotted);

// The network start of the program (a write to a closed connection must not end the process);
// false when it could not be made.
bool startNetwork();
void stopNetwork();

} // namespace plat
