#include "game_folder.h"

#include <cstdlib>
#include <string>

GameFolder::GameFolder() {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-app-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
    const std::filesystem::path data = KESTROVA_GAME_DATA;
    std::filesystem::create_directories(folder_ / "data" / "settings");
    std::filesystem::create_directories(folder_ / "data" / "talmu");
    // Only the pictures: the option files there would be written back by the framework.
    for (const auto& entry : std::filesystem::directory_iterator(data / "talmu")) {
        const auto ext = entry.path().extension();
        if (ext == ".bmp" || ext == ".jpg")
            std::filesystem::create_symlink(entry.path(), folder_ / "data" / "talmu" / entry.path().filename());
    }
    // The help texts one by one: tests write files of their own into the help folder.
    std::filesystem::create_directories(folder_ / "data" / "help");
    for (const char* help : {"poker_deutsch.txt", "pokeri_deutsch.txt"})
        std::filesystem::create_symlink(data / "help" / help, folder_ / "data" / "help" / help);
    for (const char* shared : {"local", "pfp.txt", "sound", "music"})
        std::filesystem::create_symlink(data / shared, folder_ / "data" / shared);
    // The table sets and card pictures of the texture levels; the dialogs' pictures above them
    // stay out, as some tests build the dialogs without a GL context.
    std::filesystem::create_directories(folder_ / "data" / "bilder");
    for (const char* level : {"1", "2", "3"})
        std::filesystem::create_symlink(data / "bilder" / level, folder_ / "data" / "bilder" / level);
    std::filesystem::current_path(folder_);
}

bool GameFolder::shipDialogStates() const {
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(KESTROVA_DIALOG_STATES_TOOL) + "' '" +
                                (folder_ / "data" / "settings").string() + "' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

GameFolder::~GameFolder() {
    std::filesystem::current_path(home_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}
