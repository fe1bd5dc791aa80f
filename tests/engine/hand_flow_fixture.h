// A headless table for whole hands: the real chip world and chip animator, card flights, a
// manual clock and a seeded generator; the rules come from a fake rules dialog and every seat
// decides through TCG.SubmitDecision by a script. Frames run as the game's frame step runs
// them: landed cards handed back, one game tick, one animation step.
#pragma once

#include "engine/cards/card_moves.h"
#include "engine/game_object.h"
#include "engine/hand/hand_flow.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/player_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "recording_services.h"
#include "scene/chip_animator.h"
#include "scene/chip_wiring.h"
#include "scene/chip_world.h"
#include "scene/scene_random.h"
#include "scene/table_animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TShownBox {
    int id;
    std::string p1, p2;
};

// What a seat answers: an action code and its value (the raise in chip units).
struct TScripted {
    std::int32_t code;
    std::int32_t value = 0;
};

// The table as a seat found it when it was asked.
struct TAsked {
    int seat, street, minRaise, maxBet, toCall, chips, pot;
    bool mayCall, mayRaise, mayAllIn;
};

// The rules dialog's list lines (1-based), as a player would choose them.
struct TTableRules {
    int players = 4;     // seats
    int capitalLine = 1; // 100, 200, 500
    int blindLine = 2;   // big blind 2, 4, 10
    int limitLine = 3;   // Split Limit, Pot Limit, No Limit
    int riseLine = 3;    // never, every 7, 10, 15, 20, 25, 30 hands
};

class HandFlowTest : public EngineTest {
protected:
    std::vector<TShownBox> boxes;
    std::map<std::pair<int, int>, int> topIndex; // (dialog, element) -> line
    // The decider of every seat; the default checks or calls (button 2).
    std::function<TScripted(int seat)> decide = [](int) { return TScripted{gs.knopfcode[2]}; };
    std::vector<TAsked> asked; // every decision asked for, in order
    std::uint32_t frameMs = 100;

    void SetUp() override {
        EngineTest::SetUp();
        plat::randomize(4711);
        seedSceneRandom(4711);
        plat::useManualClock(1000);
        chipPlaces = {};
        animhandler = tAnimationHandler{};
        animhandler.lastTick = plat::ticks();
        spielstatus = 0;
        installChipServices();
        uiServices.msgboxi = [this](int id, const std::string& a, const std::string& b, const std::string&,
                                    const std::string&) {
            boxes.push_back({id, a, b});
            return 1;
        };
        uiServices.readTopIndex = [this](int d, int e) {
            auto it = topIndex.find({d, e});
            return it == topIndex.end() ? 1 : it->second;
        };
        uiServices.fps = [this] { return 1000.0 / frameMs; };
        rulesDialog = {40, 1, 2, 3, 4, 5, 6, 7};
        settingsDialog = {41, 1, 2, 3, 4, 5};
    }

    void TearDown() override {
        EngineTest::TearDown();
        spielstatus = 0;
        plat::useRealClock();
    }

    void chooseRules(const TTableRules& r) {
        topIndex[{rulesDialog.dialog, rulesDialog.players}] = r.players - 1;
        topIndex[{rulesDialog.dialog, rulesDialog.startCapital}] = r.capitalLine;
        topIndex[{rulesDialog.dialog, rulesDialog.bigBlind}] = r.blindLine;
        topIndex[{rulesDialog.dialog, rulesDialog.limit}] = r.limitLine;
        topIndex[{rulesDialog.dialog, rulesDialog.blindRise}] = r.riseLine;
        topIndex[{rulesDialog.dialog, rulesDialog.chipSet}] = 2;
        topIndex[{rulesDialog.dialog, rulesDialog.difficulty}] = 2;
    }

    void startGame(const TTableRules& r = {}) {
        chooseRules(r);
        seatCount = r.players;
        spielstatus = 1;
        cg.NewGame(kPokerKind, 0);
    }

    // One frame of the game: landed cards back to the engine, the tick, the animation step.
    void frame() {
        manualClockFrame(frameMs, [this] { tick(); });
    }

    // The game tick's decision and waits, then one hand step.
    void tick() {
        if (gs.wartet == 2) {
            const TPokerSeat& s = gs.seats[gs.akspi];
            asked.push_back({gs.akspi, gs.strasse, gs.minerhoehung, gs.maxeinsatz, gs.einsatz - s.impot,
                             placeChipValue(gs.akspi), gs.pot, s.kannmitgehen != 0, s.kannerhoehen != 0,
                             s.kannallin != 0});
            const TScripted d = decide(gs.akspi);
            cg.SubmitDecision(2, d.value, d.code, 0);
        }
        if (!chipServices.process()) return;
        if (gs.wartet != 0 || gs.ablagewartet != 0) return;
        pk_step();
    }

    // Frames until the hand's result is shown (phase 5); false when it never comes.
    bool playHand(int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (gs.phase == 5) return true;
            frame();
        }
        return gs.phase == 5;
    }

    // Frames until `done` holds; false when it never does.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // The result box's continue button: the next hand.
    static void nextHand() { cg.NewGame(kPokerKind, 1); }

    static int chips(int place) { return placeChipValue(place); }

    static int tableMoney() {
        int total = placeChipValue(kChipPlacePot);
        for (int p = 1; p <= seatCount; ++p) total += placeChipValue(p);
        return total;
    }

    std::vector<int> boxIds() const {
        std::vector<int> ids;
        for (const TShownBox& b : boxes) ids.push_back(b.id);
        return ids;
    }

    std::vector<int> askedSeats() const {
        std::vector<int> seats;
        for (const TAsked& a : asked) seats.push_back(a.seat);
        return seats;
    }

    // The deck from its top: the two hole cards of every seated player from the seat after the
    // dealer on, then flop, turn and river. Call it when the dealer is set, before the deal.
    static void rigDeck(const std::vector<TCardTyp>& fromTop) {
        TSpieler& deck = spi[spiTalon];
        for (std::size_t i = 0; i < fromTop.size(); ++i) {
            const int target = deck.anz - static_cast<int>(i);
            for (int k = 1; k <= deck.anz; ++k)
                if (deck.slots[k].card.card() == fromTop[i]) {
                    std::swap(deck.slots[k].card, deck.slots[target].card);
                    break;
                }
        }
    }

    // Frames until the start capital is out and the blinds are next.
    bool runToBlinds() {
        return runUntil([] { return gs.phase == 1 && gs.schritt == -1; });
    }

    // Frames until the hole cards are about to be dealt.
    bool runToDeal() {
        return runUntil([] { return gs.phase == 1 && gs.schritt == 0; });
    }
};

// The code of button 2: check when nothing is owed, else call.
inline TScripted checkOrCall() { return {gs.knopfcode[2]}; }
inline TScripted fold() { return {paFold}; }
inline TScripted raiseBy(std::int32_t amount) { return {paRaise, amount}; }
inline TScripted allIn() { return {paAllIn, 1}; }
