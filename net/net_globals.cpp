// Every global of the network layer, defined here once; each header that declares one says what
// it holds. Beside each group: when it is cleared.
#include "net/net_game.h"
#include "net/net_messages.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "net/netz.h"
#include "net/seat_rotation.h"

// [SECTION] The sessions: created with the main form (createSessions) and freed at its end
// (freeSessions).
std::unique_ptr<TNetz> netz, vnetz;

// [SECTION] The application's side: its routines and the set-up dialog's ids, filled once at
// start-up; never cleared.
TNetUi netUi;
TNetSetupIds netSetup;
TJoinDialogLine joinDialogLine;

// [SECTION] The table: the rules read from the set-up dialog and replaced by every rules record
// the set-up receives, never cleared; the seat order filled anew with every table layout.
TTableRules netRules;
plat::CArray<std::int16_t, 1, 8> reverseSeatOrder{};
