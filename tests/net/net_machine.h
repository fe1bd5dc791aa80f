// A machine of a test table: one session with callbacks that note what the game would be told,
// the message loop of a process that holds several such machines, and the fixture of such a
// process.
#pragma once

#include "net/netz.h"
#include "net/table_strings.h"

#include "platform/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The rules of the table "Stammtisch" in set-up; its host alone sits at it.
inline TTableRules stammtischRules() {
    TTableRules r;
    r.choices = {4, 1, 1, 3, 2, 5, 2};
    r.seats[0].kind = rsHost;
    r.gameName = "Stammtisch";
    return r;
}

struct Seen {
    std::vector<int> messages, events, losses;
    std::vector<std::string> chat;
    int rules = 0, kicks = 0, pokerRecords = 0;
};

struct Machine {
    Seen seen;
    std::unique_ptr<TNetz> netz;
    std::function<bool(int netSeat)> mayPlay = [](int) { return true; }; // whose inputs the host takes
    // `adjust` changes the callbacks before the session is made (a relay game's machines).
    explicit Machine(const std::string& name, const std::function<void(Machine&, TNetzCallbacks&)>& adjust = nullptr) {
        TNetzCallbacks cb;
        cb.showNetMessage = [this](int code) { seen.messages.push_back(code); };
        cb.netEvent = [this](int code, const std::string&) { seen.events.push_back(code); };
        cb.addChatLine = [this](const std::string& line) { seen.chat.push_back(line); };
        cb.addBubbleLine = [this](int seat, const std::string& line) {
            seen.chat.push_back(std::to_string(seat) + ">" + line);
        };
        // The poker layer marks another machine's lost seat as it counts the loss.
        cb.recordSeatLoss = [this](int seat) {
            seen.losses.push_back(seat);
            if (seat < 1 || seat > 8 || seat == netz->ownSeat) return;
            netz->seats[seat].state = SeatDisconnected;
            netz->seats[seat].substitute = false;
        };
        // A stand-in for the rules string: each seat's state and substitute flag.
        cb.rulesString = [this] {
            std::string r;
            for (int s = 1; s <= 8; ++s) r += {char('0' + netz->seats[s].state), char('0' + netz->seats[s].substitute)};
            return r;
        };
        cb.applyRules = [this](const std::string& r, int) {
            ++seen.rules;
            if (r.size() != 16) return;
            netz->slotCount = 8;
            for (int s = 1; s <= 8; ++s) {
                netz->seats[s].state = static_cast<TNetzSeatState>(r[2 * s - 2] - '0');
                netz->seats[s].substitute = r[2 * s - 1] == '1';
            }
        };
        cb.mayPlay = [this](int seat) { return mayPlay(seat); };
        cb.pokerRecord = [this](const TNetzMsg&) { ++seen.pokerRecords; };
        cb.leaveAfterKick = [this](const std::string&, int) { ++seen.kicks; };
        if (adjust) adjust(*this, cb);
        netz = std::make_unique<TNetz>(cb);
        netz->ownName = name;
    }
    bool heard(int event) const { return std::count(seen.events.begin(), seen.events.end(), event) > 0; }
    int logged(const std::string& start) const {
        return static_cast<int>(std::count_if(netz->log.begin(), netz->log.end(),
                                              [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }
};

// The message loop of one process: every socket message goes to every session, until `done` or
// five seconds have passed.
inline bool pumpMachines(const std::vector<Machine*>& machines, const std::function<bool()>& done,
                         const std::function<void(const plat::Message&)>& also = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        plat::waitMessage(20);
        plat::Message m;
        while (plat::takeMessage(m)) {
            for (Machine* machine : machines) machine->netz->HandleSocketMessage(m);
            if (also) also(m);
        }
    }
    return true;
}

// A test of the machines of one process: `all` names them, `onMessage` sees every message too.
class MachinesTest : public ::testing::Test {
protected:
    virtual std::vector<Machine*> all() = 0;
    bool pumpUntil(const std::function<bool()>& done) { return pumpMachines(all(), done, onMessage); }
    // The loop goes on for some turns, so that what was sent has arrived.
    void settle() { settle(quietRounds); }
    void settle(int rounds) {
        int quiet = 0;
        pumpUntil([&] { return ++quiet > rounds; });
    }
    // A client joins the host of this process on loopback and tells its player.
    void join(Machine& c) {
        ASSERT_TRUE(c.netz->c_create("127.0.0.1"));
        ASSERT_TRUE(pumpUntil([&] { return c.heard(1); }));
        c.netz->SendPlayerInfo(1);
        settle();
    }

    int quietRounds = 10;
    std::function<void(const plat::Message&)> onMessage;
};
