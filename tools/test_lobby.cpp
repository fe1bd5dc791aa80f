// A lobby of our own for tests and for trying Internet play on one machine: the lobby script's
// HTTP actions on a loopback port and the relay lobby's records on the port after it, answering
// from a fixture file, with switches for the faults a real lobby can show.
//
//   test_lobby FIXTURE [FAULT[=VALUE]]...
//
// Prints "port N" once listening and serves until its standard input closes. Fixture lines:
//   servers <records>        GET_SERVERLIST ("$PORT" becomes the HTTP port)
//   rooms <records>          GET_ROOMLIST
//   games <room> <records>   GET_GAMELIST with PARAM1 = room; CREATE adds the caller's game
//   state <text>             GET_STATE (default OK)
//   state2 <text>            GET_STATE2 (default empty)
//   ip <text>                GET_IP (default: the caller's address)
//   log <path>               each request's action and PARAM1 appended as a line
// Faults: delay=MS, wrongid, nobar, badnumber, records202, status500, redirect, oversized, drip=MS,
// and for the relay lobby split, noend, badmarks, rows102.
#include "net/lobby_relay.h"
#include "net/netz_msg.h"
#include "platform/stream_client.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Answers one set of lobby actions over two protocols. The main function fills a Lobby from the
// fixture and the switches before any thread starts, then shares it by reference with two accept
// loops, which give each connection to serveHttp or serveRelay. Both reduce the request to a
// key/value map and get "<id>|<body>" from answerOf, so a game created through one shows up in the
// other; the relay side then cuts the body into fixed-size records. While serving, only answerOf
// changes the Lobby, under its mutex. The faults and the port are read without the lock, so they
// must stay unchanged once the threads run.
struct Lobby {
    std::map<std::string, std::string> lists; // "servers", "rooms", "games <room>"
    std::string state = "OK", state2, ip, logPath;
    std::map<std::string, int> faults;
    std::uint16_t port = 0;
    std::mutex mutex;
    std::map<std::string, std::string> created; // caller address -> room

    bool fault(const std::string& name) const { return faults.count(name) != 0; }
    // Gives 0 both for a missing switch and for an explicit zero, so callers can test the value
    // itself. A bare switch was stored as 1, so "delay" alone waits 1 ms.
    int faultValue(const std::string& name) const {
        auto it = faults.find(name);
        return it == faults.end() ? 0 : it->second;
    }
};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// Keys are upper-cased so "action=" and "ACTION=" meet; values stay exactly as sent, percent
// escapes included. "/x?action=get_ip&param1=3" gives ACTION "get_ip" and PARAM1 "3". A repeated
// key keeps its last value.
std::map<std::string, std::string> queryOf(const std::string& target) {
    std::map<std::string, std::string> q;
    std::size_t question = target.find('?');
    if (question == std::string::npos) return q;
    std::stringstream pairs(target.substr(question + 1));
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
        std::size_t eq = pair.find('=');
        q[upper(pair.substr(0, eq))] = eq == std::string::npos ? "" : pair.substr(eq + 1);
    }
    return q;
}

std::string records202() {
    std::string out;
    // Runs from "host0|1|20|8000|Game 0#" to "host201|1|20|8201|Game 201#".
    for (int i = 0; i < 202; ++i)
        out += "host" + std::to_string(i) + "|1|20|" + std::to_string(8000 + i) + "|Game " + std::to_string(i) + "#";
    return out;
}

// The answer body of an action, "<id>|" included.
std::string answerOf(Lobby& lobby, const std::map<std::string, std::string>& q, const std::string& caller) {
    auto value = [&](const char* key) {
        auto it = q.find(key);
        return it == q.end() ? std::string() : it->second;
    };
    std::string action = upper(value("ACTION"));
    std::uint8_t id = lobbyActionCode(action);
    // Forced to 0 whatever the code table returns, so the reply is "0|OK".
    if (action == "IPREFRESH") id = 0;
    std::string body;
    // Held until the return: even a lookup with lists[...] inserts a missing key, and the log and
    // the created games are shared by all connection threads.
    std::lock_guard lock(lobby.mutex);
    if (!lobby.logPath.empty()) {
        // Opened and closed within the request, so the line is written out before the answer is
        // sent and a test can read it as soon as it has its reply.
        std::ofstream log(lobby.logPath, std::ios::app);
        log << action;
        if (q.count("PARAM1")) log << " PARAM1=" << value("PARAM1");
        log << "\n";
    }
    if (action == "GET_SERVERLIST")
        body = lobby.lists["servers"];
    else if (action == "GET_ROOMLIST")
        body = lobby.lists["rooms"];
    else if (action == "GET_GAMELIST") {
        std::string room = value("PARAM1");
        // An unknown room yields an empty body. A fixture list should end in '#', or the first
        // created game appended below runs into its last record.
        body = lobby.lists["games " + room];
        for (const auto& [address, r] : lobby.created)
            if (r == room) body += address + "|0|0|0||#";
    } else if (action == "GET_STATE")
        body = lobby.state;
    else if (action == "GET_STATE2")
        body = lobby.state2;
    else if (action == "GET_IP")
        body = lobby.ip.empty() ? caller : lobby.ip;
    else if (action == "CREATE") {
        // One game per caller address: a second CREATE moves it to the new room.
        lobby.created[caller] = value("PARAM1");
        body = "OK";
    } else if (action == "CLOSE") {
        lobby.created.erase(caller);
        body = "OK";
    } else
        body = "OK";
    // The faults come after the action has run, so a CREATE still registers and the log line is
    // still written. With both list faults on, badnumber wins.
    if (lobby.fault("records202") && (id == 1 || id == 2 || id == 3)) body = records202();
    if (lobby.fault("badnumber") && (id == 1 || id == 2 || id == 3)) body = "alpha|x|20|8001|Bad#";
    if (lobby.fault("nobar")) return "123456789" + body;
    // Changed after the body was chosen, so the body still belongs to the real action: id 3 goes
    // out as 4.
    if (lobby.fault("wrongid")) id = static_cast<std::uint8_t>(id + 1);
    return std::to_string(id) + "|" + body;
}

void serveHttp(Lobby& lobby, plat::StreamClient& c) {
    std::string head;
    char buf[1024];
    // The whole head is searched each time, so a blank line split across two receives is still
    // found. A head that reaches 8192 bytes without one is answered as it stands.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192) {
        long n = c.receiveSome(buf, sizeof buf, 5000);
        if (n <= 0) return;
        head.append(buf, static_cast<std::size_t>(n));
    }
    std::istringstream line(head);
    std::string method, target;
    line >> method >> target;
    // Waits before answerOf, so the log line and any CREATE are late too, and the lock isn't held
    // meanwhile.
    if (int ms = lobby.faultValue("delay")) sleepMs(ms);
    std::string status = "200 OK", extra, body = answerOf(lobby, queryOf(target), c.peerAddress());
    if (lobby.fault("status500")) status = "500 Internal Server Error";
    if (lobby.fault("redirect")) {
        status = "302 Found";
        // Points back at this server, where the fault still applies, so a client that follows it
        // gets another 302.
        extra = "Location: http://127.0.0.1:" + std::to_string(lobby.port) + "/moved\r\n";
    }
    // Added before Content-Length is worked out, so the header truthfully announces the extra
    // 307200 bytes.
    if (lobby.fault("oversized")) body.append(300 * 1024, 'x');
    std::string reply = "HTTP/1.1 " + status +
                        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
                        extra + "Connection: close\r\n\r\n";
    c.sendAll(reply.data(), reply.size(), 5000);
    // The head goes out at once and only the body drips: 500 bytes at drip=10 take at least 5
    // seconds.
    if (int ms = lobby.faultValue("drip")) {
        for (char ch : body) {
            if (!c.sendAll(&ch, 1, 5000)) return;
            sleepMs(ms);
        }
    } else {
        c.sendAll(body.data(), body.size(), 5000);
    }
}

// Text longer than 64 characters continues in tag, with the full length in int1: 70 characters
// give 64 in text, 6 in tag and int1 = 70. For shorter text int1 stays 0.
TNetzMsg rowRecord(const std::string& text, std::uint8_t subType) {
    TNetzMsg m;
    // The record is sent as raw bytes, so fields left unset must go out as zeros rather than stack
    // contents.
    std::memset(&m, 0, sizeof m);
    m.magic1 = kMagic1;
    m.magic2 = kMagic2;
    m.msgType = LOBBYREQ;
    m.subType = subType;
    m.text = text.substr(0, 64);
    if (text.size() > 64) {
        m.int1 = static_cast<std::int32_t>(text.size());
        m.tag = text.substr(64, 18);
    }
    return m;
}

void sendRecord(Lobby& lobby, plat::StreamClient& c, TNetzMsg m) {
    if (lobby.fault("badmarks")) m.magic2 = 1;
    auto* bytes = reinterpret_cast<const char*>(&m);
    // Sends the record in two pieces 50 ms apart, so a client must gather a whole record before
    // reading it. Relies on kRecordSize being above 100.
    if (lobby.fault("split")) {
        c.sendAll(bytes, 100, 5000);
        sleepMs(50);
        c.sendAll(bytes + 100, kRecordSize - 100, 5000);
    } else {
        c.sendAll(bytes, kRecordSize, 5000);
    }
}

void serveRelay(Lobby& lobby, plat::StreamClient& c) {
    TNetzMsg request;
    std::size_t got = 0;
    // A stream may deliver the request in pieces, so collect until a full record is there.
    while (got < kRecordSize) {
        long n = c.receiveSome(reinterpret_cast<char*>(&request) + got, kRecordSize - got, 5000);
        if (n <= 0) return;
        got += static_cast<std::size_t>(n);
    }
    std::string action;
    static const char* const kActions[] = {"",          "GET_SERVERLIST", "GET_ROOMLIST", "GET_GAMELIST", "GET_IP",
                                           "GET_STATE", "CREATE",         "CLOSE",        "IPREFRESH"};
    // Subtypes outside the table, other than 12 below, leave the action empty, which answerOf
    // answers with "OK".
    if (request.subType < std::size(kActions)) action = kActions[request.subType];
    if (request.subType == 12) action = "GET_STATE2";
    std::string answer = answerOf(lobby, {{"ACTION", action}, {"PARAM1", request.text.str()}}, c.peerAddress());
    // Only the first bar separates the id, since rows hold bars of their own: "3|a|1#b|2#" gives
    // status 3 and the rows "a|1" and "b|2".
    std::size_t bar = answer.find('|');
    // Under nobar the whole text is parsed up to its first non-digit: "123456789OK" gives
    // 123456789, whose low byte, 21, ends up in the END record, and no rows are sent.
    int status = std::atoi(answer.substr(0, bar).c_str());
    std::string rows = bar == std::string::npos ? "" : answer.substr(bar + 1);
    std::vector<std::string> texts;
    std::stringstream split(rows);
    std::string row;
    while (std::getline(split, row, '#')) texts.push_back(row);
    // Pads up to 102 rows and leaves a longer list alone; with three real rows the padding runs
    // from row3 to row101.
    if (lobby.fault("rows102"))
        for (int i = static_cast<int>(texts.size()); i < 102; ++i)
            texts.push_back("row" + std::to_string(i) + "|1|1|1|x|");
    for (const std::string& t : texts) sendRecord(lobby, c, rowRecord(t, 0));
    if (!lobby.fault("noend")) sendRecord(lobby, c, rowRecord("END", static_cast<std::uint8_t>(status)));
    sleepMs(100); // let the client read before the close
}

// Serves each connection on a thread of its own; the threads are joined before the loop returns,
// so none outlives the lobby it reads.
void acceptLoop(Lobby& lobby, plat::StreamListener& listener, bool relay, const std::atomic<bool>& stop) {
    std::vector<std::thread> serving;
    while (!stop) {
        auto c = std::make_shared<plat::StreamClient>();
        // The bounded wait brings the loop back to check stop even when nobody connects.
        if (!listener.accept(*c, 200)) continue;
        // The thread holds its own share of the connection, which keeps it alive after this
        // iteration ends.
        serving.emplace_back([&lobby, c, relay] { relay ? serveRelay(lobby, *c) : serveHttp(lobby, *c); });
    }
    for (std::thread& t : serving) t.join();
}

bool readFixture(Lobby& lobby, const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t blank = line.find(' ');
        // A line without a blank is all key, with empty text.
        std::string key = line.substr(0, blank), rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        // Maps keys to the Lobby's own strings, so the assignment below writes straight into it.
        std::map<std::string, std::string*> texts{
            {"state", &lobby.state}, {"state2", &lobby.state2}, {"ip", &lobby.ip}, {"log", &lobby.logPath}};
        if (key == "games") {
            std::size_t b = rest.find(' ');
            lobby.lists["games " + rest.substr(0, b)] = b == std::string::npos ? "" : rest.substr(b + 1);
        } else if (texts.count(key)) {
            *texts[key] = rest;
        } else {
            // Takes "servers" and "rooms", and also any other word, which no action looks up. A
            // repeated key keeps its last line.
            lobby.lists[key] = rest;
        }
    }
    return true;
}

void replacePort(std::string& s, std::uint16_t port) {
    // Ends because the digits put in can't form another "$PORT".
    for (std::size_t at; (at = s.find("$PORT")) != std::string::npos;) s.replace(at, 5, std::to_string(port));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: test_lobby FIXTURE [FAULT[=VALUE]]...\n";
        return 2;
    }
    Lobby lobby;
    if (!readFixture(lobby, argv[1])) {
        std::cerr << "test_lobby: cannot read " << argv[1] << "\n";
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        std::string f = argv[i];
        std::size_t eq = f.find('=');
        lobby.faults[f.substr(0, eq)] = eq == std::string::npos ? 1 : std::atoi(f.c_str() + eq + 1);
    }
    plat::StreamListener http, relay;
    // The relay lobby answers on the port after the HTTP one: look for a free pair.
    for (int attempt = 0; attempt < 50 && !lobby.port; ++attempt) {
        // Port 0 lets the system pick; if the port after it is taken, the next attempt starts over
        // with a new pick.
        if (!http.listen(0)) continue;
        if (relay.listen(static_cast<std::uint16_t>(http.port() + 1))) lobby.port = http.port();
    }
    if (!lobby.port) {
        std::cerr << "test_lobby: no free pair of ports\n";
        return 1;
    }
    // Must follow the port search and precede the threads, as it changes the lists without the
    // lock.
    for (auto& [key, text] : lobby.lists) replacePort(text, lobby.port);
    std::atomic<bool> stop{false};
    std::thread httpThread([&] { acceptLoop(lobby, http, false, stop); });
    std::thread relayThread([&] { acceptLoop(lobby, relay, true, stop); });
    // Printed once both ports listen, and flushed by endl, since a parent reading through a pipe
    // waits for this line.
    std::cout << "port " << lobby.port << std::endl;
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    stop = true;
    httpThread.join();
    relayThread.join();
    return 0;
}
