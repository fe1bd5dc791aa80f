#include "app/shipped_states.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_dialogs.h"
#include "engine/texts/dialog_ids.h"

namespace {

// Lines of the lists, 1-based as the dialogs hold them.
constexpr int kMale = 2;
constexpr int kSixSeats = 5;       // "6 Spieler"
constexpr int kNormal = 2;         // skill "Normal"
constexpr int kFirstCapital = 1;   // the smallest start capital
constexpr int kBlinds4 = 2;        // big blind 4, small blind 2
constexpr int kEvery10th = 3;      // "Jede 10. Runde"
constexpr int kNoLimit = 3;        // "No Limit"
constexpr int kPokerchipsEuro = 2; // "Pokerchips €"
constexpr int kThirtyPlayers = 1;  // "30 Spieler"
constexpr int kFemaleVoices = 3;   // "1 (w)" .. "3 (w)", then the male "4 (m)" .. "6 (m)"
constexpr int kPokertisch1 = 3;
constexpr int kKarten1 = 1;
constexpr int kSpeed4 = 4; // "Schnell"
constexpr int kAfterFoldNormal = 1;
constexpr int kTogether = 1; // cards dealt "Gleichzeitig"
constexpr int kSpeechOn = 3; // "Eingeschaltet"

void chooseRules(Tglapp& form) {
    const int d = neuesspieldi[7];
    form.SetCaption(d, i_ns_name, "Spieler 1");
    form.SetTopIndex(d, i_ns_geschlecht, kMale);
    form.SetTopIndex(d, i_ns_anzahl, kSixSeats);
    form.SetTopIndex(d, i_ns_staerke, kNormal);
    form.SetTopIndex(d, i_ns_einsatz, kFirstCapital);
    form.SetTopIndex(d, i_ns_blinds, kBlinds4);
    form.SetTopIndex(d, i_ns_steigen, kEvery10th);
    form.SetTopIndex(d, i_ns_variante, kNoLimit);
    form.SetTopIndex(d, i_ns_waehrung, kPokerchipsEuro);
}

void chooseTournament(Tglapp& form) {
    form.SetTopIndex(turnierdi, i_nt_geschlecht, kMale);
    form.SetTopIndex(turnierdi, i_nt_anzahl, kThirtyPlayers);
    form.SetTopIndex(turnierdi, i_nt_staerke, kNormal);
    form.SetTopIndex(turnierdi, i_nt_variante, kNoLimit);
    form.SetTopIndex(turnierdi, i_nt_waehrung, kPokerchipsEuro);
}

// The computer seats alternate between female and male voices, each kind in turn.
void chooseSeats(Tglapp& form) {
    for (int i = 2; i <= 8; ++i) {
        const int k = i - 2;
        form.SetTopIndex(spielerdi, i_sp_staerke[i], kNormal);
        form.SetTopIndex(spielerdi, i_sp_stimme[i], 1 + (k / 2) % kFemaleVoices + (k % 2) * kFemaleVoices);
    }
}

void chooseSettings(Tglapp& form) {
    const int d = einstellungendi;
    form.SetTopIndex(d, i_st_tisch, kPokertisch1);
    form.SetTopIndex(d, i_st_karten, kKarten1);
    form.SetTopIndex(d, i_st_tempo, kSpeed4);
    form.SetTopIndex(d, i_st_passen, kAfterFoldNormal);
    form.SetTopIndex(d, i_st_austeilen, kTogether);
    form.SetTopIndex(d, i_st_sprache, kSpeechOn);
    form.ElementRecord(d, i_st_chipanim).checked = 1;
}

} // namespace

std::vector<int> shippedStateDialogs() { return {einstellungendi, neuesspieldi[7], turnierdi, spielerdi}; }

void chooseShippedStates(Tglapp& form) {
    chooseRules(form);
    chooseTournament(form);
    chooseSeats(form);
    chooseSettings(form);
}
