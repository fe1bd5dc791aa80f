// The game's main form: derived from the framework, it receives every framework event through
// its game hook.
#pragma once

#include "talmu/application.h"

class Tglapp : public TTLMApplication {
public:
    Tglapp();
    ~Tglapp() override;

    // The game hook: X >= 1 is a click on element Y of dialog X, X < 0 an event code.
    void FormMouseWheelDown(int x, int y);
    // Runs after the framework's constructor: creates the game's singletons.
    void FormCreate();
    // Hook code -1: the texts of the chosen language, the game dialogs and the highscores.
    void StartupWork();
};

// The program's one main form; it lives for the whole run.
extern Tglapp* glapp;
