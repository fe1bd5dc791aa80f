// A machine of a network table without sockets: the engine's globals fresh, the network
// services over the game's session `netz`, and the framework's answers noted (message boxes,
// captions, visible dialogs and elements, clicks) on a manual clock.
#pragma once

#include "engine/game_object.h"
#include "engine/services/chip_services.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/net_session.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Sets up one machine of a network table for a test and notes what the game would show or click.
// SetUp resets the globals and services, makes the sessions and then puts recording callbacks in
// place; TearDown frees the sessions and puts back the clock and globals. A test calls seatTable
// to place this machine at a running table, acts on the session, then reads the noted members or
// counts log lines with logged.
struct NetPokerTable : ::testing::Test {
    std::vector<int> boxes;                              // numbered messages shown
    std::map<std::pair<int, int>, std::string> captions; // (dialog, element) -> caption
    std::set<std::pair<int, int>> shownElements;         // (dialog, element) visible
    std::set<int> shownDialogs;
    std::vector<std::pair<int, int>> clicks;
    std::map<int, int> chips; // chip place -> value

    void SetUp() override {
        resetEngineGlobals();
        installNullServices();
        // Cleared first, so that no callback from an earlier test remains beside those installed
        // next.
        netServices = {};
        installNetServices();
        createSessions();
        plat::useManualClock(100000);
        uiServices.frag = [](const std::string& key) { return key; };
        uiServices.msgboxi = [this](int id, const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
            boxes.push_back(id);
            return 1;
        };
        uiServices.setCaption = [this](int d, int e, const std::string& t) { captions[{d, e}] = t; };
        uiServices.setVisible = [this](int d, int e, bool v) {
            // insert and erase return different types; the casts to void give both branches one
            // type.
            v ? (void)shownElements.insert({d, e}) : (void)shownElements.erase({d, e});
        };
        uiServices.isDialogVisible = [this](int d) { return shownDialogs.count(d) > 0; };
        uiServices.setDialogVisible = [this](int d, bool v) {
            v ? (void)shownDialogs.insert(d) : (void)shownDialogs.erase(d);
        };
        uiServices.callDialog = [this](int d) { shownDialogs.insert(d); };
        uiServices.clickElement = [this](int d, int e) { clicks.emplace_back(d, e); };
        // A place with no entry is worth 0; asking through count keeps the lookup from adding one.
        chipServices.placeChipValue = [this](int place) { return chips.count(place) ? chips[place] : 0; };
        netUi = {};
        netUi.caption = [this](int d, int e) { return captions.count({d, e}) ? captions[{d, e}] : std::string(); };
        // The dialog numbers 50, 70 and 71 and the labels 61 to 68 are all distinct, so a noted id
        // points to one thing.
        ipanel.dialog = 50;
        for (int seat = 1; seat <= 8; ++seat) ipanel.statusLabels[seat] = 60 + seat;
        spielstanddi = 70;
        meldungdi = 71;
    }

    void TearDown() override {
        freeSessions();
        plat::useRealClock();
        resetEngineGlobals();
        installNullServices();
    }

    // This machine at net seat `own` of a running table of `seated` seats, the given seats human.
    void seatTable(bool host, int own, int seated, std::initializer_list<int> humans) {
        TNetz& n = *netz;
        n.ResetSeats();
        n.isHost = host;
        n.isClient = !host;
        n.phase = 2;
        n.ownSeat = own;
        for (int s = 1; s <= 8; ++s) n.seats[s].state = s <= seated ? SeatComputer : SeatClosed;
        // Only listed seats are changed here, so a host must list `own` too, or no seat becomes
        // the host's.
        for (int s : humans) n.seats[s].state = s == (host ? own : 1) ? SeatHost : SeatClient;
        seatCount = cg.spieleranz = seated;
        for (int p = 1; p <= seated; ++p) gs.seats[p].status = 1;
        spielstatus = 1;
    }

    // Counts lines that begin with `start`; rfind from position 0 matches nowhere else.
    int logged(const std::string& start) const {
        return static_cast<int>(std::count_if(netz->log.begin(), netz->log.end(),
                                              [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }
};
