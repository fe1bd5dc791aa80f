/*
 * Answers questions about the machine's IPv4 identity through the system's socket calls. The
 * reverse lookup, which can be slow, runs on a detached thread that shares one State with the
 * handle the caller polls. Starting and stopping the network swap the SIGPIPE handler and keep the
 * old one in between.
 */
#include "platform/host_names.h"

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace plat {

struct TReverseLookup::State {
    std::atomic<bool> done{false};
    std::mutex lock;
    std::string name;
};

std::vector<TInterfaceAddress> interfaceAddresses() {
    std::vector<TInterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before its family.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
        out.push_back(
            {i->ifa_name ? i->ifa_name : "", text, (i->ifa_flags & IFF_UP) != 0, (i->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return out;
}

bool isDottedIPv4(const std::string& text) {
    in_addr a{};
    return !text.empty() && text.size() <= 15 && inet_pton(AF_INET, text.c_str(), &a) == 1;
}

bool TReverseLookup::done() const { return state_->done; }

std::string TReverseLookup::name() const {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->name;
}

std::shared_ptr<TReverseLookup> startReverseLookup(const std::string& dotted) {
    if (!isDottedIPv4(dotted)) return nullptr;
    auto lookup = std::make_shared<TReverseLookup>();
    lookup->state_ = std::make_shared<TReverseLookup::State>();
    std::thread([state = lookup->state_, dotted] {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, dotted.c_str(), &a.sin_addr);
        char host[NI_MAXHOST] = {};
        // NI_NAMEREQD makes a nameless address fail instead of coming back as its digits, so name
        // stays empty.
        const bool found = getnameinfo(reinterpret_cast<const sockaddr*>(&a), sizeof a, host, sizeof host, nullptr, 0,
                                       NI_NAMEREQD) == 0;
        {
            std::lock_guard<std::mutex> hold(state->lock);
            if (found) state->name = host;
        }
        // Set after the name is stored, so a caller that sees done() true also gets the final
        // name.
        state->done = true;
    }).detach();
    return lookup;
}

namespace {
void (*previousPipeHandler)(int) = SIG_DFL;
}

bool startNetwork() {
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    if (previous == SIG_ERR) return false;
    previousPipeHandler = previous;
    return true;
}

void stopNetwork() { std::signal(SIGPIPE, previousPipeHandler); }

} // namespace plat
