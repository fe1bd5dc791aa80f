// The dialog states the build ships, those the game writes at its end, and damaged ones: a
// state a run wrote wins over the shipped one, also when the build makes the data again, and
// a damaged state is applied up to the damage, logged, and the rest stays as built.
#include "game_folder.h"
#include "game_form.h"

#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

class DialogStates : public ::testing::Test {
protected:
    GameFolder folder;
    TablePixelsOff pixelsOff;
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    fs::path settings() const { return folder.path() / "data" / "settings"; }
    // The build's own tool, run on this folder as the data target runs it.
    void makeShippedStates() {
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(KESTROVA_DIALOG_STATES_TOOL) + "' '" +
                                    settings().string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // A run of the game from its start-up; `look` sees the dialogs as loaded and may change them.
    void run(const std::function<void(Tglapp&)>& look) {
        Tglapp form;
        TGameRun r;
        r.inFrame = [&] {
            look(form);
            return false;
        };
        runGameForm(form, r);
    }
    static int line(Tglapp& form, int e) { return form.ElementRecord(neuesspieldi[7], e).TopIndex; }
};

TEST_F(DialogStates, AStateTheGameWroteWinsAndSurvivesANewBuild) {
    makeShippedStates();
    run([](Tglapp& form) {
        EXPECT_EQ(line(form, i_ns_anzahl), 5);
        EXPECT_EQ(form.ElementRecord(turnierdi, i_nt_anzahl).TopIndex, 1);
        EXPECT_EQ(form.ElementRecord(spielerdi, i_sp_stimme[3]).TopIndex, 4);
        form.SetTopIndex(neuesspieldi[7], i_ns_anzahl, 2);
    });
    makeShippedStates();
    run([](Tglapp& form) { EXPECT_EQ(line(form, i_ns_anzahl), 2); });
}

TEST_F(DialogStates, ADamagedStateIsAppliedUpToTheDamageAndLogged) {
    makeShippedStates();
    const fs::path file = settings() / "di_32.dco";
    std::string text = *plat::readFile(file.string());
    // The blinds list (element 26): its TopIndex is no number.
    const std::size_t blinds = text.find("|>|26|");
    ASSERT_NE(blinds, std::string::npos);
    std::size_t field = blinds;
    for (int bar = 0; bar < 8; ++bar) field = text.find('|', field + 1);
    text.replace(field + 1, 1, "x");
    ASSERT_TRUE(plat::writeFileSafely(file.string(), text));

    run([](Tglapp& form) {
        EXPECT_EQ(line(form, i_ns_anzahl), 5); // before the damage: the shipped state
        EXPECT_EQ(line(form, i_ns_einsatz), 1);
        EXPECT_EQ(line(form, i_ns_variante), 0); // after it: as built
        EXPECT_EQ(line(form, i_ns_waehrung), 0);
    });
    const auto log = plat::readFile((folder.path() / "errors.txt").string());
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("di_32.dco"), std::string::npos);
}

} // namespace
