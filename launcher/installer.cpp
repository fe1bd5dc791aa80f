#include "launcher/installer.h"

#include "platform/paths.h"
#include "platform/process.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launcher {

namespace {

// 0, or the errno of the failure. An existing target is never replaced.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename without replacing: a hard link fails just as well on an
    // existing name, and only then is the old name removed.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    if (unlink(from.c_str()) != 0) {
        int error = errno;
        unlink(to.c_str());
        return error;
    }
    return 0;
}

InstallFailure renameFailure(int error) {
    switch (error) {
    case ENOENT:
        return InstallFailure::InstallerMissing;
    case EEXIST:
    case ENOTEMPTY:
        return InstallFailure::NameTaken;
    case EACCES:
    case EPERM:
    case EROFS:
        return InstallFailure::NoPermission;
    default:
        return InstallFailure::RenameFailed;
    }
}

bool isExecutableFile(const std::filesystem::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

const char* installerFileName(Installer which) {
    return which == Installer::English ? "install_eng.exe" : "install_de.exe";
}

InstallOutcome startInstaller(const std::filesystem::path& folder, Installer which) {
    // Installers copied from a Windows medium may carry other letter cases.
    const std::filesystem::path source = plat::resolvePath((folder / installerFileName(which)).string());
    const std::filesystem::path target = folder / kOpenedName;
    if (int error = renameWithoutReplacing(source, target)) return {renameFailure(error), error};

    // A file with the execute bit may still be no program of this system (a Windows installer on
    // a vfat medium has it): that goes to the desktop's opener like any other file.
    const bool program = isExecutableFile(target);
    plat::StartResult started = program ? plat::startProgram(target.string(), {}) : plat::StartResult{false, ENOEXEC};
    if (!started.ok && started.error == ENOEXEC) {
        plat::StartResult opened = plat::openFile(target.string());
        // When both fail, a program's own start error says more than the opener's.
        if (opened.ok || !program) started = opened;
    }
    if (started.ok) return {};
    renameWithoutReplacing(target, source);
    return {InstallFailure::StartFailed, started.error};
}

} // namespace launcher
