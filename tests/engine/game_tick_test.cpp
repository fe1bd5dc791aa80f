// The game tick over a real table: its waits, the computer seat's step delay, the decision
// kinds, the decision buttons, the standings and the highscores, and a whole game.
#include "engine/rules/poker_rules.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "engine/texts/standings.h"
#include "engine/texts/table_captions.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"
#include "hand_flow_fixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "scene/table_animation.h"

#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

struct TBox {
    int x = -1, y = -1, w = -1, h = -1;
};

class GameTickTest : public HandFlowTest {
protected:
    std::map<std::pair<int, int>, bool> visible;
    std::map<std::pair<int, int>, TBox> boxes;
    std::map<std::pair<int, int>, std::string> captions;
    std::map<std::pair<int, int>, bool> enabled;
    std::vector<std::string> listCells;
    std::string highlight;
    TBox dialogBox;
    bool frozen = false;

    void SetUp() override {
        HandFlowTest::SetUp();
        ingamedi = 30;
        pokerButtons = {{11, 12, 13, 14}};
        ingameSingleButton = 5;
        spielstanddi = 31;
        i_sd_stand = 3;
        uiServices.frag = [](const std::string& key) { return key; };
        uiServices.frozen = [this] { return frozen; };
        uiServices.setVisible = [this](int d, int e, bool v) { visible[{d, e}] = v; };
        uiServices.isVisible = [this](int d, int e) { return visible[{d, e}]; };
        uiServices.setEnabled = [this](int d, int e, bool v) { enabled[{d, e}] = v; };
        uiServices.setCaption = [this](int d, int e, const std::string& t) { captions[{d, e}] = t; };
        uiServices.placeBox = [this](int d, int e, int x, int y, int w, int h) { boxes[{d, e}] = {x, y, w, h}; };
        uiServices.placeDialog = [this](int d, int x, int y, int w, int h) {
            if (d == ingamedi) dialogBox = {x, y, w, h};
        };
        uiServices.addString = [this](int, int, const std::string& t) { listCells.push_back(t); };
        uiServices.delStrings = [this](int, int, bool) { listCells.clear(); };
        uiServices.setHighlight = [this](int, int, const std::string& t) { highlight = t; };
        playerServices.computerPlayerMove = [] { cg.SubmitDecision(2, 0, gs.knopfcode[2], 0); };
    }

    // One frame of the game's frame step with the real tick.
    void gameFrame() { manualClockFrame(100); }

    bool framesUntil(const std::function<bool()>& done, int max = 30000) {
        for (int i = 0; i < max && !done(); ++i) gameFrame();
        return done();
    }

    // The human's turn with its buttons shown.
    bool toHumanTurn() {
        return framesUntil([] { return gs.wartet == 2 && gs.akspi == 1; });
    }
};

using GameTick = GameTickTest;

TEST_F(GameTick, EachWaitHoldsTheHandStepAndItsRelease) {
    struct TWait {
        const char* name;
        std::function<void(bool)> hold;
    };
    const std::vector<TWait> waits{
        {"paused", [](bool on) { spielstatus = on ? 2 : 1; }},
        {"frozen", [this](bool on) { frozen = on; }},
        {"speech",
         [](bool on) { soundServices.speechBusyAndDequeue = [on](int) -> std::uint8_t { return on ? 3 : 0; }; }},
        {"tutorial",
         [](bool on) {
             gs.tutorial = on;
             appServices.tutPollStep = [on] { return on; };
         }},
        {"bubble",
         [](bool on) {
             gs.blasen.state[4] = on ? 3 : 0;
             gs.blasen.bubble[4].start = static_cast<std::int32_t>(plat::ticks());
             gs.blasen.bubble[4].duration = 1000000;
         }},
        {"card landing", [](bool on) { gs.ablagewartet = on ? 3 : 0; }},
        {"chips in flight", [](bool on) { chipServices.process = [on] { return !on; }; }},
        {"decision awaited", [](bool on) { gs.wartet = on ? 1 : 0; }},
        {"network wait",
         [](bool on) {
             netServices.isHost = [on] { return on; };
             netServices.isWaitPending = [on] { return on; };
         }},
        {"blocked", [](bool on) { netServices.blocked = [on] { return on; }; }},
    };
    startGame();
    chipServices.process = [] { return true; }; // the chips are never in flight here
    for (const TWait& w : waits) {
        gs.ablagewartet = 0;
        gs.wartet = 0;
        // A hand step stamps the tick it ran at.
        w.hold(true);
        const std::int32_t before = gs.schrittzeit;
        plat::advanceManualClock(10);
        cg.GameTick();
        EXPECT_EQ(gs.schrittzeit, before) << w.name;
        w.hold(false);
        cg.GameTick();
        EXPECT_EQ(gs.schrittzeit, static_cast<std::int32_t>(plat::ticks())) << w.name;
    }
}

TEST_F(GameTick, AComputerSeatDecidesOneTickAfterTheStepDelay) {
    envparam.stepDelay = 725;
    startGame();
    ASSERT_TRUE(framesUntil([] { return gs.wartet == 2 && gs.akspi != 1; }));
    const std::uint32_t asked = static_cast<std::uint32_t>(gs.schrittzeit);
    ASSERT_TRUE(framesUntil([] { return gs.wartet == 0; }));
    const std::uint32_t decided = plat::ticks() - 100; // the tick ran before the clock moved on
    EXPECT_GE(decided - asked, 725u + 100u);
    EXPECT_LT(decided - asked, 725u + 300u);
}

// The decision block, the speech queue and the bubbles run in every tick; a pause of the
// in-game menu or an inactive window holds only the hand step.
TEST_F(GameTick, ComputerDecisionsAndBubblesGoOnWhilePausedOrFrozen) {
    envparam.stepDelay = 0;
    startGame();
    ASSERT_TRUE(framesUntil([] { return gs.wartet == 2 && gs.akspi != 1; }));
    for (const char* hold : {"paused", "frozen"}) {
        const bool paused = std::string(hold) == "paused";
        spielstatus = paused ? 2 : 1;
        frozen = !paused;
        gs.wartet = 2;
        gs.blasen.state[3] = 3;
        gs.blasen.bubble[3].start = static_cast<std::int32_t>(plat::ticks() - 500);
        gs.blasen.bubble[3].duration = 100;
        const std::int32_t stepped = gs.schrittzeit;
        plat::advanceManualClock(10);
        cg.GameTick();
        EXPECT_EQ(gs.wartet, 0) << hold;
        EXPECT_EQ(gs.blasen.state[3], 0) << hold;
        EXPECT_EQ(gs.schrittzeit, stepped) << hold;
    }
}

// A bubble ends only when its time is up and its speaker has fallen silent; the fast mode
// ends every bubble at the next tick.
TEST_F(GameTick, BubblesLastUntilTheirTimeHasPassedAndTheSpeakerIsSilent) {
    bool talking = true;
    bool fast = false;
    soundServices.speechBusyAndDequeue = [&](int i) -> std::uint8_t { return i == 5 && talking ? 1 : 0; };
    uiServices.debugFlag = [&](int flag) { return flag == dsFastMode && fast; };
    auto show = [] {
        gs.blasen.state[5] = 3;
        gs.blasen.bubble[5] = {};
        gs.blasen.bubble[5].start = static_cast<std::int32_t>(plat::ticks());
        gs.blasen.bubble[5].duration = 1000;
        gs.blasen.bubble[5].dialog = 10;
        gs.blasen.bubble[5].element = 21;
    };
    show();
    struct TStep {
        std::uint32_t advance;
        bool talking;
        std::uint8_t state;
    };
    for (const TStep step : {TStep{500, false, 3}, TStep{1000, true, 3}, TStep{5000, true, 3}, TStep{10, false, 0}}) {
        talking = step.talking;
        plat::advanceManualClock(step.advance);
        cg.GameTick();
        EXPECT_EQ(gs.blasen.state[5], step.state) << step.advance;
    }
    EXPECT_FALSE(visible[std::make_pair(10, 21)]);
    EXPECT_EQ(gs.blasen.anyShowing, 0);
    show();
    fast = true;
    cg.GameTick();
    EXPECT_EQ(gs.blasen.state[5], 0);
}

// The decision block reads the time the previous tick measured since the last step: after a
// long wait (a 2-second chip animation) the computer seat decides at once.
TEST_F(GameTick, AComputerSeatDecidesByTheTimeThePreviousTickMeasured) {
    envparam.stepDelay = 725;
    startGame();
    ASSERT_TRUE(framesUntil([] { return gs.wartet == 2 && gs.akspi != 1; }));
    for (const auto& [measured, decides] : {std::pair{724, false}, std::pair{725, true}, std::pair{2000, true}}) {
        gs.wartet = 2;
        gs.vergangen = measured;
        cg.GameTick();
        EXPECT_EQ(gs.wartet == 0, decides) << measured;
    }
}

// The poker buttons by the screen's aspect class: the width of the call and raise buttons
// follows their captions, the second and third stand to the right of the first, the dialog
// rises by 46 for each button; under Split Limit the all-in button goes below.
TEST_F(GameTick, TheGameDialogsGeometryByAspect) {
    startGame();
    ASSERT_TRUE(toHumanTurn());
    struct TCase {
        bool wide169, wide1610, splitLimit;
        int plainWidth, callWidth, raiseWidth, secondX, dialogX, allInY;
    };
    const TCase cases[] = {
        {false, false, false, 45, 128, 50, 46, 380, 138},
        {true, false, false, 34, 94, 31, 34, 410, 138},
        {true, true, false, 37, 104, 36, 38, 410, 138},
        {false, false, true, 45, 128, 50, 46, 380, 92},
    };
    for (const TCase& c : cases) {
        uiServices.is169 = [c] { return c.wide169; };
        uiServices.is1610 = [c] { return c.wide1610; };
        gs.splitlimit = c.splitLimit;
        gs.potlimit = 0;
        gs.knopftext[2] = "!12 ct";
        gs.knopftext[3] = "!";
        cg.LayoutGameDialog();
        const auto box = [this](int k) { return boxes[std::make_pair(ingamedi, pokerButtons[k])]; };
        EXPECT_EQ(box(1).w, c.plainWidth) << c.dialogX << c.wide1610;
        EXPECT_EQ(box(2).w, c.callWidth) << c.dialogX << c.wide1610;
        EXPECT_EQ(box(3).w, c.raiseWidth) << c.dialogX << c.wide1610;
        EXPECT_EQ(box(2).x, c.secondX);
        EXPECT_EQ(box(4).y, c.allInY);
        EXPECT_EQ(box(1).y, 44);
        EXPECT_EQ(dialogBox.x, c.dialogX);
        EXPECT_EQ(dialogBox.y, 580 - 4 * 46);
    }
}

TEST_F(GameTick, DecisionKindsZeroAndThreeAreRefusedInPoker) {
    startGame();
    ASSERT_TRUE(toHumanTurn());
    for (std::uint8_t kind : {0, 3}) {
        cg.SubmitDecision(kind, 0, paFold, 0);
        EXPECT_EQ(gs.wartet, 2) << int(kind);
    }
    cg.SubmitDecision(6, 0, paFold, 0);
    EXPECT_EQ(gs.wartet, 0);
    EXPECT_EQ(gs.restyp, 6);
}

TEST_F(GameTick, TheHumansButtonsTheirCodesAndFourByThreeGeometry) {
    startGame();
    ASSERT_TRUE(toHumanTurn());
    const bool owes = gs.einsatz > gs.seats[1].impot;
    EXPECT_EQ(gs.knopfanz, 4);
    EXPECT_EQ(gs.knopfcode[1], paFold);
    EXPECT_EQ(gs.knopfcode[2], owes ? paCall : paCheck);
    EXPECT_EQ(gs.knopfcode[3], paRaise);
    EXPECT_EQ(gs.knopfcode[4], paAllIn);
    EXPECT_EQ(gs.knopftext[1].str(), "!");
    EXPECT_EQ(gs.knopftext[2].str(), owes ? "!" + formatMoney(gs.einsatz - gs.seats[1].impot) : "!");
    EXPECT_EQ(aStatus, asEingabe);
    const auto box = [this](int k) { return boxes[std::make_pair(ingamedi, pokerButtons[k])]; };
    const int callLength = static_cast<int>(gs.knopftext[2].size());
    const int expectedCall = callLength > 2 ? 45 + 13 * callLength + 5 : 50;
    EXPECT_EQ(box(2).w, expectedCall);
    EXPECT_EQ(box(1).y, 44);
    EXPECT_EQ(box(2).x, 46);
    EXPECT_EQ(dialogBox.y, 580 - 4 * 46);
    EXPECT_EQ(dialogBox.x, 380);
    EXPECT_EQ(captions[std::make_pair(ingamedi, pokerButtons[2])], gs.knopftext[2].str());
}

// At a network table an open chat panel keeps its line taking the keys when the human's buttons
// show, and the game dialog becomes the panel's caller, which takes the keys once it is hidden.
TEST_F(GameTick, TheHumansButtonsKeepAnOpenChatTakingTheKeysAtANetworkTable) {
    startGame();
    ASSERT_TRUE(toHumanTurn());
    chatpaneldi = 40;
    int focused = 0;
    std::map<int, int> callers;
    netServices.openChatInput = [&] { ++focused; };
    uiServices.setDialogCaller = [&](int d, int caller) { callers[d] = caller; };
    for (const bool network : {false, true})
        for (const bool chatOpen : {false, true}) {
            SCOPED_TRACE(std::string(network ? "network" : "alone") + (chatOpen ? ", chat open" : ""));
            netServices.isClient = [network] { return network; };
            uiServices.isDialogVisible = [chatOpen](int d) { return chatOpen && d == chatpaneldi; };
            focused = 0;
            callers.clear();
            cg.RefreshGameDialog(0);
            const bool keeps = network && chatOpen;
            const std::map<int, int> expected =
                keeps ? std::map<int, int>{{chatpaneldi, ingamedi}} : std::map<int, int>{};
            EXPECT_EQ(focused, keeps ? 1 : 0);
            EXPECT_EQ(callers, expected);
        }
    chatpaneldi = 0;
}

// At a network table a computer seat's move is the leading machine's: a queued move of it is
// taken, also by a machine that has just come to lead (its move came from the one before).
TEST_F(GameTick, AtANetworkTableAComputerSeatsQueuedMoveIsTakenBeforeAMoveOfItsOwn) {
    struct Case {
        bool leads, queued;
        int computerMoves, taken;
    };
    const Case cases[] = {{true, false, 1, 0}, {true, true, 0, 1}, {false, true, 0, 1}, {false, false, 0, 0}};
    const TNetServices alone = netServices;
    const auto move = playerServices.computerPlayerMove;
    for (const Case& c : cases) {
        netServices = alone;
        playerServices.computerPlayerMove = move;
        startGame();
        // The human calls until a computer seat is to act.
        for (int turn = 0; turn < 20 && framesUntil([] { return gs.wartet == 2; }) && gs.akspi == 1; ++turn)
            cg.SubmitDecision(2, 0, gs.knopfcode[2], 0);
        ASSERT_TRUE(gs.wartet == 2 && gs.akspi != 1);
        ASSERT_EQ(cg.spibild[gs.akspi].computer, scComputer);
        int computerMoves = 0, taken = 0;
        bool queued = c.queued;
        netServices.isClient = [] { return true; };
        netServices.isDisconnectedSeat = [](int, bool) { return false; };
        netServices.isChef = [&] { return c.leads; };
        netServices.hasGameInput = [&] { return queued; };
        netServices.popGameInput = [&](TGameInput& in) {
            ++taken;
            in = {2 + 1, 0, gs.knopfcode[1]}; // a fold, as the wire codes it
            return std::exchange(queued, false);
        };
        playerServices.computerPlayerMove = [&] {
            ++computerMoves;
            move();
        };
        gs.vergangen = envparam.stepDelay;
        cg.GameTick();
        EXPECT_EQ(computerMoves, c.computerMoves) << c.leads << c.queued;
        EXPECT_EQ(taken, c.taken) << c.leads << c.queued;
    }
    netServices = alone;
    playerServices.computerPlayerMove = move;
}

// At a lost player's turn the input queued first came from the next player's machine, which had
// already folded the lost seat: the lost seat is folded here too and leaves the input to the seat
// that sent it. An input of the lost seat's own machine, sent before the loss, is its decision.
TEST_F(GameTick, ALostSeatTakesOnlyItsOwnMachinesInputAndLeavesTheNextSeatsToIt) {
    const TNetServices alone = netServices;
    for (const bool ownInput : {false, true}) {
        SCOPED_TRACE(ownInput ? "the lost seat's own input" : "the next seat's input");
        netServices = alone;
        startGame({.players = 3});
        ASSERT_TRUE(toHumanTurn());
        cg.SubmitDecision(2, 0, gs.knopfcode[2], 0);
        ASSERT_TRUE(framesUntil([] { return gs.wartet == 2; }));
        const int lost = gs.akspi, next = lost == 2 ? 3 : 2;
        ASSERT_NE(lost, 1);
        cg.spibild[lost].computer = cg.spibild[next].computer = scRemoteHuman;
        bool queued = true;
        int taken = 0;
        netServices.isClient = [] { return true; };
        netServices.isChef = [] { return false; };
        netServices.isDisconnectedSeat = [lost](int seat, bool) { return seat == lost; };
        netServices.hasGameInput = [&] { return queued; };
        netServices.nextInputSeat = [&] { return queued ? (ownInput ? lost : next) : 0; };
        netServices.popGameInput = [&](TGameInput& in) {
            ++taken;
            in = {2 + 1, 0, gs.knopfcode[2]}; // a check or call, as the wire codes it
            return std::exchange(queued, false);
        };
        gs.vergangen = envparam.stepDelay;
        cg.GameTick();
        EXPECT_EQ(taken, ownInput ? 1 : 0);
        ASSERT_TRUE(framesUntil([&] { return gs.wartet == 2 && gs.akspi != lost; }));
        EXPECT_EQ(gs.seats[lost].anzeige == sdFolded, !ownInput);
        EXPECT_EQ(queued, !ownInput) << "the next seat's input waits for its turn";
    }
    netServices = alone;
}

// At a network table the human's time runs out: the tick folds for the player, sends the fold and
// takes the bar off the screen as a clicked decision does; the bar stays hidden for the others' turns.
TEST_F(GameTick, AtANetworkTableATimedOutHumanIsFoldedAndTheBarIsHidden) {
    const TNetServices alone = netServices;
    std::set<int> shown;
    uiServices.showDialog = [&](int d) { shown.insert(d); };
    uiServices.setDialogVisible = [&](int d, bool v) { v ? (void)shown.insert(d) : (void)shown.erase(d); };
    startGame({.players = 3});
    ASSERT_TRUE(toHumanTurn());
    ASSERT_TRUE(shown.count(ingamedi));
    std::vector<std::int32_t> sent;
    bool timerOn = true;
    netServices.isClient = [] { return true; };
    netServices.isDisconnectedSeat = [](int, bool) { return false; };
    netServices.turnTimerRunning = [&] { return timerOn; };
    netServices.stopTurnTimer = [&] { timerOn = false; };
    netServices.turnTimerAnnouncement = [&](bool) { return timerOn ? 100 : -1; };
    netServices.sendGameInput = [&](int, std::int32_t, std::int32_t code) { sent.push_back(code); };
    gs.vergangen = envparam.stepDelay;
    cg.GameTick();
    EXPECT_EQ(sent, std::vector<std::int32_t>{paFold});
    EXPECT_FALSE(shown.count(ingamedi));
    netServices.turnTimerAnnouncement = [](bool) { return -1; };
    ASSERT_TRUE(framesUntil([] { return gs.seats[1].anzeige == sdFolded && gs.wartet == 2; }));
    EXPECT_NE(gs.akspi, 1);
    EXPECT_FALSE(shown.count(ingamedi));
    netServices = alone;
}

// The autoplay's computer player plays this client's seat and its time runs out; while it moves,
// nested frames hear the host lost and this machine takes the lead. The seat decides once: a second
// move, sent as the new leader's computer seat, would stand on the others for its next decision.
TEST_F(GameTick, ASeatWhoseMachineTakesTheLeadWhileItMovesDecidesOnce) {
    const TNetServices alone = netServices;
    startGame({.players = 3});
    ASSERT_TRUE(toHumanTurn());
    cg.spibild[1].computer = scComputer;
    std::vector<std::int32_t> sent;
    bool leads = false;
    netServices.isClient = [] { return true; };
    netServices.isChef = [&] { return leads; };
    netServices.isWaitPending = [&] { return leads; }; // the new leader waits for the others
    netServices.isDisconnectedSeat = [](int, bool) { return false; };
    netServices.turnTimerRunning = [] { return true; };
    netServices.turnTimerAnnouncement = [](bool) { return 100; };
    netServices.sendGameInput = [&](int, std::int32_t, std::int32_t code) { sent.push_back(code); };
    uiServices.debugFlag = [](int flag) { return flag == dsTestMode; };
    playerServices.computerPlayerMove = [&] {
        leads = true;
        cg.SubmitDecision(2, 0, gs.knopfcode[2], 0);
    };
    gs.vergangen = envparam.stepDelay;
    cg.GameTick();
    EXPECT_EQ(sent, std::vector<std::int32_t>{gs.knopfcode[2]});
    netServices = alone;
}

TEST_F(GameTick, EqualChipsShareAPlaceInTheStandings) {
    startGame({.players = 3});
    chipServices.placeChipValue = [](int p) { return p == 3 ? 100 : 300; };
    gs.bigblind = 4;
    cg.ShowStandings(1);
    ASSERT_GE(listCells.size(), 20u);
    EXPECT_EQ(listCells[6], "!1.");
    EXPECT_EQ(listCells[11], "!1.");
    EXPECT_EQ(listCells[16], "!3.");
    EXPECT_EQ(highlight, "19");
}

// The standings scroll to their last lines and place the thumb through clicks on the list's
// down arrow and thumb; at the end of a network game the button says "Ende".
TEST_F(GameTick, StandingsScrollToTheirEndAndEndANetworkGameWithEnde) {
    startGame({.players = 3});
    std::vector<std::pair<int, int>> clicks;
    std::map<std::pair<int, int>, int> tops;
    int lines = 0;
    uiServices.listLines = [&](int, int) { return lines; };
    uiServices.listVisibleLines = [](int, int) { return 20; };
    uiServices.childElement = [](int, int e, int n) { return e + n; };
    uiServices.clickElement = [&](int d, int e) { clicks.emplace_back(d, e); };
    uiServices.setTopIndex = [&](int d, int e, int i) { tops[{d, e}] = i; };
    for (const auto& [count, top] : {std::pair{12, 0}, std::pair{31, 11}}) {
        lines = count;
        clicks.clear();
        cg.ShowStandings(1);
        EXPECT_EQ((tops[{spielstanddi, i_sd_stand}]), top) << count;
        EXPECT_EQ(clicks,
                  (std::vector<std::pair<int, int>>{{spielstanddi, i_sd_stand + 2}, {spielstanddi, i_sd_stand + 3}}));
    }
    netServices.isHost = [] { return true; };
    chipServices.placeChipValue = [](int p) { return p == 2 ? 300 : 0; };
    for (int p = 1; p <= 3; ++p) gs.seats[p].status = p == 2 ? ssPlaying : ssEmpty;
    bool timerStopped = false;
    netServices.stopTurnTimer = [&] { timerStopped = true; };
    cg.ShowStandings(1);
    EXPECT_EQ(captions[std::make_pair(spielstanddi, kStandingsButton)], "Ende");
    EXPECT_TRUE(timerStopped);
}

// A network game shows its result in the small box without waiting and goes on; a player who
// only watches goes on through the box's button at once.
TEST_F(GameTick, ANetworkResultOpensTheSmallBoxOrGoesOnByItself) {
    startGame({.players = 3});
    cg.spibild[1].computer = 1; // the scripted computer player also plays the human's seat
    ASSERT_TRUE(framesUntil([] { return gs.phase == 5; }));
    meldungdi = 41;
    i_me_text = 2;
    for (const bool watching : {false, true}) {
        std::vector<std::string> opened;
        std::vector<std::pair<int, int>> hooked;
        int syncState = 0;
        netServices.isHost = [] { return true; };
        netServices.autoContinue = [watching] { return watching; };
        netServices.setSyncState = [&](int state) { syncState = state; };
        uiServices.customMsgbox = [&](int d, int e, const std::string& text) {
            if (d == 41 && e == 2) opened.push_back(text);
        };
        uiServices.callHook = [&](int d, int e) { hooked.emplace_back(d, e); };
        captions.clear();
        cg.ShowResult(lastResult, true);
        EXPECT_EQ(syncState, 3);
        EXPECT_EQ(opened.size(), watching ? 0u : 1u);
        EXPECT_EQ(hooked.size(), watching ? 1u : 0u);
        if (!watching) {
            EXPECT_EQ(captions[std::make_pair(41, kResultBoxButton)], "f_weiter2");
        }
        if (watching) {
            EXPECT_EQ(hooked[0], std::make_pair(41, kResultBoxButton));
        }
    }
}

// A result shown again after a load ends the game as its first showing did: here the human
// went out while two computer seats still have chips.
TEST_F(GameTick, AResultShownAgainEndsTheGameWhenTheHumanIsOut) {
    startGame({.players = 3});
    cg.spibild[1].computer = 1; // the scripted computer player also plays the human's seat
    ASSERT_TRUE(framesUntil([] { return gs.phase == 5; }));
    for (tChipStack& stack : chipPlaces[1].stacks) stack.count = 0;
    ASSERT_LT(placeChipValue(1), gs.bigblind);
    cg.ShowResult(lastResult, true);
    EXPECT_EQ(captions[std::make_pair(spielstanddi, kStandingsButton)], "f_ende");
}

// A seat that goes out stays at the table while its result shows: the result box names it, its
// showdown label stays and the human's place counts it. The next hand empties the seat.
TEST_F(GameTick, ASeatThatGoesOutLeavesTheTableAtTheNextHand) {
    std::string resultBox;
    uiServices.msgbox = [&](const std::string& text, const std::string&, int, const std::string&, int, bool) {
        resultBox = text;
        return 1;
    };
    ipanel.dialog = 50;
    for (int seat = 1; seat <= 8; ++seat) ipanel.statusLabels[seat] = 60 + seat;
    decide = [](int seat) { return seat == 1 ? fold() : seat == 2 ? allIn() : checkOrCall(); };
    startGame({.players = 3});
    ASSERT_TRUE(playHand());
    ASSERT_NE(chips(2) < gs.bigblind, chips(3) < gs.bigblind) << "one of the two all-in seats lost";
    const int out = chips(2) < gs.bigblind ? 2 : 3;
    std::string name;
    cg.PlayerDisplayName(out, false, name, "");

    EXPECT_NE(gs.seats[out].status, ssEmpty);
    EXPECT_EQ(gs.seats[out].platz, 3);
    EXPECT_NE(resultBox.find(". " + name + "f_istraus"), std::string::npos) << resultBox;
    pk_updateCaptions(0);
    EXPECT_EQ(gs.seats[out].statustext.view(), "f_ausgeschieden2");
    EXPECT_EQ(captions[std::make_pair(ipanel.dialog, ipanel.statusLabels[out])], "f_ausgeschieden2");
    EXPECT_EQ(gs.seats[1].platz, 2) << "the human is behind the winner, ahead of the seat that went out";

    nextHand();
    EXPECT_EQ(gs.seats[out].status, ssEmpty);
    EXPECT_EQ(gs.seats[out].platz, 3);
    EXPECT_EQ(gs.seats[out].raushand, 1);
}

// The autoplay statistics mode goes on by itself: below the series' match limit a hand only
// counts a round; at the limit the counted chip changes are stored in sim.txt, the series'
// score is shown and a new series begins. Either way the next hand starts.
TEST_F(GameTick, AnAutoplaySeriesStoresItsHistogramsAndScoreAtItsMatchLimit) {
    const auto previous = std::filesystem::current_path();
    const auto folder = std::filesystem::temp_directory_path() / ("kestrova-series-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "data");
    std::filesystem::current_path(folder);
    startGame({.players = 3});
    cg.spibild[1].computer = 1;
    ASSERT_TRUE(framesUntil([] { return gs.phase == 5; }));
    uiServices.debugFlag = [](int flag) { return flag == dsFastMode; };
    std::vector<std::string> titles;
    uiServices.msgbox = [&](const std::string&, const std::string& title, int, const std::string&, int, bool) {
        titles.push_back(title);
        return 1;
    };
    i_sd_info = 11;
    pokc.Init();
    poksim.ClearHistogram();
    poksim.livehist[20] = 5;
    cg.ShowResult(lastResult, true);
    EXPECT_EQ(captions[std::make_pair(spielstanddi, i_sd_info)].rfind(
                  std::to_string(gs.spielnr) + " von 1 Runden gespielt, ", 0),
              0u)
        << captions[std::make_pair(spielstanddi, i_sd_info)];
    EXPECT_TRUE(titles.empty());
    EXPECT_EQ(pokc.rounds, 2);
    EXPECT_FALSE(plat::fileExists("data/sim.txt"));
    EXPECT_NE(gs.phase, 5) << "the next hand runs";

    pokc.matches = pokc.matchlimit;
    cg.ShowResult(lastResult, true);
    EXPECT_EQ(titles, std::vector<std::string>{"Spielergebnis"});
    EXPECT_EQ(plat::readFile("data/sim.txt").value_or("").size(), 2688u);
    EXPECT_EQ(pokc.matches, 1) << "a new series";
    EXPECT_NE(gs.phase, 5);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

TEST(Points, FormatPointsIsEmptyForZeroAndSignsAGain) {
    std::string text = "x";
    cg.FormatPoints(0, text);
    EXPECT_EQ(text, "");
    cg.FormatPoints(25, text);
    EXPECT_EQ(text, "+ " + formatMoney(25));
}

class HighscoreFile : public EngineTest {
protected:
    std::filesystem::path folder, previous;
    void SetUp() override {
        EngineTest::SetUp();
        previous = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() / ("kestrova-hs-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "data" / "settings");
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
};

TEST_F(HighscoreFile, AShortFileGivesTheEmptyListAndIsReportedOnce) {
    std::vector<std::string> logged;
    uiServices.logError = [&](const std::string& t) { logged.push_back(t); };
    ASSERT_TRUE(plat::writeFileSafely("data/settings/hs.dat", "short"));
    cg.hs[1][1][1].score = 77;
    cg.LoadHighscores();
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(cg.hs[1][1][1].score, 0);
    EXPECT_EQ(cg.hs[1][1][1].placeholder, 1);
}

TEST_F(HighscoreFile, EntriesMoveDownAndTheTenthFallsOff) {
    for (int i = 1; i <= 10; ++i) cg.hs[1][1][i].score = 1000 - 100 * i; // 900 .. 0
    struct TCase {
        int score, place;
    };
    for (const TCase c : {TCase{850, 2}, TCase{0, 0}, TCase{-5, 0}, TCase{5000, 1}}) {
        gs.punkte[1] = c.score;
        std::string text;
        pk_addHighscore(text);
        EXPECT_EQ(text.empty(), c.place == 0) << c.score;
        if (c.place) {
            EXPECT_EQ(cg.hs[1][1][c.place].score, c.score);
        }
    }
    EXPECT_EQ(cg.hs[1][1][3].score, 850);
    EXPECT_EQ(cg.hs[1][1][3].place, 3);
    EXPECT_EQ(cg.hs[1][1][10].score, 200);
    EXPECT_EQ(plat::readFile("data/settings/hs.dat")->size(), 25440u);
}

TEST_F(HighscoreFile, AResetEmptiesTheListsAndInDeveloperModeShowsFiveSamplePlacings) {
    uiServices.frag = [](const std::string& key) { return "<" + key + ">"; };
    const std::pair<int, int> samples[] = {{16, 160}, {8, 80}, {1, 6}, {2, 4}, {79, 80}}; // place, field
    for (const bool developer : {false, true}) {
        uiServices.beta = [developer] { return developer; };
        cg.hs[2][3][4].score = 77;
        messages.clear();
        cg.ResetHighscores();
        EXPECT_EQ(messages, std::vector<int>{6});
        for (int block = 1; block <= 2; ++block)
            for (int category = 1; category <= 3; ++category)
                for (int place = 1; place <= 20; ++place) {
                    const THighscore& h = cg.hs[block][category][place];
                    EXPECT_EQ(h.place, place);
                    EXPECT_EQ(h.name.view(), "<f_leer>");
                    const bool sample = developer && place <= 5;
                    EXPECT_EQ(h.placeholder, sample ? 0 : 1) << place;
                    std::string text;
                    if (sample) pk_placingText(samples[place - 1].first, samples[place - 1].second, 1, text);
                    EXPECT_EQ(h.score,
                              sample ? pk_tournamentPoints(samples[place - 1].first, samples[place - 1].second, 1) : 0);
                    EXPECT_EQ(h.text.view(), text) << place;
                    EXPECT_EQ(text.empty(), !sample) << place;
                }
    }
}

// A whole game: the human answers every turn by a strategy of its own, the computer seats call;
// hands follow each other from the standings until the game is over. The human's place is the
// one the chips on the table give, its points are that place's, and the highscore list holds
// them unless they are 0. The money on the table never changes.
TEST_F(GameTick, AWholeGameRunsToTheHighscoreList) {
    const struct {
        const char* human;
        std::int32_t code; // the human's button; 0 checks or calls
        int players;
        int hands; // at least
    } cases[] = {
        {"calls", 0, 3, 2}, {"folds", paFold, 3, 2}, {"goes all-in", paAllIn, 3, 1}, {"goes all-in", paAllIn, 2, 1}};
    const auto previous = std::filesystem::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " seats, the human " + c.human);
        const auto folder = std::filesystem::temp_directory_path() /
                            ("kestrova-game-" + std::to_string(getpid()) + "-" + std::to_string(c.players) + c.human);
        std::filesystem::create_directories(folder / "data" / "settings");
        std::filesystem::current_path(folder);
        cg.hs = {};
        playerServices.computerPlayerMove = [] { cg.SubmitDecision(2, 0, gs.knopfcode[2], 0); };
        startGame({.players = c.players, .capitalLine = 1, .blindLine = 3, .riseLine = 2});
        int money = -1;
        bool over = false;
        for (int hand = 1; hand <= 200 && !over; ++hand) {
            for (int f = 0; f < 30000 && gs.phase != 5; ++f) {
                if (gs.wartet == 2 && gs.akspi == 1)
                    cg.SubmitDecision(2, c.code == paAllIn ? 1 : gs.letzteerhoehung, c.code ? c.code : gs.knopfcode[2],
                                      0);
                gameFrame();
            }
            ASSERT_EQ(gs.phase, 5) << hand;
            const int now = tableMoney() + chips(kChipPlaceBank);
            if (money < 0) money = now;
            EXPECT_EQ(now, money) << hand;
            over = captions[std::make_pair(spielstanddi, kStandingsButton)] == "f_ende";
            if (!over) cg.NewGame(kPokerKind, 1);
        }
        ASSERT_TRUE(over);
        EXPECT_GE(gs.spielnr, c.hands);

        int ahead = 0; // seats whose chips play on at the new blind
        for (int p = 2; p <= seatCount; ++p) ahead += chips(p) >= gs.bigblind;
        const bool humanOut = chips(1) < gs.bigblind;
        EXPECT_EQ(humanOut ? ahead + 1 : 1, gs.seats[1].platz);
        if (c.code == paFold) {
            EXPECT_TRUE(humanOut);
            EXPECT_EQ(gs.seats[1].platz, c.players) << "a human who only folds goes out first";
        }
        const std::int32_t score = gs.punkte[1];
        EXPECT_EQ(score, pk_tournamentPoints(gs.seats[1].platz, seatCount, pk_effectiveDifficulty()));
        EXPECT_EQ(score == 0, gs.seats[1].platz == seatCount) << "only the last place scores nothing";

        std::string text;
        cg.AddHighscoreText(text);
        spielstatus = 0;
        const THighscore& first = cg.hs[1][1][1];
        if (score > 0) {
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(first.score, score);
            EXPECT_EQ(first.text.view(), gs.spieltexte[1].view());
            EXPECT_EQ(plat::readFile("data/settings/hs.dat")->size(), 25440u);
        } else {
            EXPECT_EQ(text, "");
            EXPECT_EQ(first.score, 0);
            EXPECT_EQ(first.name.view(), "");
        }
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
}

} // namespace
