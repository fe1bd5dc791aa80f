// A fresh working folder for each test with the shipped data the game reads linked into it:
// the framework's pictures, the game's pictures, the texts and the computer players' table. What the game writes
// (highscores, dialog states, errors.txt, the brain) stays in the folder.
#pragma once

#include <filesystem>

class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
    const std::filesystem::path& path() const { return folder_; }
    // The dialog states the build ships, made by the build's own tool as the data target runs
    // it; states already in the folder are kept. False when the tool failed.
    bool shipDialogStates() const;

private:
    std::filesystem::path home_, folder_;
};
