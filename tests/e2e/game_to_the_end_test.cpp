// A single game played to its end in one fresh data folder, every input posted as the user gives
// it: the human checks, calls a small bet or folds, every other check or call by keys (Tab to the
// button, Enter), now and then raising after the small up arrow moved the amount; "Weiter" after
// every hand's result; at the end the game's message and the highscore box answered with their
// buttons and the start menu back. At every result the chips of the seats, the bank and the pot
// are those the game began with, and no box appears but the results', the game's end and the
// highscore.
#include "script_steps.h"
#include "tests/app/game_start.h"

#include "engine/services/chip_services.h"
#include "engine/texts/money_text.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace e2e;

int tableChips() {
    int total = chipServices.placeChipValue(kChipPlaceBank) + chipServices.placeChipValue(kChipPlacePot);
    for (int p = 1; p <= seatCount; ++p) total += chipServices.placeChipValue(p);
    return total;
}

// What the game saw, reported once it is over.
struct TTally {
    int hands = 0, byMouse = 0, byKeys = 0, raisesByArrow = 0;
    int chipsAtStart = -1;
    std::vector<std::string> faults;
};

// The raise the small up arrow sets: half a big blind more, at least the minimum raise, at most the
// chips left after the call.
std::int32_t raiseAfterSmallUpArrow(std::int32_t before) {
    const TPokerSeat& seat = gs.seats[1];
    return std::min(std::max(before + gs.bigblind / 2, gs.minerhoehung), seat.cash - (gs.einsatz - seat.impot));
}

// The game played on until it is over and the start menu is back.
TStep playToTheEnd(std::shared_ptr<TTally> tally) {
    struct State {
        int d = 0, e = 0; // the click under way
        int decisions = 0, tabs = 0;
        std::int32_t raiseBefore = -1; // the raise before the arrow's click
        bool arrowReleased = false;    // the arrow's click posted its release
        bool resultCounted = false;
    };
    auto state = std::make_shared<State>();
    return [tally, state](Tglapp& form, int progress) {
        TTally& t = *tally;
        State& s = *state;
        if (pointer.phase > 0) {
            if (!pointer(form, s.d, s.e)) return false;
            if (s.e == i_ig_pfeil[1])
                s.arrowReleased = true;
            else if (s.d == ingamedi)
                ++t.byMouse;
            return false;
        }
        if (s.arrowReleased) { // the release has been handled: the amount moved, then the raise
            s.arrowReleased = false;
            const std::int32_t expected = raiseAfterSmallUpArrow(s.raiseBefore);
            if (gs.letzteerhoehung != expected || form.GetCaption(ingamedi, i_ig_herz) != "!" + formatMoney(expected))
                t.faults.push_back("the arrow set " + std::to_string(gs.letzteerhoehung) + " and the caption " +
                                   form.GetCaption(ingamedi, i_ig_herz) + ", not " + std::to_string(expected));
            ++t.raisesByArrow;
            s.d = ingamedi, s.e = i_ig_herz;
            pointer(form, s.d, s.e);
            return false;
        }
        if (spielstatus == 0 && isOpen(form, startmenuedi)) {
            say(progress, "start menu after " + std::string(t.hands > 3 ? "more than three hands" : "a short game"));
            return true;
        }
        if (gs.spielnr >= 1 && t.chipsAtStart < 0) t.chipsAtStart = tableChips();
        if (isOpen(form, spielstanddi)) {
            if (!s.resultCounted) {
                ++t.hands;
                if (tableChips() != t.chipsAtStart)
                    t.faults.push_back("hand " + std::to_string(t.hands) + ": chips " + std::to_string(tableChips()) +
                                       " of " + std::to_string(t.chipsAtStart));
                s.resultCounted = true;
            }
            s.d = spielstanddi, s.e = kStandingsButton;
            pointer(form, s.d, s.e);
            return false;
        }
        s.resultCounted = false;
        if (!humanDecides(form)) return false;
        // The human checks, calls up to two big blinds or else folds, so that the game lasts some
        // hands; every other check or call is made by keys, and now and then a free check becomes a
        // raise whose amount the arrow moved first.
        const std::int32_t toCall = gs.einsatz - gs.seats[1].impot;
        const bool stays = form.isEnabled(ingamedi, i_ig_pik) && toCall <= 2 * gs.bigblind;
        const bool byKeys = stays && s.decisions % 2 == 1;
        if (byKeys && form.kcDIndex == ingamedi && form.kcEIndex == i_ig_pik) {
            type(kVkEnter);
            ++s.decisions, ++t.byKeys;
            s.tabs = 0;
            return false;
        }
        if (byKeys && ++s.tabs < 40) {
            type(kVkTab);
            return false;
        }
        s.tabs = 0;
        ++s.decisions;
        s.d = ingamedi, s.e = stays ? i_ig_pik : i_ig_kreuz;
        if (toCall == 0 && s.decisions % 8 == 7 && form.isEnabled(ingamedi, i_ig_herz) &&
            form.isEnabled(ingamedi, i_ig_pfeil[1])) {
            s.e = i_ig_pfeil[1];
            s.raiseBefore = gs.letzteerhoehung;
        }
        pointer(form, s.d, s.e);
        return false;
    };
}

TEST(GameToTheEnd, PlayedByMouseArrowsAndKeysWithItsChipsKeptToTheHighscoreBox) {
    ::setenv("KESTROVA_SEED", "20261216", 1); // the same cards every run
    GameCopy game;
    auto tally = std::make_shared<TTally>();
    std::vector<TStep> steps = {[](Tglapp& form, int) {
        if (!isOpen(form, startmenuedi)) return false;
        form.boxanswer = {}; // boxes wait for their buttons to be clicked
        return true;
    }};
    for (const TStep& s : startSingleGame()) steps.push_back(s);
    steps.push_back([](Tglapp&, int) {
        fastestSpeeds();
        return true;
    });
    steps.push_back(playToTheEnd(tally));
    steps.push_back([tally](Tglapp&, int progress) {
        const TTally& t = *tally;
        say(progress, "hands " + std::to_string(t.hands) + ", by mouse " + std::to_string(t.byMouse) + ", by keys " +
                          std::to_string(t.byKeys) + ", raises by the arrow " + std::to_string(t.raisesByArrow));
        for (const std::string& fault : t.faults) say(progress, "fault: " + fault);
        return true;
    });
    steps.push_back([](Tglapp&, int) { // the start menu's Esc ends the program
        type(kVkEsc);
        return true;
    });
    Script script(std::move(steps));
    EXPECT_EQ(runProgram(
                  game.path, [&](Tglapp& form, int progress) { script(form, progress); }, echoProgress, {}, true),
              0);

    std::vector<std::string> boxes, others;
    for (const std::string& line : said) (line.starts_with("box ") ? boxes : others).push_back(line);
    ASSERT_GE(others.size(), 3u);
    EXPECT_EQ(others[0], "game started\n");
    EXPECT_EQ(others[1], "start menu after more than three hands\n");
    int hands = 0, byMouse = 0, byKeys = 0, raises = 0;
    ASSERT_EQ(std::sscanf(others[2].c_str(), "hands %d, by mouse %d, by keys %d, raises by the arrow %d", &hands,
                          &byMouse, &byKeys, &raises),
              4)
        << others[2];
    EXPECT_GT(byMouse, 0);
    EXPECT_GT(byKeys, 0);
    EXPECT_GT(raises, 0);
    EXPECT_EQ(others.size(), 3u) << others.back(); // no fault reported
    // A box for every hand's result, then the game's end and the highscore.
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(hands + 2));
    for (int h = 0; h < hands; ++h) EXPECT_TRUE(boxes[h].starts_with("box Der Pot")) << boxes[h];
    EXPECT_TRUE(boxes[hands].starts_with("box Ihr Ergebnis")) << boxes[hands];
    EXPECT_TRUE(boxes[hands + 1].starts_with(plat::cp("box Glückwunsch").str())) << boxes[hands + 1];
    EXPECT_FALSE(fs::exists(game.path / "errors.txt"))
        << plat::readFile((game.path / "errors.txt").string()).value_or("");
}

} // namespace
