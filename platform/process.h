// Starting programs: never through a shell, always with an argument list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct StartResult {
    bool ok = false;
    int error = 0; // errno of the failed start
};

// This program's own path and the arguments it was started with (set by main).
void setCommandLine(int argc, char** argv);
const std::vector<std::string>& commandLine(); // argv[1..]
std::string executablePath();

// Starts the program at path with the arguments; does not wait for it.
StartResult startProgram(const std::string& path, const std::vector<std::string>& args);
// Starts this program anew with the given arguments.
StartResult restartSelf(const std::vector<std::string>& args);
// Hands an http or https URL to xdg-open; any other scheme is refused.
StartResult openUrl(std::string_view url);
// Hands a local file to xdg-open, which opens it with the desktop's program for its type.
// The path is made absolute first, so it can never be read as an option or a URL.
StartResult openFile(const std::string& path);

// Runs a program found on the PATH with the arguments and waits for it (the data generators'
// encoders and voices); its exit status, or -1 when it could not start or did not exit.
int runProgram(const std::string& name, const std::vector<std::string>& args);

} // namespace plat
