#include "app/glapp.h"

#include "app/net_poker_ui.h"

#include "app/element_rows.h"
#include "app/extras_clicks.h"
#include "app/field_prompts.h"
#include "app/frame_step.h"
#include "app/game_dialogs.h"
#include "app/game_services.h"
#include "app/graphics_test_panel.h"
#include "app/help_viewer.h"
#include "app/hook_keys.h"
#include "app/hook_routing.h"
#include "app/lobby_wiring.h"
#include "app/menu_clicks.h"
#include "app/menu_dialogs.h"
#include "app/table_environment.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/net_services.h"
#include "engine/services/sound_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "scene/menu_background.h"
#include "scene/seat_labels.h"

namespace {

// The voice entries of the name's look: the dialogs' voice lists, the seats dialog's row 1.
struct TVoices {
    int list, seatRow;
};
constexpr TVoices kFemaleVoices{1, 1}, kMaleVoices{2, 4};

// Start-up step 10: the default name in the name fields, the voices by its look. Dialogs not
// built yet have id 0, which the writes skip.
void applyDefaultName(Tglapp& form) {
    if (defaultname.text.empty()) return;
    const auto name = [&form](int d, int e) {
        if (d != 0 && e != 0) form.SetCaption(d, e, defaultname.text);
    };
    const auto choose = [&form](int d, int e, int position) {
        if (d != 0 && e != 0) setChoice(form, d, e, position);
    };
    name(neuesspieldi[7], i_ns_name);
    name(turnierdi, i_nt_name);
    name(netzlobbydi, i_nl_spielername);
    const TVoices v = defaultname.female ? kFemaleVoices : kMaleVoices;
    choose(neuesspieldi[7], i_ns_geschlecht, v.list);
    choose(turnierdi, i_nt_geschlecht, v.list);
    choose(netzlobbydi, i_nl_geschlecht, v.list);
    choose(einleitendi, i_el_geschlecht, v.list);
    choose(spielerdi, i_sp_stimme[1], v.seatRow);
    gs.stimme[1] = static_cast<std::uint8_t>(v.seatRow);
}

} // namespace

Tglapp::Tglapp() {
    OnMouseWheelDown = [this](int x, int y) { FormMouseWheelDown(x, y); };
    onGameMessage = [](const plat::Message& m) {
        if (m.kind == plat::MessageKind::MusicEnd) soundServices.musicEnded();
        if (m.kind == plat::MessageKind::Socket) netHandleSocketMessage(m);
    };
    FormCreate();
}

Tglapp::~Tglapp() { Destroy(); }

void Tglapp::FormCreate() {
    beta = false;
    full = false;
    kbcboth = 1;
    removeStaleFiles(workdir);
    if (!hc) hc = std::make_unique<THelpContainer>();
    if (!ihc) ihc = std::make_unique<THelpContainer>();
    installGameServices(*this);
    if (!onCanClose) onCanClose = [this] { return ccapp(*this); };
    createBrain(*this);
    defaultname = {};
    seatLabelMode = 0;
    readDeveloperCodeWord(workdir);
}

void Tglapp::StartupWork() {
    SetLanguage("deutsch", 1);
    LocalizeFrags();
    SetiCaption("Objekte erstellen..");
    SetPos(20, false);
    createGameDialogs(*this);
    fillNetSetupIds();
    // A stop signal ends the start-up between its steps (see ShutdownWork).
    if (closing()) return;
    cg.LoadHighscores();
    highscoresRead = true;
    SetiCaption("Einstellungen laden..");
    SetPos(22, false);
    if (closing()) return;
    loadall();
    statesRead = true;
    if (closing()) return;
    loadenv(*this, true, true);
    pk_applyDisplayOptions();
    initIntroScene();
    setksize();
    soundServices.applyMusicOption(false);
    applyDefaultName(*this);
    SetVisible(einstellungendi, settingsDialog.englishTerms, 1);
    SetLanguage("deutsch", 1);
    LocalizeMess();
}

void Tglapp::ShutdownWork() {
    lobbyNotify(kLobbyLeaves);
    // A start-up ended early did not read them: what it did not read is not written over.
    // A folder that cannot be written loses the dialog states, not the highscores.
    if (statesRead) guarded([this] { saveall(); });
    if (highscoresRead) cg.SaveHighscores();
    hc.reset();
    ihc.reset();
    releaseGameServices();
}

bool Tglapp::refreshflag() const { return pk_isNetworkGame() && relayMode() && relayRefreshFlag(); }

void Tglapp::FormMouseWheelDown(int x, int y) {
    if (x >= 1) beforeClick(*this, x, y);
    if (x == hkBenchBegin || x == hkBenchEnd || x == hkBenchFrame) graphicsTestStep(*this, x, y);
    if (x == hkElementDown) {
        soundServices.playEffect(seDown, 0, 0);
        clearFieldPrompt(*this, y);
        return;
    }
    // With keyboard control on, a click on the seat panel stands for the mouse press.
    if ((x == hkMouseDown && !kcon) || (x >= 1 && kcon && x == ipanel.dialog)) mouseDownHandling(*this);
    switch (x) {
    case hkShutdown:
        ShutdownWork();
        return;
    case hkTexturesReloaded:
        loadenv(*this, true, true);
        return;
    case hkFrame:
        gameFrameStep(*this, y == 0);
        return;
    case hkKey:
        gameKey(*this, y);
        return;
    case hkOptionsApplied:
    case hkModeApplied:
        soundServices.applyMusicOption(x == hkModeApplied);
        return;
    case hkRelayout:
        relayoutGame(*this);
        return;
    case hkStartup:
        StartupWork();
        return;
    default:
        break;
    }
    if (x >= 1) routeClick(*this, x, y);
}
