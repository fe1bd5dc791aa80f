#include "app/glapp.h"

#include "app/extras_clicks.h"
#include "app/frame_step.h"
#include "app/game_dialogs.h"
#include "app/game_services.h"
#include "app/ingame_clicks.h"
#include "app/menu_clicks.h"
#include "app/table_environment.h"
#include "engine/game_object.h"
#include "engine/texts/rules_dialog.h"

Tglapp* glapp = nullptr;

Tglapp::Tglapp() {
    OnMouseWheelDown = [this](int x, int y) { FormMouseWheelDown(x, y); };
    FormCreate();
}

Tglapp::~Tglapp() { Destroy(); }

void Tglapp::FormCreate() {
    installGameServices(*this);
    onCanClose = [this] { return ccapp(*this); };
}

void Tglapp::StartupWork() {
    SetLanguage("deutsch", 1);
    LocalizeFrags();
    LocalizeMess();
    createGameDialogs(*this);
    cg.LoadHighscores();
    loadall();
    loadenv(*this, true, true);
    pk_applyDisplayOptions();
    setksize();
}

void Tglapp::FormMouseWheelDown(int x, int y) {
    if (x >= 1) {
        if (handleInGameClick(*this, x, y)) return;
        if (handleExtrasClick(*this, x, y)) return;
        if (isinga(x, neuesspieldi)) rulesDialogClick(*this, y);
        if (x == spielerdi) seatsDialogClick(*this, y);
        if (x == einstellungendi) settingsDialogClick(*this, y);
        if (x == turnierdi) tournamentDialogClick(*this, y);
        if (x == spielstartendi) gameTypesClick(*this, y);
        if (x == startmenuedi) startMenuClick(*this, y);
        return;
    }
    switch (x) {
    case hkStartup:
        StartupWork();
        break;
    case hkTexturesReloaded:
        loadenv(*this, true, true);
        break;
    case hkFrame:
        gameFrameStep(*this, y == 0);
        break;
    case hkShutdown:
        // A folder that cannot be written loses the dialog states, not the highscores.
        guarded([this] { saveall(); });
        cg.SaveHighscores();
        releaseGameServices();
        break;
    default:
        break;
    }
}
