#include "install_folder.h"
#include "launcher/failure_text.h"
#include "launcher/installer.h"

#include <csignal>
#include <cstring>
#include <set>
#include <unistd.h>

using namespace launcher;

namespace {

struct PresentCase {
    Installer chosen;
    const char* fileOnDisk;
};
void PrintTo(const PresentCase& c, std::ostream* os) { *os << c.fileOnDisk; }

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> saved;
};

} // namespace

class StartInstaller : public InstallFolder, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(StartInstaller, RenamesTheChosenInstallerAndStartsIt) {
    const PresentCase c = GetParam();
    writeInstaller(c.fileOnDisk);
    writeInstaller(c.chosen == Installer::English ? "install_de.exe" : "install_eng.exe");

    InstallOutcome outcome = startInstaller(folder, c.chosen);

    ASSERT_TRUE(outcome.ok()) << failureText(outcome, c.chosen);
    EXPECT_FALSE(fs::exists(file(c.fileOnDisk)));
    EXPECT_EQ(awaitMarker(file("started")), file("install.exe").string() + "\n");
    // The other installer stays as it was.
    EXPECT_TRUE(fs::exists(file(c.chosen == Installer::English ? "install_de.exe" : "install_eng.exe")));
}

INSTANTIATE_TEST_SUITE_P(EachButton, StartInstaller,
                         ::testing::Values(PresentCase{Installer::English, "install_eng.exe"},
                                           PresentCase{Installer::German, "install_de.exe"},
                                           PresentCase{Installer::English, "INSTALL_ENG.EXE"}));

using StartInstallerFails = InstallFolder;

TEST_F(StartInstallerFails, WhenTheInstallerIsMissing) {
    writeInstaller("install_de.exe");
    InstallOutcome outcome = startInstaller(folder, Installer::English);
    EXPECT_EQ(outcome.failure, InstallFailure::InstallerMissing);
    EXPECT_FALSE(fs::exists(file("install.exe")));
    EXPECT_TRUE(fs::exists(file("install_de.exe")));
}

TEST_F(StartInstallerFails, WhenInstallExeIsThereAlreadyAndKeepsBothFiles) {
    writeInstaller("install_eng.exe");
    write("install.exe", "an older installer", false);
    // Neither button opens the install.exe that was there before.
    EXPECT_EQ(startInstaller(folder, Installer::English).failure, InstallFailure::NameTaken);
    EXPECT_EQ(startInstaller(folder, Installer::German).failure, InstallFailure::InstallerMissing);
    EXPECT_EQ(read(file("install.exe")), "an older installer");
    EXPECT_TRUE(fs::exists(file("install_eng.exe")));
    EXPECT_FALSE(fs::exists(file("started")));
}

TEST_F(StartInstallerFails, InAReadOnlyFolder) {
    writeInstaller("install_eng.exe");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The folder is read-only for anyone but root, so the check runs in a child that gives up
    // root. Started programs are otherwise reaped by the system; the death test waits itself.
    std::signal(SIGCHLD, SIG_DFL);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(100);
            InstallOutcome outcome = startInstaller(folder, Installer::English);
            std::_Exit(outcome.failure == InstallFailure::NoPermission ? 0 : 1 + static_cast<int>(outcome.failure));
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(file("install_eng.exe")));
    EXPECT_FALSE(fs::exists(file("install.exe")));
}

// A file without the execute bit, and one with it that is no program of this system (a Windows
// installer on a vfat medium), are both handed to the desktop's opener.
class OpenedByTheDesktop : public InstallFolder, public ::testing::WithParamInterface<bool> {
protected:
    void writeNonProgram(const std::string& name) const {
        if (GetParam())
            write(name, "MZ\x90 no program of this system\n", true);
        else
            writeInstaller(name, false);
    }
};

TEST_P(OpenedByTheDesktop, GoesToTheOpenerAsOneAbsolutePath) {
    writeNonProgram("install_de.exe");
    fs::create_directory(file("bin"));
    write("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"${0%/*}/opened\"\necho >> \"${0%/*}/opened\"\n",
          true);
    ScopedEnv path("PATH", file("bin").string());

    InstallOutcome outcome = startInstaller(folder, Installer::German);
    ASSERT_TRUE(outcome.ok()) << failureText(outcome, Installer::German);
    EXPECT_EQ(awaitMarker(file("bin/opened")), "1|" + file("install.exe").string() + "|\n");
    EXPECT_FALSE(fs::exists(file("started"))); // handed over, not run
}

// Without an opener the start fails and the installer gets its name back; a file that could not
// run as a program is reported with that error, any other with the opener's.
TEST_P(OpenedByTheDesktop, FailsWithoutAnOpenerAndGivesTheInstallerItsNameBack) {
    writeNonProgram("install_de.exe");
    fs::create_directory(file("empty"));
    ScopedEnv path("PATH", file("empty").string());

    InstallOutcome outcome = startInstaller(folder, Installer::German);
    EXPECT_EQ(outcome.failure, InstallFailure::StartFailed);
    EXPECT_EQ(outcome.error, GetParam() ? ENOEXEC : ENOENT);
    EXPECT_TRUE(fs::exists(file("install_de.exe")));
    EXPECT_FALSE(fs::exists(file("install.exe")));
}

INSTANTIATE_TEST_SUITE_P(ExecuteBit, OpenedByTheDesktop, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Set" : "Clear"; });

TEST(FailureText, EachFailureIsToldDistinctlyInTheButtonsLanguage) {
    const InstallFailure failures[] = {InstallFailure::InstallerMissing, InstallFailure::NameTaken,
                                       InstallFailure::NoPermission, InstallFailure::RenameFailed,
                                       InstallFailure::StartFailed};
    for (Installer which : {Installer::English, Installer::German}) {
        std::set<std::string> texts;
        for (InstallFailure f : failures) texts.insert(failureText({f, EIO}, which));
        EXPECT_EQ(texts.size(), std::size(failures));
        EXPECT_EQ(failureText({}, which), "");
    }
    EXPECT_NE(failureText({InstallFailure::InstallerMissing, ENOENT}, Installer::German).find("install_de.exe"),
              std::string::npos);
    EXPECT_NE(failureText({InstallFailure::InstallerMissing, ENOENT}, Installer::English).find("install_eng.exe"),
              std::string::npos);
    EXPECT_NE(failureText({InstallFailure::StartFailed, ENOEXEC}, Installer::English).find(std::strerror(ENOEXEC)),
              std::string::npos);
}
