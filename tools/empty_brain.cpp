// Makes the shipped brain data/brain.txt: 20,001 empty records and count 0, with which the
// computer players decide after the flop by their rules. A valid brain already there (one the
// game has learned in this folder) is kept; a missing or damaged one is replaced.
//
//   empty_brain <brain file>
#include "engine/services/null_services.h"
#include "players/brain.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: empty_brain <brain file>\n");
        return 2;
    }
    installNullServices();
    const std::filesystem::path target(argv[1]);
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    // A damaged file is replaced without a report: the null error log keeps it out of the build.
    const auto brain = std::make_unique<tClusterer>(argv[1], false);
    if (!brain->LoadFromFile(argv[1]) && !brain->SaveToFile(argv[1])) {
        std::fprintf(stderr, "empty_brain: cannot write %s\n", argv[1]);
        return 1;
    }
    std::filesystem::last_write_time(target, std::filesystem::file_time_type::clock::now(), ignored);
    return 0;
}
