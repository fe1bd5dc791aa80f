// The engine's view of the game application (the main form Tglapp and the tutorial): the
// routines of the application that the engine calls. The application fills `appServices`
// once at start-up. Tests install fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TAppServices {
    // Tglapp.setksize: sets the card size and TCG.kartenmass (0.96 in poker).
    std::function<void()> setksize;
    // Tglapp.qjladen: selects the card texture ids.
    std::function<void()> qjladen;
    // Tglapp.pk_loadchips: makes the chip textures of the chip set active.
    std::function<void()> loadChips;
    // Tglapp.loadenv: applies the table environment and its textures.
    std::function<void(bool forceTextures, bool keepChoices)> loadenv;
    // Tglapp.refreshflag: the dialogs are being refreshed (the speed list is then not read).
    std::function<bool()> refreshflag;
    // tutPollStep: true while the tutorial holds the game.
    std::function<bool()> tutPollStep;
    // tutPresetGame: the tutorial's table preset, applied after the rules options were read.
    std::function<void()> tutPresetGame;
    // THelpContainer.LoadTopic of the in-game help `ihc`.
    std::function<void(const std::string& topic)> loadHelpTopic;
    // Clears the frame step's slow-render counter (each round reset).
    std::function<void()> clearSlowRenderCounter;
    // The tutorial's switch that shows every seat's cards face up.
    std::function<bool()> tutorialShowsAllCards;
    // The highscore dialog: the place of a new entry, and its lists are to be refreshed.
    std::function<void(int category, int place)> highscoreEntered;
};

// Set when the local player continues from the standings of a network game; the hand clears it
// outside network games and the face-up rule reads it.
extern std::uint8_t netContinueFlag;

// Filled once at start-up; its slots are empty until then (engine/services/null_services.h).
extern TAppServices appServices;
