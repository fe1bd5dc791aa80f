/*
 * Decides whether the records of a saved game may replace the running one, and changes nothing
 * itself. loadSavedGame passes a staged copy of the game through the checks of header, game state
 * and chip counts, then the chip queue if there is one. The first failed test ends the check with
 * false. Counts are tested before the loops they bound, and the seat count before the seat numbers
 * measured against it.
 */
#include "engine/records/saved_game_check.h"

#include "engine/cards/piles.h"
#include "engine/rules/poker_table.h"

#include <cmath>

namespace {

constexpr int kMaxSeats = 8;
constexpr int kStackLimit = 169; // chips one stack of the chip world holds

// Both ends belong to the range; the wide type keeps narrower signed counts from wrapping before
// they are compared.
bool within(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

template <int N>
bool fits(const plat::ShortString<N>& s) {
    return s.len <= N;
}

template <typename Strings>
bool allFit(const Strings& strings) {
    for (const auto& s : strings)
        if (!fits(s)) return false;
    return true;
}

bool validCard(const TCardEntry& c) { return c.rank <= rkJoker && c.suit <= suDiamonds; }

bool validPileImage(const TPileImage& image) {
    // anz bounds the loop below, so it must be tested first: a larger count would read past the
    // image's slots. Cards after anz are not looked at.
    if (!within(image.anz, 0, kPileSlots) || !within(image.nr, 0, kPileCount) || image.computer > scRemoteHuman)
        return false;
    for (int i = 1; i <= image.anz; ++i)
        if (!validCard(image.cards[i])) return false;
    return true;
}

bool validHeader(const TCG& game) {
    if (game.spielart != kPokerKind || !within(game.spieleranz, 2, kMaxSeats) || game.astatuskopie > asAnimation)
        return false;
    for (int p = 1; p <= kPileCount; ++p)
        if (!validPileImage(game.spibild[p])) return false;
    return true;
}

bool validSeat(const TPokerSeat& s) {
    // The record is copied in as raw bytes, so a float may hold a NaN or an infinity; isfinite
    // refuses both.
    return s.status <= ssFolded && s.anzeige <= sdNoAction && fits(s.ansage) && fits(s.statustext) &&
           fits(s.vorigertext) && std::isfinite(s.ansagetimer) && std::isfinite(s.ev) && std::isfinite(s.gewinnchance);
}

bool validBubbles(const TBlasen& b) {
    // A negative duration would turn into a huge unsigned limit when rebaseTicks caps the bubble's
    // age with it.
    for (int i = 0; i <= 10; ++i)
        if (b.bubble[i].duration < 0 || b.bubble[i].dialog < 0 || b.bubble[i].element < 0) return false;
    return true;
}

// The decision record: its button count and captions, and the chosen cards.
bool validDecision(const TGameState& g) {
    if (g.wartet != 0 && g.wartet != 2) return false;
    if (!within(g.knopfanz, 0, kMaxSeats) || !fits(g.infotext) || !allFit(g.knopftext)) return false;
    if (!within(g.selhand.anz, 0, TPileList::capacity)) return false;
    for (int i = 1; i <= g.selhand.anz; ++i)
        if (!validCard(g.selhand.entries[i])) return false;
    return true;
}

bool validSimulator(const TSimImage& sim) {
    if (!within(sim.lasttable, 0, 20) || !within(sim.pertable, 0, kMaxSeats)) return false;
    for (const TSimTable& t : sim.tables)
        if (!within(t.seatcount, 0, kMaxSeats) || !within(t.left, 0, kMaxSeats)) return false;
    return true;
}

// Seats named by the game state are empty (0) or seats of the game.
bool validSeatNumbers(const TGameState& g, int seats) {
    // The limit is the game's own seat count, not kMaxSeats: with 6 seats, seat 7 is refused.
    for (std::int32_t seat : {g.akspi, g.letzterakspi, g.startsitz, g.sb, g.bb, g.d})
        if (!within(seat, 0, seats)) return false;
    return true;
}

bool validGameState(const TGameState& g, int seats) {
    const bool phaseKnown = g.phase <= kPhaseStartCapital || g.phase == kPhaseStreets || g.phase == kPhaseHandOver;
    // spielnr has no upper limit here; recordedResult caps it at 200 before using it as an index.
    if (!phaseKnown || g.spielnr < 0 || !validSeatNumbers(g, seats)) return false;
    if (!within(g.ablagestapel, 0, kPileCount) || !within(g.ablageplatz, 0, kPileSlots)) return false;
    if (!within(std::abs(g.letzterzug.toPile), 0, kPileCount) ||
        !within(std::abs(g.letzterzug.fromPile), 0, kPileCount))
        return false;
    if (!std::isfinite(g.kartenmass) || !std::isfinite(g.tischwinkel)) return false;
    if (!allFit(g.spieltexte) || !allFit(g.tutmarker) || !allFit(g.spielername)) return false;
    if (!validDecision(g) || !validBubbles(g.blasen) || !validSimulator(g.simbild)) return false;
    for (const TPokerSeat& s : g.seats)
        if (!validSeat(s)) return false;
    return true;
}

bool validChips(const tSavedChipCounts& chips) {
    for (const tSavedPlaceChips& place : chips.places)
        for (std::int16_t n : place.counts)
            if (!within(n, 0, kStackLimit)) return false;
    return true;
}

} // namespace

bool validSavedGame(const TCG& game, const tSavedChipCounts& chips) {
    return validHeader(game) && validGameState(game.gs, game.spieleranz) && validChips(chips);
}

bool validSavedQueue(const TChipQueueImage& queue) {
    // A count of 0 passes without a look at any entry; with 3, entries 1 to 3 are checked.
    if (!within(queue.count, 0, 11)) return false;
    for (int i = 1; i <= queue.count; ++i) {
        const tChipTransfer& t = queue.entries[i];
        if (!within(t.fromPlace, 1, kChipPlaceCount) || !within(t.toPlace, 1, kChipPlaceCount)) return false;
    }
    return true;
}
