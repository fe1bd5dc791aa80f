// The game's main form: derived from the framework, it receives every framework event through
// its game hook. Its life: FormCreate (the game's singletons), start-up work at hook -1, one
// frame step per frame, shut-down work at hook -5.
#pragma once

#include "talmu/application.h"

#include <cstdint>
#include <string>

class Tglapp : public TTLMApplication {
public:
    Tglapp();
    ~Tglapp() override;

    // The game hook: X >= 1 is a click on element Y of dialog X, X < 0 an event code.
    void FormMouseWheelDown(int x, int y);
    // Runs after the framework's constructor: creates the game's singletons.
    void FormCreate();
    // Hook code -1: texts, dialogs, highscores, the saved dialog states, the table environment
    // and the default player's name and voice.
    void StartupWork();
    // Hook code -5: the lobby told, dialog states, highscores and the brain saved, singletons freed.
    void ShutdownWork();
    // Tglapp.refreshflag: in a relay network game the server's refresh flag, false otherwise.
    bool refreshflag() const;

private:
    // Set by the start-up once it read them; a stop signal may end it before.
    bool highscoresRead = false;
    bool statesRead = false;
};

// The default player name read at the graphics test, and whether it looks female.
struct TDefaultName {
    std::string text;
    bool female = false;
};
extern TDefaultName defaultname;

// The program's one main form; it lives for the whole run.
extern Tglapp* glapp;
