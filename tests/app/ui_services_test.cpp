// The engine's framework services wired to the main form: numbered message boxes answered
// through the framework's box, and the game dialogs with the ids and elements the engine uses.
#include "game_folder.h"
#include "game_form.h"

#include "app/game_dialogs.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMsgSaveExists = 7; // a Yes/No message with %1 in its text

class WiredForm : public ::testing::Test {
protected:
    GameFolder folder;
    TablePixelsOff pixelsOff;
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }
};

// The engine's msgboxi shows the framework's box with the message of the table; the click on
// Yes returns 6, and a box whose wait ends without a click answers 0, not the Yes before it.
TEST_F(WiredForm, AnEngineMessageBoxWaitsForTheFrameworksBoxAndReturnsItsAnswer) {
    Tglapp form;
    form.boxanswer = nullptr; // the box waits in nested frames for a real click
    int yes = -1, unanswered = -1;
    std::string shownText;
    enum { clickYes, endWait } nestedAction = clickYes;
    TGameRun run;
    run.inNested = [&] {
        if (!form.DialogRecord(form.diMsgBox).visible) return;
        shownText = form.GetCaption(form.diMsgBox, form.tMsgBox);
        if (nestedAction == clickYes)
            form.CreateClickEvent(form.diMsgBox, form.bMsgBoxYes);
        else
            uiServices.endWait();
    };
    run.inFrame = [&] {
        yes = msgboxi(kMsgSaveExists, "Probe");
        nestedAction = endWait;
        unanswered = msgboxi(kMsgSaveExists, "Probe");
        return false;
    };
    runGameForm(form, run);
    EXPECT_EQ(yes, 6);
    EXPECT_EQ(unanswered, 0);
    EXPECT_NE(shownText.find("Probe"), std::string::npos) << shownText;
}

TEST_F(WiredForm, TheHeadlessAnswerReachesTheEngineWithTheMessageId) {
    Tglapp form;
    std::vector<int> shown;
    form.boxanswer = [&](int id, int, const std::string&, const std::string&) {
        shown.push_back(id);
        return 6;
    };
    int answer = -1;
    TGameRun run;
    run.inFrame = [&] {
        answer = msgboxi(kMsgSaveExists, "Probe");
        return false;
    };
    runGameForm(form, run);
    EXPECT_EQ(answer, 6);
    EXPECT_EQ(shown, std::vector<int>{kMsgSaveExists});
}

// The game dialogs take the ids 8 to 50 in their fixed order; the in-game bar, the standings
// and the message dialog carry the elements the engine names.
TEST_F(WiredForm, TheGameDialogsGetTheirIdsAndTheEnginesElements) {
    Tglapp form;
    TGameRun run;
    run.inFrame = [] { return false; };
    runGameForm(form, run);
    EXPECT_EQ(optionen0di, 8);
    EXPECT_EQ(ipanel.dialog, 10);
    EXPECT_EQ(ingamedi, 20);
    EXPECT_EQ(spielstanddi, 30);
    EXPECT_EQ(neuesspieldi[7], 32);
    EXPECT_EQ(internetdi, 43);
    EXPECT_EQ(meldungdi, 41);
    EXPECT_EQ(extrasdi, 50);

    EXPECT_EQ(ingameSingleButton, 1);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(pokerButtons[k], 6 + k);
        EXPECT_EQ(raiseButtons[k], 29 + k);
    }
    EXPECT_EQ(ingameInfoText, 34);
    EXPECT_EQ(i_sd_stand, 3);
    EXPECT_EQ(i_sd_runde, 7);
    EXPECT_EQ(i_sd_info, 11);
    EXPECT_EQ(i_me_text, 2);
}

TEST_F(WiredForm, TheDialogsElementsAsBuilt) {
    Tglapp form;
    TGameRun run;
    run.inFrame = [] { return false; };
    run.atStartup = [&] {
        EXPECT_EQ(form.DialogRecord(ingamedi).count, 34);
        const TTLMElement& arrow = form.ElementRecord(ingamedi, raiseButtons[1]);
        EXPECT_EQ(arrow.width, 20);
        EXPECT_EQ(arrow.height, 20);
        EXPECT_EQ(arrow.x, 0);
        EXPECT_EQ(form.ElementRecord(ingamedi, raiseButtons[3]).x, 24);
        EXPECT_EQ(form.GetLine(spielstanddi, i_sd_stand, 80), "Nr. 80");
        EXPECT_EQ(form.DialogRecord(spielstanddi).staysopen, 1);
        EXPECT_EQ(form.DialogRecord(spielstanddi).count, 11);
        EXPECT_EQ(form.GetCaption(meldungdi, kResultBoxButton), "Weiter");
        EXPECT_EQ(form.DialogRecord(meldungdi).count, 3);

        // Elements of the bar created without a place are lowered into it; the others stay.
        const TTLMElement& info = form.ElementRecord(ingamedi, ingameInfoText);
        const TTLMElement& button = form.ElementRecord(ingamedi, pokerButtons[1]);
        const int buttonY = button.y;
        form.ElementRecord(ingamedi, ingameInfoText).y = 0;
        uiServices.lowerUnplacedElements(ingamedi, 10);
        EXPECT_EQ(info.y, 10);
        EXPECT_EQ(button.y, buttonY == 0 ? 10 : buttonY);
    };
    runGameForm(form, run);
}

} // namespace
