// A whole single-table game through the game application, started through the menus and the
// rules dialog: the human's decisions are clicks on the in-game bar's buttons and on the
// standings button, the other seats are the computer players; the game runs from its start to
// the human's elimination or the last player standing, enters the highscore list and returns
// to no game.
#include "game_folder.h"
#include "game_form.h"
#include "game_start.h"

#include "app/game_dialogs.h"
#include "app/ingame_clicks.h"
#include "engine/records/highscore.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace {

// The lines chosen in the rules dialog: four seats, 100 start capital, big blind 10,
// No Limit, blinds rising every 7 hands.
constexpr std::initializer_list<TRuleLine> kRules = {
    {&TRulesDialogIds::players, 3},   {&TRulesDialogIds::chipSet, 2}, {&TRulesDialogIds::startCapital, 1},
    {&TRulesDialogIds::bigBlind, 3},  {&TRulesDialogIds::limit, 3},   {&TRulesDialogIds::blindRise, 2},
    {&TRulesDialogIds::difficulty, 2}};

// The cards of the game, dealt after the start: a game of more than three hands that the human
// ends with points, so that the highscore box is shown.
constexpr std::uint32_t kCards = 5;

// The developer's fastest speed in the beta mode.
void fastestSpeed(Tglapp& form) {
    form.beta = true;
    fastestSpeeds();
}

int money() {
    int total = chipServices.placeChipValue(kChipPlaceBank) + chipServices.placeChipValue(kChipPlacePot);
    for (int p = 1; p <= seatCount; ++p) total += chipServices.placeChipValue(p);
    return total;
}

// The human's choice among the enabled buttons: mostly check or call, now and then a raise,
// a fold facing a bet, or all in.
int humanButton(Tglapp& form, int decision) {
    auto enabled = [&](int q) { return form.ElementRecord(ingamedi, pokerButtons[q]).enabled != 0; };
    if (decision % 11 == 10 && enabled(4)) return 4;
    if (decision % 5 == 4 && enabled(3)) return 3;
    if (decision % 7 == 6 && gs.knopfcode[2] == paCall) return 1;
    return 2;
}

TEST(WholeGame, PlayedByClicksFromTheStartToTheHighscoreList) {
    GameFolder folder;
    const TablePixelsOff pixelsOff;
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    std::vector<int> boxIds;
    form.boxanswer = [&](int id, int kind, const std::string&, const std::string&) {
        boxIds.push_back(id);
        return kind == 4 ? 7 : 1;
    };
    std::map<int, int> clickedCodes; // decision code -> clicks
    int decisions = 0, hands = 0, startMoney = -1;
    std::vector<int> moneyAtResults;
    bool started = false, backAtStartMenu = false;

    TGameRun run;
    run.frameLimit = 400000;
    run.atStartup = [&] {
        chooseRules(form, kRules);
        fastestSpeed(form);
    };
    run.inFrame = [&] {
        plat::advanceManualClock(kFrameMs);
        if (!started) {
            startSingleGameByMenus(form);
            fastestSpeed(form);
            plat::randomize(kCards);
            EXPECT_EQ(seatCount, 4);
            EXPECT_EQ(gs.startkapital, 100);
            EXPECT_EQ(gs.grundblind, 10);
            started = true;
            return true;
        }
        if (spielstatus == 0) { // the game is over and left
            backAtStartMenu = form.active == startmenuedi && form.DialogRecord(startmenuedi).visible;
            return false;
        }
        if (startMoney < 0 && gs.phase >= 1) startMoney = money();
        const bool barOpen = form.active == ingamedi && form.DialogRecord(ingamedi).visible;
        if (barOpen && gs.wartet == 2 && gs.akspi == 1) {
            const int q = humanButton(form, decisions++);
            ++clickedCodes[gs.knopfcode[q]];
            form.CreateClickEvent(ingamedi, pokerButtons[q]);
        }
        if (form.active == spielstanddi && form.DialogRecord(spielstanddi).visible) {
            ++hands;
            moneyAtResults.push_back(money());
            form.CreateClickEvent(spielstanddi, kStandingsButton);
        }
        return true;
    };
    runGameForm(form, run);
    plat::useRealClock();

    ASSERT_LT(run.frames, run.frameLimit) << "the game did not end; hands " << hands;
    EXPECT_EQ(spielstatus, 0);
    EXPECT_TRUE(backAtStartMenu);
    EXPECT_GT(hands, 3);
    EXPECT_EQ(gs.spielnr, hands);
    EXPECT_GT(decisions, hands);
    EXPECT_GT(clickedCodes[paCall] + clickedCodes[paCheck], 0);
    for (std::size_t i = 0; i < moneyAtResults.size(); ++i)
        EXPECT_EQ(moneyAtResults[i], startMoney) << "hand " << i + 1;
    // The game ended with the human out or alone at the table.
    int seated = 0;
    for (int p = 1; p <= seatCount; ++p) seated += pk_isSeated(p) && gs.seats[p].cash >= gs.bigblind;
    EXPECT_TRUE(!pk_isSeated(1) || gs.seats[1].cash < gs.bigblind || seated == 1) << "seated " << seated;
    // No consistency message was shown; the highscore list was written whole.
    // Boxes: each hand's result, the game-end message and the highscore.
    EXPECT_EQ(boxIds.size(), static_cast<std::size_t>(hands + 2));
    for (int id : boxIds) EXPECT_EQ(id, 0) << "message " << id;
    const auto hs = plat::readFile("data\\settings\\hs.dat");
    ASSERT_TRUE(hs);
    EXPECT_EQ(hs->size(), 25440u);
    // The human's points stand at the place the game end announced, in block 1, category 1.
    ASSERT_GT(gs.punkte[1], 0);
    ASSERT_GE(highscorePlace, 1);
    std::int32_t score = 0;
    std::memcpy(&score, hs->data() + (highscorePlace - 1) * sizeof(THighscore) + 4, sizeof score);
    EXPECT_EQ(score, gs.punkte[1]);
    EXPECT_FALSE(std::filesystem::exists("errors.txt")) << plat::readFile("errors.txt").value_or("");
    resetEngine();
}

// The raise arrows at the human's first decision, clicked through the framework's click path:
// the small arrow raises by half a big blind, the large one lowers by two, and the arrows'
// enabling follows the offered raise; the seat's cash is its chips.
TEST(WholeGame, TheRaiseArrowsMoveTheOfferedRaiseAndFollowIt) {
    GameFolder folder;
    const TablePixelsOff pixelsOff;
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    form.boxanswer = [](int, int kind, const std::string&, const std::string&) { return kind == 4 ? 7 : 1; };
    bool started = false, checked = false;
    TGameRun run;
    run.frameLimit = 20000;
    run.atStartup = [&] {
        chooseRules(form, kRules);
        fastestSpeed(form);
    };
    auto enabled = [&](int arrow) { return form.ElementRecord(ingamedi, i_ig_pfeil[arrow]).enabled != 0; };
    run.inFrame = [&] {
        plat::advanceManualClock(kFrameMs);
        if (!started) {
            startSingleGameByMenus(form);
            fastestSpeed(form);
            started = true;
            return true;
        }
        const bool barOpen = form.active == ingamedi && form.DialogRecord(ingamedi).visible;
        if (!(barOpen && gs.wartet == 2 && gs.akspi == 1 && gs.seats[1].kannerhoehen)) return true;
        EXPECT_EQ(gs.seats[1].cash, chipServices.placeChipValue(1));
        const std::int32_t raise = gs.letzteerhoehung;
        form.CreateClickEvent(ingamedi, i_ig_pfeil[1]);
        EXPECT_EQ(gs.letzteerhoehung, raise + gs.bigblind / 2);
        EXPECT_TRUE(enabled(2)) << "above the minimum the lowering arrows work";
        EXPECT_TRUE(enabled(4));
        form.CreateClickEvent(ingamedi, i_ig_pfeil[4]);
        EXPECT_EQ(gs.letzteerhoehung, gs.minerhoehung);
        EXPECT_FALSE(enabled(2)) << "at the minimum nothing lowers";
        EXPECT_FALSE(enabled(4));
        EXPECT_EQ(enabled(1), gs.einsatz - gs.seats[1].impot + gs.letzteerhoehung < gs.seats[1].cash);
        checked = true;
        return false;
    };
    runGameForm(form, run);
    plat::useRealClock();
    EXPECT_TRUE(checked) << "the human never had a decision with a raise";
    resetEngine();
}

} // namespace
