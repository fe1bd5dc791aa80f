/*
 * Asks hosts one at a time which table they offer and turns each valid greeting into a line of
 * text. Probe connects and runs frames; the message hook passes socket events through
 * probeHandleSocketMessage to the connector in running, whose ReadGreeting sets answered or failed
 * and so ends the wait. No event reaches a probe unless its frames dispatch messages to that hook.
 */
#include "net/host_probe.h"

#include "net/netz.h"
#include "net/table_strings.h"
#include "platform/ticks.h"

namespace {

constexpr int kSetUpPhase = 1;
constexpr std::size_t kShownName = 20, kCutName = 18;

tSimpleConnector* running = nullptr; // the connector whose probe waits for its events

std::string limitKind(int choice) { return choice == 1 ? "Split Limit" : choice == 2 ? "Pot Limit" : "No Limit"; }

} // namespace

std::string describeGreeting(const TNetzMsg& greeting, const TProbeTexts& texts) {
    // Marks, message type and phase are checked before the text is read as rules, so any other
    // message gives "".
    if (checkMarks(greeting) != TMarkCheck::Good || greeting.msgType != INFOPUSH || greeting.subType != _UNIINFO ||
        msgByte(greeting, 8) != kSetUpPhase)
        return "";
    tPokerRegelStruktur rules;
    if (!rulesStringFault(greeting.text.str()).empty() || !parseRulesString(greeting.text.str(), rules)) return "";
    // The rules check has refused names with control bytes, so the name goes into the line as it is.
    const std::string& name = rules.gameName;
    // Names of up to 20 characters stay whole; one of 25 is cut to 18 plus "..", which again makes
    // 20.
    std::string line = name.size() <= kShownName ? name + " (" : name.substr(0, kCutName) + ".. (";
    // The player setting is one below the number shown: 2 humans and 3 computers with a setting of
    // 7 read "5/8".
    line += std::to_string(rules.humanSeats + rules.computerSeats) + "/" +
            std::to_string(rules.settings[rcMaxSpieler] + 1) + texts.players + ", " +
            limitKind(rules.settings[rcVariante]) + ", " +
            (texts.timeLimitLine ? texts.timeLimitLine(rules.settings[rcZeit]) : "") + ")";
    return line;
}

tSimpleConnector::tSimpleConnector(TNestedFrame frame, TProbeTexts texts)
    : frame_(std::move(frame)), texts_(std::move(texts)) {}

tSimpleConnector::~tSimpleConnector() {
    // Keeps the message hook from calling a connector that no longer exists.
    if (running == this) running = nullptr;
    if (socket) plat::tcpClose(socket);
}

std::string tSimpleConnector::Probe(const std::string& host, std::uint16_t port, std::uint32_t limitMs) {
    answered = failed = false;
    info.clear();
    reader.clear();
    socket = plat::tcpConnect(host, port);
    if (!socket) return "";
    // A frame may start another probe. The previous connector is remembered and put back
    // afterwards, so that it receives its events again.
    tSimpleConnector* outer = running;
    running = this;
    const std::uint32_t start = plat::ticks();
    while (!answered && !failed && plat::ticksSince(start) < limitMs && frame_()) {
    }
    running = outer;
    plat::tcpClose(socket);
    socket = 0;
    return answered ? info : "";
}

bool tSimpleConnector::HandleSocketMessage(const plat::Message& m) {
    plat::SocketEvent e;
    // Events of other sockets are refused, so the hook's caller can pass them on.
    if (!socket || !plat::socketEventOf(m, e) || e.socket != socket) return false;
    if (e.kind == plat::SocketEventKind::Read) ReadGreeting();
    if (e.kind == plat::SocketEventKind::Disconnect || e.kind == plat::SocketEventKind::Error) failed = true;
    return true;
}

void tSimpleConnector::ReadGreeting() {
    // The first complete message decides the probe; data read events after that are ignored.
    if (answered || failed) return;
    TNetzMsg greeting;
    const int got = reader.receive(
        plat::tcpAvailable(socket), [&](void* to, std::size_t n) { return plat::tcpReceive(socket, to, n); }, greeting);
    if (got != 1) return; // the rest of the greeting comes with the next read event
    info = describeGreeting(greeting, texts_);
    answered = !info.empty();
    failed = !answered;
}

bool probeHosts(std::vector<std::string>& infos, std::vector<std::string>& addresses,
                const std::vector<std::string>& hosts, std::uint32_t limitMs, const TNestedFrame& frame,
                const TProbeTexts& texts) {
    // One connector can serve all hosts, since Probe resets its flags, text and reader before each
    // connection.
    tSimpleConnector connector(frame, texts);
    infos.clear();
    for (const std::string& host : hosts) {
        if (host.empty()) continue;
        const std::string description = connector.Probe(host, netPort(), limitMs);
        if (description.empty()) continue;
        infos.push_back(description);
        addresses.push_back(host);
    }
    return true;
}

bool probeHandleSocketMessage(const plat::Message& m) { return running && running->HandleSocketMessage(m); }
