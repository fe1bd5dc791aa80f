// The one instance of each service table and of the globals shared with the subsystems above.
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/player_services.h"
#include "engine/services/scene_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"

// Gives storage to the service tables and the shared state that the headers declare extern; there
// is no logic here. The sound and UI tables start with empty std::function slots, and calling an
// empty slot throws std::bad_function_call, so start-up must fill them before engine code calls
// through them.
TSoundServices soundServices;
TUiServices uiServices;
TNetServices netServices;
TPlayerServices playerServices;
TAppServices appServices;
TSceneServices sceneServices;
TEnvParam envparam;

tSituation situationSnapshot{};
tSituation labelledSituation{};
std::uint8_t bluffShowdown = 0;
std::uint8_t strongShowdown = 0;
// SetupTableForGame puts both entries back to 0, so a value set here does not outlast it.
std::uint8_t roundCommentFlags[2] = {0, 0};
std::int32_t murmurCounter = 0;
std::string decisionLog;
std::uint8_t netContinueChosen = 0;

TSeatPanelIds ipanel;
TRulesDialogIds rulesDialog;
TTournamentDialogIds tournamentDialog;
TSettingsDialogIds settingsDialog;
std::int32_t ingamedi = 0;
// Indexed from 1, and the order matters: placePokerButtons gives entry k the k-th place of its
// table, and LayoutGameDialog widens entries 2 and 3 by their captions.
plat::CArray<std::int32_t, 1, 4> pokerButtons{};
std::int32_t ingameSingleButton = 0;
plat::CArray<std::int32_t, 1, 4> raiseButtons{};
std::int32_t ingameInfoText = 0;
std::int32_t spielstandlist = 0;
std::int32_t spielstandlist2 = 0;
std::int32_t spielstandinfo = 0;
std::int32_t resultboxdi = 0;
std::int32_t resultboxtext = 0;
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
