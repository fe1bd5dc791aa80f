// Every global of the engine, defined here once; each header that declares one says what it
// holds. Beside each group: when it is cleared. resetEngineGlobals() gives tests and tools
// the state of a freshly started program.
#include "engine/cards/card_flights.h"
#include "engine/cards/card_moves.h"
#include "engine/cards/cards.h"
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/hand/game_result.h"
#include "engine/hand/hand_flow.h"
#include "engine/hand/hand_steps.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/player_services.h"
#include "engine/services/scene_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"

#include <type_traits>

// [SECTION] The service tables: empty until installGameServices or installNullServices fills
// them once; never cleared.
TSoundServices soundServices;
TUiServices uiServices;
TNetServices netServices;
TPlayerServices playerServices;
TAppServices appServices;
TSceneServices sceneServices;
TChipServices chipServices;

// [SECTION] Element and dialog ids: set once by the application as it creates its dialogs;
// never cleared.
TSeatPanelIds ipanel;
TRulesDialogIds rulesDialog;
TTournamentDialogIds tournamentDialog;
TSettingsDialogIds settingsDialog;
std::int32_t ingamedi = 0;
plat::CArray<std::int32_t, 1, 4> pokerButtons{};
std::int32_t ingameSingleButton = 0;
plat::CArray<std::int32_t, 1, 4> raiseButtons{};
std::int32_t ingameInfoText = 0;
std::int32_t i_sd_stand = 0;
std::int32_t i_sd_runde = 0;
std::int32_t i_sd_info = 0;
std::int32_t meldungdi = 0;
std::int32_t i_me_text = 0;
std::int32_t helppaneldi = 0;
std::int32_t tutorialpaneldi = 0;
std::int32_t chatpaneldi = 0;
std::int32_t toppanel2di = 0;
std::int32_t creditsdi = 0;
std::int32_t toppaneldi = 0;
std::int32_t pokerpanel2di = 0;
std::int32_t spielstanddi = 0;
std::int32_t textpaneldi = 0;
std::int32_t buttonpaneldi = 0;
std::int32_t pokerpaneldi = 0;
std::int32_t hilfedi = 0;
std::int32_t spielmenuedi = 0;
plat::CArray<std::int32_t, 1, 26> seatHudElements{};

// [SECTION] The game object: created at start-up (createGameObject), replaced by a loaded game.
static_assert(std::is_trivially_copyable_v<TCG>, "TCG is copied and saved as raw memory");

namespace {
constexpr TCG freshGameObject() {
    TCG fresh{};
    fresh.spielart = kPokerKind;
    fresh.gs.spielartmenue = kPokerKind;
    return fresh;
}
constexpr TCG kFreshGameObject = freshGameObject();
} // namespace

// Zero-filled with the poker kind from the first moment, before any subsystem starts.
constinit TCG cg = kFreshGameObject;
TGameState& gs = cg.gs;
// Set by the application as games start, pause and end.
std::uint8_t spielstatus = 0;

// [SECTION] Piles and card moves: set up by every new game, hand and table layout; the queue
// empties when a deal has landed.
plat::CArray<TSpieler, 1, kPileCount> spi{};
plat::CArray<TSpieler, 1, kPileCount> spikopie{};
std::int32_t tablePileCount = 6;
std::int32_t seatCount = 0;
std::uint8_t aStatus = asNone;
TCardOrder cardorder{};
plat::CArray<TMoveRec, 1, kMoveQueueSize> movequeue{};
std::int32_t movequeueCount = 0;
TDoneCards doneCards{};
// Per frame: set from the frame rate by the card flights and the pile drawing.
float cardstep = 0;
float measuredStep = 0;
std::uint8_t cardDetailSwitch = 0;
std::uint8_t renderPassKind = 0;
// Developer track bars: kept for the run.
TLayoutTrackBars layoutTrackBars;
// Loaded with each table environment, with its texture ids (renewed with every GL context).
TEnvParam envparam;
TEnvTextures envtex;
plat::CArray<plat::CArray<std::int32_t, 1, 32>, 1, 4> cardtex{};
plat::CArray<plat::CArray<std::int32_t, 1, 2>, 1, 4> qjtex{};
plat::CArray<std::int16_t, 0, 8> backtexs{}, backtexsr{};
std::int32_t backtex = 0, s0tex = 0;
plat::CArray<std::int32_t, 1, 2> cardPicSize{{178, 290}};
std::int32_t ti_eye = 0, ti_chips2 = 0, ti_chipk2 = 0;
// Moved by developer keys; kept for the run.
plat::CArray<float, 1, 3> mirrorAdjust{};

// [SECTION] The hand: cleared for every hand (raise marks, comment flags, the turn's refusals)
// or kept until the next result.
plat::CArray<std::array<std::uint8_t, 4>, 1, 8> raiseMarks{};
int refusalsThisTurn = 0;
TGameResult lastResult;
tSituation situationSnapshot{};
tSituation labelledSituation{};
std::uint8_t bluffShowdown = 0;
std::uint8_t strongShowdown = 0;
std::uint8_t roundCommentFlags[2] = {0, 0};
std::int32_t murmurCounter = 0;
std::uint8_t netContinueFlag = 0;

// [SECTION] Developer traces: grow for the run, trimmed or cleared by their writers.
std::string decisionLog;
std::string exchangeTrace;
std::string debugTrail;

// [SECTION] Tournament and autoplay: the field and its histograms, and the series counter;
// set up by each tournament and series.
TPokerCounter pokc;
TPokerSimulator poksim;

void createGameObject() { cg = kFreshGameObject; }

void resetEngineGlobals() {
    createGameObject();
    spielstatus = 0;
    spi = {};
    spikopie = {};
    tablePileCount = 6;
    seatCount = 0;
    aStatus = asNone;
    cardorder = {};
    movequeue = {};
    movequeueCount = 0;
    doneCards = {};
    cardstep = 0;
    measuredStep = 0;
    cardDetailSwitch = 0;
    renderPassKind = 0;
    layoutTrackBars = {};
    envparam = {};
    raiseMarks = {};
    refusalsThisTurn = 0;
    lastResult = {};
    situationSnapshot = {};
    labelledSituation = {};
    bluffShowdown = strongShowdown = 0;
    roundCommentFlags[0] = roundCommentFlags[1] = 0;
    murmurCounter = 0;
    netContinueFlag = 0;
    decisionLog.clear();
    exchangeTrace.clear();
    debugTrail.clear();
    pokc = {};
    poksim = {};
}
