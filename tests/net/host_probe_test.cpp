// The host probe and the host helpers: a greeting turned into a game's line, probes of hosts
// that answer in pieces, answer in a running game, send something else, stay silent or refuse,
// a LAN list probed in order, the own address among several interfaces, the reverse lookup and
// the list of machines a LAN search takes.
#include "net/host_helpers.h"
#include "net/host_probe.h"
#include "net/netz.h"
#include "net/table_strings.h"

#include "engine/services/ui_services.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "tests/net/free_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<std::string> kTimeLines = {"Keine Begrenzung", "15 Sek. pro Zug", "20 Sek. pro Zug",
                                             "30 Sek. pro Zug",  "45 Sek. pro Zug", "1 Min. pro Zug",
                                             "2 Min. pro Zug"};

TProbeTexts texts() {
    return {[](int choice) { return choice >= 1 && choice <= 7 ? kTimeLines[choice - 1] : ""; }, " Spieler"};
}

// A table of 2 humans and 1 computer, "Max. Spielerzahl" 5, "Spielvariante" 2, "Zeitbegrenzung" 4.
std::string rulesOf(const std::string& name) {
    TTableRules r;
    r.choices = {4, 1, 1, 3, 2, 5, 2};
    r.seats[0].kind = rsHost;
    r.seats[1].kind = rsClient;
    r.seats[2].kind = rsComputer;
    r.gameName = name;
    return buildRulesString(r);
}

TNetzMsg greeting(const std::string& rules, int phase = 1) {
    return buildUniInfo({1, "Hans", true, phase}, 3, rules, "Hans");
}

TEST(HostProbe, AGreetingDescribesItsTable) {
    const std::string twenty = "Hans' Pokerrunde 123";
    ASSERT_EQ(twenty.size(), 20u);
    const std::string twentyFive = "Die grosse Freitagsrunde!";
    ASSERT_EQ(twentyFive.size(), 25u);
    EXPECT_EQ(describeGreeting(greeting(rulesOf(twenty)), texts()),
              twenty + " (3/6 Spieler, Pot Limit, 30 Sek. pro Zug)");
    EXPECT_EQ(describeGreeting(greeting(rulesOf(twentyFive)), texts()),
              "Die grosse Freitag.. (3/6 Spieler, Pot Limit, 30 Sek. pro Zug)");

    struct TRefused {
        const char* what;
        TNetzMsg m;
    };
    TNetzMsg otherRecord = buildChat({1, "Hans", true, 1}, rulesOf("Spiel"));
    TNetzMsg badMarks = greeting(rulesOf("Spiel"));
    badMarks.magic2 = 1;
    const TRefused refused[] = {
        {"a running game", greeting(rulesOf("Spiel"), 2)},
        {"another record", otherRecord},
        {"broken marks", badMarks},
        {"rules the check refuses", greeting("0" + rulesOf("Spiel").substr(1))},
        {"a control byte in the name", greeting(rulesOf("Sp\x07iel"))},
    };
    for (const TRefused& r : refused) EXPECT_EQ(describeGreeting(r.m, texts()), "") << r.what;
}

// A host of our own on a free port: on each accepted connection it plays its part.
class FakeHost {
public:
    std::function<void(plat::SocketHandle)> onAccept;
    FakeHost() : listener(plat::tcpListen(0)) {}
    ~FakeHost() {
        for (plat::SocketHandle s : accepted) plat::tcpClose(s);
        plat::tcpClose(listener);
    }
    std::uint16_t port() const { return plat::tcpLocalPort(listener); }
    void handle(const plat::Message& m) {
        plat::SocketEvent e;
        if (!plat::socketEventOf(m, e) || e.kind != plat::SocketEventKind::Accept || e.value != listener) return;
        accepted.push_back(e.socket);
        if (onAccept) onAccept(e.socket);
    }
    plat::SocketHandle listener;
    std::vector<plat::SocketHandle> accepted;
};

class Probe : public ::testing::Test {
protected:
    void TearDown() override { plat::useRealClock(); }
    // One nested frame: socket messages to the probe, the fake hosts and the session; the clock
    // moves on by `step` ms on a manual clock.
    TNestedFrame frame = [this] {
        ++frames;
        if (step) plat::advanceManualClock(step);
        plat::waitMessage(step ? 0 : 10);
        plat::Message m;
        while (plat::takeMessage(m)) {
            if (probeHandleSocketMessage(m)) continue;
            for (FakeHost* h : hosts) h->handle(m);
            if (session) session->HandleSocketMessage(m);
        }
        if (afterFrame) afterFrame();
        return true;
    };
    void send(plat::SocketHandle s, const TNetzMsg& m, std::size_t from, std::size_t to) {
        plat::tcpSend(s, reinterpret_cast<const char*>(&m) + from, to - from);
    }
    std::vector<FakeHost*> hosts;
    TNetz* session = nullptr;
    std::function<void()> afterFrame;
    std::uint32_t step = 0;
    int frames = 0;
};

TEST_F(Probe, AGreetingInPiecesIsReadWhole) {
    FakeHost host;
    hosts = {&host};
    const TNetzMsg g = greeting(rulesOf("Stammtisch"));
    plat::SocketHandle peer = 0;
    int sentAt = 0;
    host.onAccept = [&](plat::SocketHandle s) {
        peer = s;
        send(s, g, 0, 100);
        sentAt = frames;
    };
    afterFrame = [&] {
        if (peer && frames == sentAt + 5) send(peer, g, 100, kRecordSize);
    };
    tSimpleConnector connector(frame, texts());
    EXPECT_EQ(connector.Probe("127.0.0.1", host.port(), 6000), "Stammtisch (3/6 Spieler, Pot Limit, 30 Sek. pro Zug)");
}

TEST_F(Probe, RunningGamesOtherRecordsAndGarbageGiveNoLineAndEndAtOnce) {
    struct TCase {
        const char* what;
        std::function<void(plat::SocketHandle)> answer;
    };
    const TNetzMsg running = greeting(rulesOf("Spiel"), 2);
    const TNetzMsg chat = buildChat({1, "Hans", true, 1}, "Hallo");
    const std::vector<TCase> cases = {
        {"phase 2", [&](plat::SocketHandle s) { send(s, running, 0, kRecordSize); }},
        {"another record", [&](plat::SocketHandle s) { send(s, chat, 0, kRecordSize); }},
        {"garbage",
         [&](plat::SocketHandle s) {
             const std::string junk(kRecordSize, 'x');
             plat::tcpSend(s, junk.data(), junk.size());
         }},
        {"a closed connection", [&](plat::SocketHandle s) { plat::tcpClose(s); }},
    };
    plat::useManualClock(1000);
    step = 20;
    for (const TCase& c : cases) {
        FakeHost host;
        hosts = {&host};
        host.onAccept = c.answer;
        tSimpleConnector connector(frame, texts());
        const std::uint32_t start = plat::ticks();
        EXPECT_EQ(connector.Probe("127.0.0.1", host.port(), 6000), "") << c.what;
        EXPECT_LT(plat::ticksSince(start), 2000u) << c.what << ": the probe ends with the answer";
    }
}

TEST_F(Probe, ASilentHostEndsAtTheLimitARefusingOneAtOnce) {
    plat::useManualClock(1000);
    step = 50;
    FakeHost silent;
    hosts = {&silent};
    tSimpleConnector connector(frame, texts());
    std::uint32_t start = plat::ticks();
    EXPECT_EQ(connector.Probe("127.0.0.1", silent.port(), 6000), "");
    EXPECT_GE(plat::ticksSince(start), 6000u);
    EXPECT_LT(plat::ticksSince(start), 6200u);

    const std::uint16_t closedPort = silent.port();
    plat::tcpClose(silent.listener);
    silent.listener = 0;
    start = plat::ticks();
    EXPECT_EQ(connector.Probe("127.0.0.1", closedPort, 6000), "");
    EXPECT_LT(plat::ticksSince(start), 2000u);
}

// The LAN search's list: an empty entry, a silent address, a name that cannot be reached and
// this machine with a table in set-up; only the table is listed, under the name it was probed by.
TEST_F(Probe, AListOfHostsGivesOnlyTheTablesThatAnswer) {
    setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
    TNetzCallbacks cb;
    cb.rulesString = [] { return rulesOf("Stammtisch"); };
    TNetz table(cb);
    table.ownName = "Hans";
    ASSERT_TRUE(table.h_create(1));
    session = &table;
    plat::useManualClock(1000);
    step = 50;
    std::vector<std::string> infos = {"old line"}, addresses = {"kept"};
    const std::uint32_t start = plat::ticks();
    ASSERT_TRUE(
        probeHosts(infos, addresses, {"", "192.0.2.1", "no-such-host.invalid", "127.0.0.1"}, 6000, frame, texts()));
    EXPECT_EQ(infos, std::vector<std::string>{"Stammtisch (3/6 Spieler, Pot Limit, 30 Sek. pro Zug)"});
    EXPECT_EQ(addresses, (std::vector<std::string>{"kept", "127.0.0.1"}));
    EXPECT_LE(plat::ticksSince(start), 3 * 6000u + 500) << "each host within its limit, one after another";
    unsetenv("KESTROVA_NET_PORT");
}

TEST(HostHelpers, TheLocalAddressIsTheLastOutsideAddressOfAnInterfaceThatIsUp) {
    using A = plat::TInterfaceAddress;
    EXPECT_EQ(getLocalIP({A{"lo", "127.0.0.1", true, true}, A{"eth0", "192.168.1.20", true, false},
                          A{"wlan0", "10.0.0.7", true, false}}),
              "10.0.0.7");
    EXPECT_EQ(getLocalIP({A{"eth0", "192.168.1.20", true, false}, A{"eth1", "10.0.0.7", false, false}}),
              "192.168.1.20");
    EXPECT_EQ(getLocalIP({A{"lo", "127.0.0.1", true, true}}), "");
    EXPECT_EQ(getLocalIP({}), "");
    // The machine's own list: whatever it reports is one of its up, outside addresses.
    const std::string own = getLocalIP();
    if (!own.empty()) EXPECT_NE(own.rfind("127.", 0), 0u);
}

TEST(HostHelpers, OnlyDottedAddressesAreLookedUpAndTheWaitRunsFrames) {
    int frames = 0;
    const TNestedFrame frame = [&] {
        ++frames;
        usleep(1000);
        return true;
    };
    for (const char* text : {"abc", "", "1.2.3", "1.2.3.4.5", "vm", "256.1.1.1"}) {
        EXPECT_EQ(getHostNameByIP(text, frame), "") << text;
    }
    EXPECT_EQ(frames, 0) << "nothing to wait for";
    // The own machine's name may be found before the first frame on a loaded machine: it is asked
    // again until a wait ran frames (a lookup on the main thread never would).
    for (int attempt = 0; attempt < 50 && frames == 0; ++attempt)
        EXPECT_FALSE(getHostNameByIP("127.0.0.1", frame).empty());
    EXPECT_GT(frames, 0) << "the lookup ran off the main thread while frames went on";
    // A wait the program's close ends returns at once.
    EXPECT_EQ(getHostNameByIP("192.0.2.1", [] { return false; }), "");
}

TEST(HostHelpers, TheLanListTakesTheFilesNamesThenTheOwnHost) {
    const std::string own = plat::ownHostName();
    ASSERT_FALSE(own.empty());
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lanhosts-" + std::to_string(getpid()));
    std::string text = "tisch1\r\n\n# ein Kommentar\nmit blank\nsteuer\x07zeichen\n192.168.1.5\n" + own + "\n";
    for (int i = 0; i < 70; ++i) text += "pc" + std::to_string(i) + "\n";
    ASSERT_TRUE(plat::writeFileSafely(file.string(), text));
    const std::vector<std::string> hosts = listNetworkHosts(file.string());
    ASSERT_EQ(hosts.size(), 64u) << "at most 64, the own host among them once";
    EXPECT_EQ(hosts[0], "tisch1");
    EXPECT_EQ(hosts[1], "192.168.1.5");
    EXPECT_EQ(hosts[2], own);
    EXPECT_EQ(hosts[63], "pc60");
    std::filesystem::remove(file);
    EXPECT_EQ(listNetworkHosts(file.string()), std::vector<std::string>{own}) << "no file: the own host only";
}

// The list file is outside input: only names that follow the host-name rules are probed.
TEST(HostHelpers, TheLanListTakesOnlyValidHostNames) {
    const std::string label63(63, 'a');
    const std::string name253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
    ASSERT_EQ(name253.size(), 253u);
    struct TCase {
        std::string name;
        bool valid;
    };
    const std::vector<TCase> cases{
        {"tisch1", true},
        {"pc-2.lan", true},
        {"192.168.1.5", true},
        {"PC.Example.ORG", true},
        {label63, true},
        {name253, true},
        {"", false},
        {"-pc", false},
        {"pc-", false},
        {"a..b", false},
        {".pc", false},
        {"pc.", false},
        {"pc_1", false},
        {"mit blank", false},
        {label63 + "a", false},
        {name253 + "b", false},
        {"m\xfcnchen", false},
        {std::string("nul\0x", 5), false},
        {"a.-b", false},
        {"# kommentar", false},
        {"pc\x07", false},
    };
    std::string list;
    std::vector<std::string> expected;
    for (const TCase& c : cases) {
        EXPECT_EQ(validHostName(c.name), c.valid) << c.name;
        list += c.name + "\r\n";
        if (c.valid) expected.push_back(c.name);
    }
    EXPECT_EQ(hostsOfList(list), expected);
    EXPECT_EQ(hostsOfList(std::string(5 << 20, 'x') + "\nok"), std::vector<std::string>{"ok"}) << "a huge line";
}

// A list that cannot be read or is far too large is one line in the log; the search asks only
// this machine, and the file stays as it is.
TEST(HostHelpers, AnUnreadableOrHugeLanListIsLoggedAndLeftAlone) {
    const std::string own = plat::ownHostName();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lanhosts-bad-" + std::to_string(getpid()));
    std::vector<std::string> logged;
    const auto previousLog = uiServices.logError;
    uiServices.logError = [&](const std::string& line) { logged.push_back(line); };
    struct TCase {
        const char* name;
        std::string bytes;
        int fault;
        const char* message;
    };
    const std::vector<TCase> cases{
        {"unreadable", "tisch1\n", EACCES, "cannot be read (Permission denied)"},
        {"huge", std::string(plat::kSmallFileLimit, 'x') + "\ntisch1\n", 0, "is far too large to be real"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        ASSERT_TRUE(plat::writeFileSafely(file.string(), c.bytes));
        plat::injectReadFaults([&](const std::string&) { return c.fault; });
        EXPECT_EQ(listNetworkHosts(file.string()), std::vector<std::string>{own});
        plat::injectReadFaults({});
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(file.string() + " " + c.message), std::string::npos) << logged[0];
        EXPECT_EQ(plat::readFile(file.string()), c.bytes);
    }
    std::filesystem::remove(file);
    uiServices.logError = previousLog;
}

} // namespace
