// The lobby client against the project's test lobby in a process of its own, over loopback.
#include "tests/net/lobby_fixture.h"

#include "net/lobby_relay.h"
#include "platform/http.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Returns once the request has ended, since httpGet runs the game's nested frames while it waits.
// A failed request and an empty answer both come back as "", so tests that must tell them apart
// look at something else too.
std::string get(THTTPServer& client, const std::string& url, int id, int channel = 0) {
    std::string answer;
    client.httpGet(url, id, answer, channel, "");
    return answer;
}

TEST(LobbyClient, ConnectFlowTakesTheCheckedServerAndGreets) {
    // The fixture already has an empty state2 line; the one added after it wins, as the greeting
    // below shows.
    TestLobby lobby(std::string(kFixture) + "state2 Have fun\n");
    FakeGame game;
    THTTPServer client(game.host(), game.dialog(), lobby.url());
    client.connect();
    EXPECT_EQ(client.state, TLobbyState::Welcome);
    EXPECT_EQ(client.previousState, TLobbyState::Connected);
    EXPECT_EQ(client.serverUrl, "127.0.0.1");
    EXPECT_EQ(client.serverName, "Test lobby");
    EXPECT_EQ(client.serverPort, lobby.port());
    // The class is the last digit of the port, so a lobby on port 40123 would have class 3.
    EXPECT_EQ(client.serverClass, lobby.port() % 10);
    EXPECT_EQ(game.welcome, "<f_willkommen>Test lobby\". \rHave fun\r<f_spielernamen>");
    // The fake game starts with the name "Ann", so an empty name shows that connecting cleared it.
    EXPECT_EQ(game.ownName, "");
    EXPECT_TRUE(client.isIdle());

    // Type 1 asks over HTTP; the relay tests further down set 3 instead.
    client.serverType = 1;
    EXPECT_EQ(get(client, client.urlOf(client.serverUrl, "?ACTION=GET_ROOMLIST" + client.localSuffix()), GET_ROOMLIST),
              "Lounge|1|0|0|Hello|x#Back room|2|0|0|Quiet#");
}

TEST(LobbyClient, ServerListOutcomes) {
    struct Case {
        const char* servers;
        const char* state2;
        const char* shown; // the last thing shown
        TLobbyState state;
    };
    // The servers text is pasted into the fixture, so a "\nstate NO" inside it adds a line of its
    // own. A state2 text starting with "!" is shown in a box without the mark, one starting with
    // "*" is not shown. A record with 10 and 11 shows its notice, the same record with 10 and 10
    // is passed over.
    const Case cases[] = {
        {"", "", "message:28", TLobbyState::NotConnected},
        {"127.0.0.1|1|20|$PORT|Busy#\nstate NO", "!Closed for repairs", "box:Closed for repairs",
         TLobbyState::NotConnected},
        {"127.0.0.1|1|20|$PORT|Hidden#", "*maintenance", "message:28", TLobbyState::NotConnected},
        {"nowhere|10|11|1|Lobby moves on Monday#", "", "box:Lobby moves on Monday", TLobbyState::NotConnected},
        {"nowhere|10|10|1|Skipped notice#", "", "message:28", TLobbyState::NotConnected},
        {"127.0.0.1|4|20|$PORT|Unknown type#", "", "message:28", TLobbyState::NotConnected},
    };
    for (const Case& c : cases) {
        TestLobby lobby(std::string("servers ") + c.servers + "\nstate2 " + c.state2 + "\n");
        FakeGame game;
        THTTPServer client(game.host(), game.dialog(), lobby.url());
        client.connect();
        // Stops here when nothing was shown, since back() on an empty vector is undefined. Only
        // the last entry is compared because progress texts land in the same vector.
        ASSERT_FALSE(game.shown.empty()) << c.servers;
        EXPECT_EQ(game.shown.back(), c.shown) << c.servers;
        EXPECT_EQ(client.state, c.state) << c.servers;
    }
}

TEST(LobbyClient, UpdateOfferOpensOnlyACheckedAddress) {
    // The fake game answers yes to each question, so an address that stays unopened was turned
    // down by the client and not by the player. The main form closes only together with an opened
    // address.
    for (const char* address : {"https://example.org/new", "file:///etc/passwd", "http://a b/"}) {
        TestLobby lobby(std::string("servers ") + address + "|20|30|0|A new version#\n");
        FakeGame game;
        THTTPServer client(game.host(), game.dialog(), lobby.url());
        client.connect();
        bool valid = std::string(address) == "https://example.org/new";
        EXPECT_EQ(game.opened, valid ? address : "") << address;
        EXPECT_EQ(game.closed, valid) << address;
        EXPECT_EQ(client.state, TLobbyState::NotConnected);
    }
}

TEST(LobbyClient, NoLobbyAsksNothing) {
    FakeGame game;
    THTTPServer client(game.host(), game.dialog(), "");
    client.connect();
    EXPECT_EQ(game.shown, std::vector<std::string>{"message:28"});
    std::string ip = "x";
    client.getOwnIP("", ip);
    EXPECT_EQ(ip, "");
    // A request that waits passes nested frames, so a count of 0 shows that none was started.
    EXPECT_EQ(game.frames, 0);
}

TEST(LobbyClient, OwnAddressFromTheLobby) {
    for (auto [configured, expected] :
         {std::pair{"", "127.0.0.1"}, {"10.20.30.40", "10.20.30.40"}, {"10.20.30", ""}, {"a.b.c.d1", ""}}) {
        // Without a configured address the lobby reports the loopback address. The three-part and
        // the lettered ones reach the client but fail its check for a dotted address, which leaves
        // ip empty.
        TestLobby lobby(std::string(kFixture) + "ip " + configured + "\n");
        FakeGame game;
        THTTPServer client(game.host(), game.dialog(), lobby.url());
        std::string ip;
        client.getOwnIP("", ip);
        EXPECT_EQ(ip, expected) << configured;
    }
}

TEST(LobbyClient, MismatchedIdIsRefusedAndShownOnlyWhenConnected) {
    TestLobby lobby(kFixture, {"wrongid"});
    FakeGame game;
    THTTPServer client(game.host(), game.dialog(), lobby.url());
    // The answer is refused in both states; the state decides only whether the player sees a box
    // about it.
    client.state = TLobbyState::NotConnected;
    EXPECT_EQ(get(client, lobby.url() + "?ACTION=GET_STATE", GET_STATE), "");
    EXPECT_TRUE(game.shown.empty());
    client.state = TLobbyState::InRoom;
    EXPECT_EQ(get(client, lobby.url() + "?ACTION=GET_STATE", GET_STATE), "");
    ASSERT_EQ(game.shown.size(), 1u);
    // Compares just the start of the box text, so what follows the "\r" may change freely.
    EXPECT_EQ(game.shown[0].rfind("box:HttpRequest-CheckID Error: wanted=5, received=6\r", 0), 0u) << game.shown[0];
}

TEST(LobbyClient, EveryFaultEndsInAnEmptyAnswer) {
    for (const char* fault : {"nobar", "status500", "redirect", "oversized"}) {
        TestLobby lobby(kFixture, {fault});
        FakeGame game;
        THTTPServer client(game.host(), game.dialog(), lobby.url());
        client.state = TLobbyState::Connected;
        EXPECT_EQ(get(client, lobby.url() + "?ACTION=GET_STATE", GET_STATE), "") << fault;
    }
    for (const char* fault : {"badnumber", "records202"}) {
        TestLobby lobby(kFixture, {fault});
        FakeGame game;
        THTTPServer client(game.host(), game.dialog(), lobby.url());
        TLobbyList list;
        parseLobbyList(list, get(client, lobby.url() + "?ACTION=GET_SERVERLIST", GET_SERVERLIST), 0);
        // An empty text would parse as a valid list, so an invalid one for badnumber shows that
        // the answer did arrive and the parser refused it.
        EXPECT_EQ(list.valid, std::string(fault) == "records202") << fault;
        EXPECT_EQ(list.count, std::string(fault) == "records202" ? 201 : 0) << fault;
    }
    FakeGame game;
    // Nothing is expected to listen on port 1, so this covers a connection that never opens.
    THTTPServer refused(game.host(), game.dialog(), "http://127.0.0.1:1/server.php");
    EXPECT_EQ(get(refused, refused.baseUrl + "?ACTION=GET_IP", GET_IP), "");
}

TEST(LobbyClient, TimeLimitsCountOnTheGamesClock) {
    TestLobby lobby(kFixture, {"delay=3000"});
    FakeGame game;
    game.stepMs = 200; // 60000 ms of game time pass in about 300 frames
    THTTPServer client(game.host(), game.dialog(), lobby.url());
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(get(client, lobby.url() + "?ACTION=GET_STATE", GET_STATE), "");
    // The fake clock starts at 1000, which is taken off to get the time spent. The lobby holds its
    // answer back for 3 real seconds, so ending sooner shows that the game's clock ran out and not
    // that the answer came.
    EXPECT_GE(game.clock - 1000, THTTPServer::kHttpLimitMs);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));

    TestLobby drip(kFixture, {"drip=20"});
    FakeGame slow;
    THTTPServer dripping(slow.host(), slow.dialog(), drip.url());
    EXPECT_EQ(get(dripping, drip.url() + "?ACTION=GET_STATE", GET_STATE), "OK");
}

TEST(LobbyClient, AReadThatStallsFailsTheTransfer) {
    // The lobby's limit is 10 s; one of 1 s shows the same within a short test.
    plat::HttpLimits limits;
    // The limit lies between the two pauses tried: 20 ms stays below it, 2500 ms goes over it.
    limits.stallMs = 1000;
    for (auto [dripMs, ok] : {std::pair{20, true}, {2500, false}}) {
        TestLobby lobby(kFixture, {"drip=" + std::to_string(dripMs)});
        const plat::HttpAnswer answer = plat::httpGet(lobby.url() + "?ACTION=GET_STATE", limits);
        EXPECT_EQ(answer.ok, ok) << dripMs;
        // This layer knows nothing of request ids, so the "5|" is still in front. A failed
        // transfer hands out no partial body.
        EXPECT_EQ(answer.body, ok ? "5|OK" : "") << dripMs;
    }
}

TEST(LobbyClient, ChannelsWaitAndFail) {
    TestLobby lobby(kFixture, {"delay=300"});
    FakeGame game;
    THTTPServer client(game.host(), game.dialog(), lobby.url());
    // A background refresh from inside a nested frame answers at once, without a request.
    game.nested = true;
    EXPECT_EQ(get(client, lobby.url() + "?ACTION=GET_STATE", GET_STATE, 2), "");
    EXPECT_EQ(game.frames, 0);
    game.nested = false;

    // A second request on channel 1, made from a nested frame of the first, waits for the channel
    // (at most 30000 ms, since the first cannot end before the nested one returns).
    std::string inner = "x";
    // A loadSeen of -1 means the inner request has not been made yet. The callback also runs in
    // the frames of that inner request, so loadSeen must be set before the call or the requests
    // would nest without end.
    int loadSeen = -1, innerWaitFrames = 0;
    game.onFrame = [&] {
        if (loadSeen >= 0) return;
        loadSeen = client.channelLoad[1];
        int before = game.frames;
        inner = get(client, lobby.url() + "?ACTION=GET_STATE2&LOCAL=1", GET_STATE2, 1);
        innerWaitFrames = game.frames - before;
    };
    EXPECT_EQ(get(client, lobby.url() + "?ACTION=GET_STATE", GET_STATE, 1), "OK");
    // The load was read before the inner request began, so 2 is what the outer request alone puts
    // on its channel.
    EXPECT_EQ(loadSeen, 2);
    EXPECT_EQ(inner, ""); // the empty GET_STATE2 text of the fixture
    EXPECT_GT(innerWaitFrames, 0);
    EXPECT_TRUE(client.isIdle());
    // Both requests must give back their share of the channel; a remainder would keep later
    // requests waiting.
    EXPECT_EQ(client.channelLoad[1], 0);

    // Closing fails the requests that wait for their channel.
    std::string waiting = "x";
    bool started = false;
    // The first frame starts a second request on the busy channel. The frames of that waiting
    // request come back here and take the first branch, so the state turns to Closing in the
    // middle of the wait.
    game.onFrame = [&] {
        if (started) {
            client.state = TLobbyState::Closing;
            return;
        }
        started = true;
        client.httpGet(lobby.url() + "?ACTION=GET_STATE", GET_STATE, waiting, 1, "");
    };
    client.state = TLobbyState::Connected;
    EXPECT_EQ(get(client, lobby.url() + "?ACTION=GET_STATE", GET_STATE, 1), "");
    EXPECT_EQ(waiting, "");
    // The callback refers to started and waiting, which are destroyed before client and game.
    game.onFrame = nullptr;
}

TEST(LobbyRelayRequest, RelayLobbyAnswersByRecords) {
    struct Case {
        std::vector<std::string> faults;
        bool success;
        bool error;
    };
    // A missing end row gives neither success nor error, since the time simply runs out, whereas
    // bad marks count as an error.
    const Case cases[] = {{{}, true, false},
                          {{"split"}, true, false},
                          {{"noend"}, false, false},
                          {{"badmarks"}, false, true},
                          {{"rows102"}, true, false}};
    for (const Case& c : cases) {
        TestLobby lobby(kFixture, c.faults);
        // The test lobby serves relay records on the port after its HTTP port.
        auto port = static_cast<std::uint16_t>(lobby.port() + 1);
        // The case without an end row always uses up its whole limit, so it gets 600 ms to keep
        // the run short.
        TRelayResult r = relayGet("127.0.0.1?ACTION=GET_ROOMLIST&LOCAL=1", "Ann", port,
                                  c.faults == std::vector<std::string>{"noend"} ? 600 : 7050);
        std::string name = c.faults.empty() ? "plain" : c.faults[0];
        EXPECT_EQ(r.success, c.success) << name;
        EXPECT_EQ(r.error, c.error) << name;
        if (name == "plain" || name == "split")
            EXPECT_EQ(r.text, "2|Lounge|1|0|0|Hello|x#Back room|2|0|0|Quiet") << name;
        if (name == "rows102") {
            TLobbyList list;
            // The text must begin with "2|", the id of GET_ROOMLIST, because the optional is
            // dereferenced unchecked. Of the 102 rows 101 remain, the limit of TRelayAnswer.
            parseLobbyList(list, *stripAnswerId(r.text, 2), 0);
            EXPECT_EQ(list.count, 101);
        }
    }
    TRelayResult refused = relayGet("127.0.0.1?ACTION=GET_IP", "Ann", 1, 1000);
    EXPECT_TRUE(refused.error);
}

TEST(LobbyRelayRequest, AnAnswerWithoutItsEndRowGivesUpAtTheRelayLimit) {
    TestLobby lobby(kFixture, {"noend"});
    FakeGame game;
    game.stepMs = 200;
    THTTPServer client(game.host(), game.dialog(), lobby.url());
    client.serverType = 3;
    client.serverPort = lobby.port();
    client.serverUrl = "127.0.0.1";
    EXPECT_EQ(get(client, client.serverUrl + "?ACTION=GET_ROOMLIST&LOCAL=1", GET_ROOMLIST), "");
    EXPECT_GE(game.clock - 1000, THTTPServer::kRelayLimitMs);
    // At 200 ms a frame, the upper bound leaves room for fewer than five frames beyond the limit.
    EXPECT_LT(game.clock - 1000, THTTPServer::kRelayLimitMs + 1000);
}

TEST(LobbyRelayRequest, ClientInRelayModeGoesToThePortAfterTheServers) {
    TestLobby lobby(kFixture);
    FakeGame game;
    THTTPServer client(game.host(), game.dialog(), lobby.url());
    client.serverType = 3;
    // The client is given the HTTP port and must add one itself to reach the relay. connect() is
    // not called, so type, port and address are set by hand.
    client.serverPort = lobby.port();
    client.serverUrl = "127.0.0.1";
    EXPECT_EQ(get(client, client.serverUrl + "?ACTION=GET_GAMELIST&PARAM1=1&LOCAL=1", GET_GAMELIST),
              "10.0.0.9|0|0|0|game one");
}

} // namespace
