/*
 * Carries out lobby requests for the main thread and, built on them, the way from the server list
 * to the welcome step. httpGet waits for its channel, hands a Request to a worker thread and runs
 * nested frames until an answer, a failure, the time limit or a closing state ends the wait.
 * connect fetches the server list, tries the entries in order and leaves the one taken in
 * serverUrl, serverPort and serverType, which later requests read. As nested frames run inside
 * httpGet, state can change during any call that sends a request.
 */
#include "net/lobby_client.h"

#include "net/lobby_relay.h"
#include "platform/http.h"

#include <fstream>
#include <mutex>

// Held by the caller and its worker through a shared_ptr, because the worker can outlast the
// caller's wait when the time limit ends it. answer is read and written under mutex; done and
// failed are atomic, so the caller polls them without the lock.
struct THTTPServer::Request {
    std::string url;
    bool relay = false;
    std::uint16_t relayPort = 0;
    std::string playerName; // copied when the request is made
    std::mutex mutex;
    std::string answer;
    std::atomic<bool> done{false}, failed{false};
};

namespace {

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

THTTPServer::THTTPServer(TLobbyHost host, TLobbyDialog lobby, std::string lobbyAddress)
    : baseUrl(std::move(lobbyAddress)), host_(std::move(host)), lobby_(std::move(lobby)) {
    plat::httpStartup();
}

// The threads have to be joined before the members go, because each worker holds references to
// cancel_ and channelLoad. HTTP transfers are given cancel_; relayGet is not, so joining such a
// worker lasts until that call returns.
THTTPServer::~THTTPServer() {
    cancel_ = true;
    for (Worker& w : workers_)
        if (w.thread.joinable()) w.thread.join();
}

std::string THTTPServer::stateName() const {
    // Indexed by the TLobbyState value, so the order must follow the enum; Closing (1) yields an
    // empty name.
    static const char* const kNames[] = {"isNotConnected", "",         "isConnecting",       "isWelcome", "isConnected",
                                         "isInRoom",       "isInGame", "isDirectConnecting", "isListing", "isError"};
    return kNames[static_cast<int>(state)];
}

// A null client counts as not active. Closing still counts as active.
bool THTTPServer::isActive(const THTTPServer* client) {
    return client && client->state != TLobbyState::NotConnected && client->state != TLobbyState::Error;
}

// A background request that ran out of time has left the counters, but its worker keeps a share of
// channel 2 until the transfer ends, so that load is looked at as well.
bool THTTPServer::isIdle() const { return channelLoad[2] == 0 && waitingCount + runningCount + inFlightCount == 0; }

std::string THTTPServer::localSuffix() const { return "&LOCAL=" + std::to_string(host_.languageId); }

// A web address gets the query appended with nothing between, so such a base must already end
// where a "?" can follow.
std::string THTTPServer::urlOf(const std::string& base, const std::string& query) const {
    if (startsWith(base, "http://") || startsWith(base, "https://")) return base + query;
    return "http://" + base + ":" + std::to_string(serverPort > 0 ? serverPort : 80) + "/" + query;
}

void THTTPServer::publishCounts() {
    if (host_.setStatusLine) host_.setStatusLine("x");
}

// Joins only workers that have set ended as their last act, so the join has next to nothing to
// wait for. httpGet calls this before it starts a request, which keeps the list from growing.
void THTTPServer::reapThreads() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->ended->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

// The caller must have added 2 to the channel's load: the worker takes off 1 when its transfer is
// over, httpGet the other 1. The references to load and cancel stay valid because the destructor
// joins the thread.
void THTTPServer::startThread(const std::shared_ptr<Request>& request, int channel) {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::atomic<int>& load = channelLoad[static_cast<std::size_t>(channel)];
    const std::atomic<bool>& cancel = cancel_;
    workers_.push_back({std::thread([request, ended, &load, &cancel] {
                            bool done = false, failed = false;
                            if (request->relay) {
                                TRelayResult r = relayGet(request->url, request->playerName, request->relayPort,
                                                          kRelayRequestLimitMs);
                                std::lock_guard lock(request->mutex);
                                request->answer = r.text;
                                failed = r.error;
                                done = r.success;
                            } else {
                                plat::HttpAnswer a = plat::httpGet(request->url, {}, &cancel);
                                std::lock_guard lock(request->mutex);
                                request->answer = std::move(a.body);
                                done = a.ok;
                                failed = !a.ok;
                            }
                            // The thread's share of the channel goes before the outcome is told,
                            // so that the caller, once it sees the outcome, leaves the channel free.
                            load -= 1;
                            if (failed) request->failed = true; // never clears the caller's own failing
                            if (done) request->done = true;
                            *ended = true;
                        }),
                        ended});
}

// On a mismatch the answer is left as it is, for httpGet to clear. The message is held back while
// disconnected, closing or in error.
bool THTTPServer::acceptAnswer(std::string& answer, int id) {
    if (auto stripped = stripAnswerId(answer, id)) {
        answer = std::move(*stripped);
        return true;
    }
    if (state != TLobbyState::NotConnected && state != TLobbyState::Closing && state != TLobbyState::Error &&
        host_.messageBox)
        host_.messageBox("HttpRequest-CheckID Error: wanted=" + std::to_string(id) + ", received=" +
                             answerPrefix(answer) + "\rThreads (waiting,running,sum): " + std::to_string(waitingCount) +
                             "," + std::to_string(runningCount) + "," + std::to_string(inFlightCount),
                         "");
    return false;
}

void THTTPServer::httpGet(const std::string& url, int id, std::string& answer, int channel,
                          const std::string& caption) {
    answer.clear();
    // A background request made inside a nested frame would stack a second wait on the first, so
    // it gives up with an empty answer before any counter is touched.
    if (channel == 2 && host_.inNestedFrame && host_.inNestedFrame()) return;
    reapThreads();
    ++inFlightCount;
    // Channel 0 has no load of its own; it shares channel 1's.
    if (channel == 0) channel = 1;
    publishCounts();

    auto request = std::make_shared<Request>();
    request->url = url;
    request->relay = serverType == 3;
    request->relayPort = static_cast<std::uint16_t>(serverPort + 1);
    request->playerName = host_.ownName ? host_.ownName() : std::string();
    const std::uint32_t start = host_.now();
    const std::uint32_t limit = request->relay ? kRelayLimitMs : kHttpLimitMs;
    // Unsigned subtraction stays right when the tick wraps. The clock starts before the channel
    // wait, so 20000 ms spent waiting leave an HTTP request 40000 of its 60000 ms.
    auto elapsed = [&] { return host_.now() - start; };
    std::atomic<int>& load = channelLoad[static_cast<std::size_t>(channel)];

    ++waitingCount;
    // After kChannelWaitMs the request starts even though an earlier one still holds a share.
    // Channel 3 skips the wait, so the closing request goes out at once.
    if (channel != 3)
        while (load > 0 && elapsed() < kChannelWaitMs && !request->failed) {
            host_.nestedFrame();
            if (state == TLobbyState::Closing) request->failed = true;
        }
    const bool tookShare = !request->failed;
    if (tookShare) {
        // One share for this call and one for the worker. After a timeout the caller gives back
        // its own and the worker's stays until its transfer ends, so the next request on this
        // channel waits for it.
        load += 2;
        startThread(request, channel);
    }
    --waitingCount;
    ++runningCount;

    if (!caption.empty() && host_.showProgress) host_.showProgress(caption);
    while (tookShare) {
        host_.nestedFrame();
        // Channel 3 is exempt because disconnect sets Closing before it sends its own request
        // there.
        if (channel != 3 && state == TLobbyState::Closing) request->failed = true;
        // Nothing ends the wait in the first 50 ms: an answer that arrives after 10 ms is picked
        // up by the first check from 50 ms on.
        if (elapsed() < kMinWaitMs) continue;
        if (elapsed() >= limit || request->done || request->failed) break;
    }
    if (!caption.empty() && host_.hideProgress) host_.hideProgress();

    bool done = request->done && !request->failed;
    if (done) {
        std::lock_guard lock(request->mutex);
        answer = request->answer;
    }
    // Id 0, as IPREFRESH has it, means the answer is taken without an id check.
    if (done && id != 0 && !acceptAnswer(answer, id)) done = false;
    if (!done) answer.clear();

    --inFlightCount;
    --runningCount;
    if (tookShare) load -= 1;
    publishCounts();
}

// serverType must be set before the requests, since httpGet picks relay or HTTP by it. A
// GET_STATE2 text that begins with "*" rejects the server even when GET_STATE said "OK"; the rest
// of the text stays in stateText.
bool THTTPServer::checkServer(const std::string& address, int type) {
    serverType = type;
    std::string state5;
    httpGet(urlOf(address, "?ACTION=GET_STATE"), GET_STATE, state5, 0, "");
    getState2(address, stateText);
    if (!stateText.empty() && stateText[0] == '*') {
        stateText.erase(0, 1);
        return false;
    }
    return state5 == "OK";
}

void THTTPServer::getState2(const std::string& address, std::string& text) {
    httpGet(urlOf(address, "?ACTION=GET_STATE2" + localSuffix()), GET_STATE2, text, 0, "");
}

void THTTPServer::getOwnIP(const std::string& caption, std::string& ip) {
    ip.clear();
    if (baseUrl.empty()) return;
    httpGet(urlOf(baseUrl, "?ACTION=GET_IP"), GET_IP, ip, 0, caption);
    if (!looksLikeOwnAddress(ip)) ip.clear();
}

void THTTPServer::connect() {
    if (host_.setOwnName) host_.setOwnName("");
    hosting = false;
    // A type 3 left from an earlier connection would send the list request through the relay.
    serverType = 0;
    if (baseUrl.empty()) {
        state = TLobbyState::NotConnected;
        host_.showMessage(28);
        return;
    }
    state = TLobbyState::Connecting;
    std::string answer;
    httpGet(urlOf(baseUrl, "?ACTION=GET_SERVERLIST"), GET_SERVERLIST, answer, 0, host_.frag("f_verbindenhaupt"));
    parseLobbyList(serverList, answer, host_.now());
    splitServerAddresses(serverList);

    const TLobbyEntry* taken = nullptr;
    for (int i = 0; i < serverList.count && !taken; ++i) {
        const TLobbyEntry& e = serverList.entries[static_cast<std::size_t>(i)];
        // Type and port are stored before the check because its requests read them. The loop stops
        // at the entry taken, so the members then describe that one.
        serverType = e.num1;
        refreshInterval = e.num2;
        if (e.num1 <= 3) host_.showProgress(host_.frag("f_verbindenmit") + e.text2 + "..");
        serverPort = e.num3;
        // Types 10 and 20 are taken without asking a server, but only with num2 above 10: type 10
        // with num2 = 10 is skipped like other types above 3.
        const bool announcement = (e.num1 == 10 || e.num1 == 20) && e.num2 > 10;
        if (!announcement && (e.num1 > 3 || !checkServer(e.text1, e.num1))) continue;
        taken = &e;
    }
    if (taken) {
        serverUrl = taken->text1;
        serverName = taken->text2;
        // num3 may by now be the port from the address, so the listed number is used: 8123 gives
        // class 3.
        serverClass = taken->num3Listed % 10;
        if (host_.clearRelayRefresh) host_.clearRelayRefresh();
        lastRefresh = host_.now();
        state = TLobbyState::Connected;
    }
    if (serverType <= 3 && host_.hideProgress) host_.hideProgress();
    if (!taken) {
        state = TLobbyState::NotConnected;
        if (!stateText.empty() && stateText[0] == '!') {
            host_.messageBox(stateText.substr(1), host_.frag("f_internetspiel"));
            return;
        }
        host_.showMessage(28);
        // When the last entry's type was above 3, the hiding above was skipped and the text of an
        // earlier entry may still be open.
        if (serverList.count > 0 && host_.progressShown && host_.progressShown()) host_.hideProgress();
        return;
    }
    if (serverType == 10) {
        state = TLobbyState::NotConnected;
        host_.messageBox(serverName, host_.frag("f_internetspiel"));
        return;
    }
    if (serverType == 20) {
        state = TLobbyState::NotConnected;
        // The offer's address comes from the lobby: only a checked web address reaches the browser,
        // and the game closes only once the browser was started.
        if (host_.askYesNo(serverName + "\r" + serverUrl, host_.frag("f_internetspiel")) &&
            plat::isWebAddress(serverUrl) && host_.openInBrowser(serverUrl))
            host_.closeMainForm();
        return;
    }
    // welcomeDone goes back to previousState, so Connected has to be saved before Welcome replaces
    // it.
    previousState = state;
    state = TLobbyState::Welcome;
    std::string greeting = host_.frag("f_willkommen") + serverName + "\".";
    greeting += stateText.empty() ? "\r" + host_.frag("f_spielernamen")
                                  : " \r" + stateText + "\r" + host_.frag("f_spielernamen");
    host_.openWelcome(greeting);
}

std::string readLobbyAddress(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    // A file that cannot be opened and an empty one both end here, as getline fails for either.
    if (!std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return plat::isWebAddress(line) ? line : std::string();
}
