// The frame of the tools that run the framework headless to write files: the one argument
// names the output folder, and the work runs in a fresh empty working folder (the framework
// reads and writes files there), which is removed afterwards.
#pragma once

#include "platform/headless.h"
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// `write(out folder, scratch folder)` gives the exit status; 2 after a usage line, 1 when no
// working folder can be made.
template <class Write>
int runHeadlessTool(int argc, char** argv, const char* stem, Write write) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    plat::setCommandLine(1, argv);
    plat::setHeadless(true);
    const fs::path home = fs::current_path();
    std::string scratch = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(scratch.data())) return 1;
    fs::current_path(scratch);
    const int status = write(out, fs::path(scratch));
    fs::current_path(home);
    fs::remove_all(scratch);
    return status;
}
