/*
 * Turns action codes into captions in German or English poker terms, and action keys into a seat's
 * announcement. Both read the game state at the moment of the call, so the stakes and the seat's
 * label must be up to date before the bet and call captions or a raise are asked for.
 */
#include "engine/texts/action_words.h"

#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "engine/services/sound_services.h"
#include "platform/cp1252.h"

#include <string_view>

namespace {

constexpr std::int32_t kAnnouncementsOn = 3; // TEnvParam.speechOutput "Eingeschaltet"

std::string germanOrEnglish(std::string_view german, std::string_view english) {
    return std::string(pk_useGermanTerms() ? german : english);
}

struct TSpokenAction {
    std::string_view key;
    std::string_view word; // the text handed to the voice
    int phrase;
    bool alsoAlone; // spoken while the seat is the only one playing
};

// At namespace scope because kRaise keeps only a view of it; the characters must outlive that
// view.
constexpr auto kErhoehe = plat::cp("Erhöhe");
constexpr TSpokenAction kSpoken[] = {
    {"seSetzen", "Setze", apBet, false},    {"seMitgehen", "Gehe mit", apCall, false},
    {"seHalten", "Weiter", apCheck, false}, {"sePassen", "Passe", apFold, true},
    {"seAllIn", "All-In", apAllIn, false},
};

// "seErhoehen" is a raise when the seat's label shows one, else a bet.
const TSpokenAction* spokenAction(int seat, const std::string& key) {
    static constexpr TSpokenAction kRaise{"seErhoehen", kErhoehe.view(), apRaise, false};
    // The bet is taken by position, so it must stay the first entry of kSpoken.
    if (key == "seErhoehen") return gs.seats[seat].anzeige == sdRaised ? &kRaise : &kSpoken[0];
    for (const TSpokenAction& a : kSpoken)
        if (key == a.key) return &a;
    return nullptr;
}

} // namespace

std::string actionText(std::uint8_t code) {
    switch (code) {
    case awBetButton:
        return gs.gesetzt ? germanOrEnglish(plat::cp("Erhöhen "), "Raise ") : germanOrEnglish("Setzen ", "Bet ");
    case awCallButton:
    case awCallButton2:
        // With impot 20 against einsatz 50 this gives the call caption, with 50 against 50 the
        // check one.
        return gs.seats[gs.akspi].impot < gs.einsatz ? germanOrEnglish("Mitgehen ", "Call ")
                                                     : germanOrEnglish("Weiter ", "Check");
    case awFoldButton:
        return germanOrEnglish("Passen", "Fold");
    case awAllInButton:
        return germanOrEnglish("Alles setzen", "All-In");
    case awRaised:
        return germanOrEnglish(plat::cp("Erhöht um"), "Raise");
    case awCalled:
        return germanOrEnglish("Geht mit", "Call");
    case awChecked:
        return germanOrEnglish("Weiter", "Check");
    case awFolded:
        return germanOrEnglish("Passt", "Fold");
    case awAllIn:
        return germanOrEnglish("Alles gesetzt", "All-In");
    case awBet:
        return germanOrEnglish("Setzt", "Bet");
    default:
        return {};
    }
}

void announceAction(int seat, const std::string& key) {
    TPokerSeat& s = gs.seats[seat];
    s.ansage = key;
    s.ansagetimer = 0;
    // The key and timer are already set, so the seat's announcement changes even without speech.
    if (envparam.speechOutput != kAnnouncementsOn) return;
    const TSpokenAction* action = spokenAction(seat, key);
    // Keys without an entry, such as "leer", stay silent; with one seat or none playing, only a
    // fold is spoken.
    if (!action || (!action->alsoAlone && pk_countPlaying() <= 1)) return;
    // A fold is 14 in German terms and 14 + 6 = 20 in English; the word passed along stays the
    // German one.
    const int phrase = action->phrase + (pk_useGermanTerms() ? 0 : kEnglishPhraseOffset);
    soundServices.say(std::string(action->word), gs.akspi, phrase, false);
}
