// The host probe: before a list of games is shown, each candidate host is asked what it offers.
// The probe connects to the host's game port, reads the greeting a table in set-up sends every
// new connection and turns its rules into one line (name, seats, limit kind, time limit). Hosts
// are probed one after another while nested frames keep the program alive.
#pragma once

#include "net/host_helpers.h"
#include "net/record_reader.h"
#include "platform/messages.h"
#include "platform/tcp.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the description takes from the game: the line of the set-up's time-limit list for a
// choice, and the word after the seat counts.
struct TProbeTexts {
    std::function<std::string(int choice)> timeLimitLine;
    std::string players;
};

// The description of a greeting; "" unless it is the greeting of a table in set-up whose rules
// pass the rules check.
std::string describeGreeting(const TNetzMsg& greeting, const TProbeTexts& texts);

class tSimpleConnector {
public:
    tSimpleConnector(TNestedFrame frame, TProbeTexts texts);
    ~tSimpleConnector();
    tSimpleConnector(const tSimpleConnector&) = delete;
    tSimpleConnector& operator=(const tSimpleConnector&) = delete;

    // The description of the table at host:port, "" when there is none within limitMs: a host
    // that refuses, drops the connection, fails or sends anything else ends the probe at once.
    std::string Probe(const std::string& host, std::uint16_t port, std::uint32_t limitMs);
    // A socket message of the probe's connection; false for any other.
    bool HandleSocketMessage(const plat::Message& m);

private:
    void ReadGreeting();

    TNestedFrame frame_;
    TProbeTexts texts_;
    plat::SocketHandle socket = 0;
    bool answered = false, failed = false;
    std::string info;
    TRecordReader reader; // the greeting may come in pieces
};

// Probes the hosts in order (empty names skipped without a connection) on the game port, each
// for at most limitMs; a host that answers appends its description to `infos` and its name to
// `addresses`, so that both stay parallel. `infos` is emptied first, `addresses` is not.
bool probeHosts(std::vector<std::string>& infos, std::vector<std::string>& addresses,
                const std::vector<std::string>& hosts, std::uint32_t limitMs, const TNestedFrame& frame,
                const TProbeTexts& texts);

// The socket messages of a running probe; false for any other message. The main form's message
// hook offers every socket message here first.
bool probeHandleSocketMessage(const plat::Message& m);
