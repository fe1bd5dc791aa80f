// The network messages as the player sees them: the text of each code, a box titled with the
// kind of network game, or the join dialog's line.
#include "net/net_messages.h"

#include "engine/game_object.h"
#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"

#include <gtest/gtest.h>

namespace {

// Checks how a network message code becomes text and where that text appears. The fixture replaces
// the message box and the join dialog's line with callbacks that write into Shown. Tests either
// ask netMessage for a code's entry or call showNetMessageToPlayer and compare what was noted. The
// join dialog counts as absent until withJoinDialog is called.
struct Shown {
    std::vector<std::string> boxes, joinLines;
    bool joinErrorShown = false;
};

class NetMessages : public ::testing::Test {
protected:
    void SetUp() override {
        installNullServices();
        // The brackets show in the expected texts that a key went through the lookup.
        uiServices.frag = [](const std::string& key) { return "<" + key + ">"; };
        uiServices.msgbox = [this](const std::string& text, const std::string& title, int kind, const std::string&, int,
                                   bool) {
            shown.boxes.push_back(title + " " + text + " " + std::to_string(kind));
            return 1;
        };
        // This global outlives a test, and one test sets it to 1.
        cg.gs.internetspiel = 0;
    }
    // The callbacks in this global hold `this`, so they must go before the fixture does.
    void TearDown() override { joinDialogLine = {}; }
    void withJoinDialog() {
        joinDialogLine.show = [this](const std::string& text) { shown.joinLines.push_back(text); };
        joinDialogLine.shown = [this] { return shown.joinErrorShown; };
    }
    Shown shown;
};

} // namespace

TEST_F(NetMessages, EveryCodeHasItsText) {
    struct Case {
        int code;
        const char* lan;
        bool joinDialog;
        const char* relay;
    };
    // The relay text differs for codes 1, 2 and 4 only. Code 10 uses f_8, while code 8 has no
    // text.
    const Case cases[] = {
        {1, "f_1", false, "f_1s"},     {2, "f_2", true, "f_2s"},      {3, "f_3", false, "f_3"},
        {4, "f_4", true, "f_4h"},      {5, "f_5", false, "f_5"},      {6, "f_6", false, "f_6"},
        {7, "f_7", false, "f_7"},      {10, "f_8", false, "f_8"},     {101, "f_101", true, "f_101"},
        {102, "f_102", true, "f_102"}, {103, "f_103", true, "f_103"}, {8, "", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(netMessage(c.code, false).fragment, c.lan) << c.code;
        EXPECT_EQ(netMessage(c.code, false).inJoinDialog, c.joinDialog) << c.code;
        EXPECT_EQ(netMessage(c.code, true).fragment, c.relay) << c.code;
    }
    EXPECT_TRUE(netMessage(2, true).lobbyBack && netMessage(4, true).lobbyBack);
    EXPECT_FALSE(netMessage(2, true).inJoinDialog) << "the relay lobby has no join dialog";
}

TEST_F(NetMessages, ABoxTitledWithTheGamesKind) {
    showNetMessageToPlayer(7, false);
    cg.gs.internetspiel = 1;
    showNetMessageToPlayer(6, false);
    showNetMessageToPlayer(8, false);
    // Three calls but two boxes: code 8 has an empty fragment and shows nothing.
    EXPECT_EQ(shown.boxes, (std::vector<std::string>{"<f_netzwerkspiel> <f_7> 0", "<f_internetspiel> <f_6> 0"}));
}

TEST_F(NetMessages, JoinErrorsGoToTheJoinDialogAndThe102LeavesAShownErrorAlone) {
    showNetMessageToPlayer(101, false);
    EXPECT_EQ(shown.boxes.size(), 1u) << "without the join dialog a box stands in";
    withJoinDialog();
    showNetMessageToPlayer(101, false);
    showNetMessageToPlayer(102, false);
    shown.joinErrorShown = true;
    showNetMessageToPlayer(102, false);
    showNetMessageToPlayer(2, false);
    // The second 102 is missing because an error was already shown; code 2 is written despite it.
    EXPECT_EQ(shown.joinLines, (std::vector<std::string>{"<f_101>", "<f_102>", "<f_2>"}));
    EXPECT_EQ(shown.boxes.size(), 1u);
}
