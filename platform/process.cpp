/*
 * Starts other programs through posix_spawn, with spawnChild building the argument array for both
 * styles of use. spawn starts a program and returns at once, and the functions returning
 * StartResult go through it; runProgram calls spawnChild itself and blocks for the exit status.
 * The command line kept by setCommandLine also supplies the fallback for executablePath, so it has
 * to be set first.
 */
#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace plat {

namespace {
std::vector<std::string> arguments;
std::string argv0;

int spawnChild(const std::string& file, const std::vector<std::string>& args, bool searchPath, pid_t& pid) {
    std::vector<char*> argv;
    std::string name = file;
    argv.push_back(name.data());
    // argv holds bare pointers into name and copies, so both must stay alive and unchanged until
    // the spawn call returns.
    std::vector<std::string> copies(args);
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    return searchPath ? posix_spawnp(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ)
                      : posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ);
}

StartResult spawn(const std::string& file, const std::vector<std::string>& args, bool searchPath) {
    // Started programs outlive us and are never waited for: let the system reap them.
    std::signal(SIGCHLD, SIG_IGN);
    pid_t pid = 0;
    int rc = spawnChild(file, args, searchPath, pid);
    // posix_spawn returns the error number itself rather than setting errno.
    return {rc == 0, rc};
}
} // namespace

void setCommandLine(int argc, char** argv) {
    argv0 = argc > 0 ? argv[0] : "";
    // With argc 3 this keeps argv[1] and argv[2]; with argc 0 the range is empty.
    arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

const std::vector<std::string>& commandLine() { return arguments; }

std::string executablePath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? argv0 : self.string();
}

StartResult startProgram(const std::string& path, const std::vector<std::string>& args) {
    return spawn(path, args, false);
}

StartResult restartSelf(const std::vector<std::string>& args) { return spawn(executablePath(), args, false); }

StartResult openUrl(std::string_view url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return {false, EINVAL};
    return spawn("xdg-open", {std::string(url)}, true);
}

StartResult openFile(const std::string& path) {
    if (path.empty()) return {false, ENOENT};
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    if (ec) return {false, ec.value()};
    return spawn("xdg-open", {absolute.string()}, true);
}

int runProgram(const std::string& name, const std::vector<std::string>& args) {
    pid_t pid = 0;
    if (spawnChild(name, args, true, pid) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child that exits with 3 gives 3; one killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace plat
