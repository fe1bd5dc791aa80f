// SIGTERM while the program is still starting: each start is a process of its own on an
// installed copy of the data folder whose reads are watched. The parent sends SIGTERM when the
// start-up reads a chosen file; the table environment's param.txt, the start-up's last read,
// then takes a minute, as a huge file or a slow disk would. The program must end in order within
// a few seconds, with status 0, leave the files it had not read yet untouched, and the next start
// must find every file intact.
#include "program_run.h"

#include "app/game_dialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

constexpr auto kStopBound = std::chrono::seconds(15);

// A first start through the graphics test to the start menu, where Esc ends it: the folder then
// holds every file a player's installation has.
void install(const GameCopy& game) {
    int menuFrames = 0;
    ASSERT_EQ(runProgram(game.path,
                         [&](Tglapp& form, int) {
                             if (isOpen(form, startmenuedi) && ++menuFrames == 60)
                                 post(plat::MessageKind::KeyDown, kVkEsc);
                         }),
              0);
}

ino_t fileId(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool endsWith(const std::string& path, const std::string& name) {
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

struct TMoment {
    const char* read; // SIGTERM comes while the start-up reads this file
    const char* where;
};

TEST(StartupSigterm, EndsTheProgramPromptlyAtEveryMomentAndLeavesWhatWasNotReadUntouched) {
    GameCopy game;
    install(game);
    const fs::path highscores = game.path / "data" / "settings" / "hs.dat";
    const fs::path state = game.path / "data" / "settings" / "di_8.dco";
    ASSERT_TRUE(fs::exists(highscores) && fs::exists(state));

    for (const TMoment moment : {TMoment{"tlmopt.dco", "the framework's options"}, TMoment{"brain.txt", "the brain"},
                                 TMoment{"fragments.txt", "the dialog texts"}}) {
        SCOPED_TRACE(moment.where);
        const ino_t highscoresBefore = fileId(highscores), stateBefore = fileId(state);
        int reads[2];
        ASSERT_EQ(pipe(reads), 0);
        const std::string signalAt = moment.read;
        const TStarted started = startProgram(
            game.path, [](Tglapp&, int progress) { say(progress, "frame"); }, {}, false,
            [&] {
                close(reads[0]);
                plat::injectReadFaults([&](const std::string& path) {
                    if (endsWith(path, "/" + signalAt)) {
                        if (write(reads[1], "signal\n", 7) < 0) _exit(4);
                        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the signal arrives
                    }
                    if (endsWith(path, "/param.txt")) std::this_thread::sleep_for(std::chrono::minutes(1));
                    return 0;
                });
            });
        close(reads[1]);
        ASSERT_NE(started.progress, nullptr);
        char line[64] = {};
        FILE* watched = fdopen(reads[0], "r");
        ASSERT_NE(std::fgets(line, sizeof line, watched), nullptr) << "the start-up never read " << moment.read;
        std::fclose(watched);
        kill(started.pid, SIGTERM);
        const auto signalled = Clock::now();
        std::vector<std::string> frames;
        while (std::fgets(line, sizeof line, started.progress)) frames.emplace_back(line);
        const int status = waitProgram(started.pid);
        const auto took = Clock::now() - signalled;
        std::fclose(started.progress);

        EXPECT_LT(took, kStopBound) << "SIGTERM during the start-up took "
                                    << std::chrono::duration_cast<std::chrono::seconds>(took).count() << " s";
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(frames.empty()) << "the program ran frames after SIGTERM";
        EXPECT_EQ(fileId(highscores), highscoresBefore) << "hs.dat was written over before it was read";
        EXPECT_EQ(fileId(state), stateBefore) << "di_8.dco was written over before it was read";
    }

    // The next start finds every file intact: it reaches the start menu and logs no error.
    EXPECT_EQ(runProgram(game.path,
                         [](Tglapp& form, int) {
                             if (isOpen(form, startmenuedi)) post(plat::MessageKind::KeyDown, kVkEsc);
                         }),
              0);
    EXPECT_FALSE(fs::exists(game.path / "errors.txt"))
        << plat::readFile((game.path / "errors.txt").string()).value_or("");
}

} // namespace
