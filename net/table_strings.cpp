/*
 * Writes a table's rules and the top of its shuffled deck as flat strings and reads them back.
 * Each parser runs the matching fault check first and touches its target only when that check
 * returns an empty text, so the digit helpers can index without bounds checks of their own. Deck
 * builder and deck parser go through one mapping from pair number to slot, which makes reading
 * undo writing as long as both sides pass the same seated count.
 */
#include "net/table_strings.h"

#include <set>

namespace {

// Positions count from 1 as in the string's description. A character that is no digit gives a
// value outside 0..9, which digitWithin then refuses.
int digitAt(const std::string& text, std::size_t position) { return text[position - 1] - '0'; }

bool digitWithin(const std::string& text, std::size_t position, int low, int high) {
    const int d = digitAt(text, position);
    return d >= low && d <= high;
}

// Seven choices come first, then three digits per seat: seat 1 starts at 8, seat 8 at 29, so the
// last digit is position 31.
std::size_t seatPosition(int seat) { return 8 + 3 * static_cast<std::size_t>(seat - 1); }

// Three digits of the count, or -1.
int deckCount(const std::string& text) {
    if (text.size() < 3) return -1;
    int count = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // The -1 can never equal the deck size, so deckStringFault refuses short and non-numeric
        // counts by the same comparison.
        if (text[i] < '0' || text[i] > '9') return -1;
        count = count * 10 + (text[i] - '0');
    }
    return count;
}

} // namespace

// A state without a kind gives 0, below the lowest kind, so a string holding it is refused by
// rulesStringFault.
int rulesSeatKind(TNetzSeatState state) {
    switch (state) {
    case SeatComputer:
        return rsComputer;
    case SeatClient:
        return rsClient;
    case SeatHost:
        return rsHost;
    case SeatFree:
        return rsFree;
    case SeatClosed:
        return rsClosed;
    case SeatDisconnected:
        return rsDisconnected;
    }
    return 0;
}

// The default covers rsFree as well as numbers that are no kind.
TNetzSeatState seatStateOfKind(int kind) {
    switch (kind) {
    case rsComputer:
        return SeatComputer;
    case rsClient:
        return SeatClient;
    case rsHost:
        return SeatHost;
    case rsClosed:
        return SeatClosed;
    case rsDisconnected:
        return SeatDisconnected;
    default:
        return SeatFree;
    }
}

// One character is written per value, so choices, kinds and levels must each be a single digit;
// nothing is checked here.
std::string buildRulesString(const TTableRules& rules) {
    std::string text;
    for (int c : rules.choices) text += static_cast<char>('0' + c);
    for (const TRulesSeat& s : rules.seats) {
        text += static_cast<char>('0' + s.kind);
        text += static_cast<char>('0' + s.level);
        text += s.substitute ? '1' : '0';
    }
    return text + rules.gameName.substr(0, kGameNameLength);
}

std::string rulesStringFault(const std::string& text) {
    // The length comes first because the digit checks below read up to position 31.
    if (text.size() < kRulesDigits) return "too short (" + std::to_string(text.size()) + ")";
    for (std::size_t i = 0; i < kRuleChoices; ++i)
        if (!digitWithin(text, i + 1, 1, kRuleChoiceEntries[i])) return "choice " + std::to_string(i + 1);
    for (int s = 1; s <= 8; ++s) {
        const std::size_t p = seatPosition(s);
        if (!digitWithin(text, p, rsComputer, rsDisconnected)) return "kind of seat " + std::to_string(s);
        if (!digitWithin(text, p + 1, 1, 3)) return "level of seat " + std::to_string(s);
        if (!digitWithin(text, p + 2, 0, 1)) return "flag of seat " + std::to_string(s);
    }
    // The cast keeps bytes from 128 up, such as accented letters, from counting as negative
    // control codes. The whole rest is checked, even what lies past the 32 characters the parser
    // keeps.
    for (std::size_t i = kRulesDigits; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 32) return "control byte in the name";
    return "";
}

bool parseRulesString(const std::string& text, TTableRules& out) {
    if (!rulesStringFault(text).empty()) return false;
    TTableRules r;
    for (std::size_t i = 0; i < kRuleChoices; ++i) r.choices[i] = digitAt(text, i + 1);
    for (int s = 1; s <= 8; ++s) {
        const std::size_t p = seatPosition(s);
        r.seats[s - 1] = {digitAt(text, p), digitAt(text, p + 1), digitAt(text, p + 2) == 1};
    }
    // A string of exactly 31 characters is valid and gives an empty name.
    r.gameName = text.substr(kRulesDigits, kGameNameLength);
    out = r;
    return true;
}

bool parseRulesString(const std::string& text, tPokerRegelStruktur& out) {
    TTableRules rules;
    if (!parseRulesString(text, rules)) return false;
    tPokerRegelStruktur r;
    for (std::size_t i = 0; i < kRuleChoices; ++i) r.settings[i] = rules.choices[i];
    for (const TRulesSeat& s : rules.seats) {
        // Each comparison adds 0 or 1. Closed and disconnected seats enter none of the three
        // counts, so their sum may be below 8.
        r.computerSeats += s.kind == rsComputer;
        r.humanSeats += s.kind == rsClient || s.kind == rsHost;
        r.freeSeats += s.kind == rsFree;
    }
    r.gameName = rules.gameName;
    out = r;
    return true;
}

// Swaps two blocks at the deck's top. With count 52 and seated 4, m is 45: pairs 45..48 carry
// slots 49..52, pairs 49..52 carry slots 45..48, and lower pairs keep their own slot. With 2
// seated the shift is 0 and nothing moves.
int deckSlotOfPair(int pair, int count, int seated) {
    if (seated < 2) return pair; // a single hand would leave slots without a pair
    const int m = count - 2 * seated + 1;
    if (pair >= m && pair <= m + 3) return pair + 2 * seated - 4;
    if (pair >= m + 4) return pair - 4;
    return pair;
}

namespace {

std::string deckString(const TSpieler& pile, int seated) {
    const int count = pile.anz;
    std::string text(3, '0');
    text[0] = static_cast<char>('0' + count / 100 % 10);
    text[1] = static_cast<char>('0' + count / 10 % 10);
    text[2] = static_cast<char>('0' + count % 10);
    for (int i = kDeckFirstSent; i <= count; ++i) {
        const TCardEntry& c = pile.slots[deckSlotOfPair(i, count, seated)].card;
        // Rank and suit travel as raw byte values, not as digits. A full deck sends slots 25..52,
        // which makes 3 + 2 * 28 = 59 bytes.
        text += static_cast<char>(c.rank);
        text += static_cast<char>(c.suit);
    }
    return text;
}

} // namespace

std::string buildDeckString(const TSpieler& pile) { return deckString(pile, 0); }

std::string buildRotatedDeckString(const TSpieler& pile, int seated) { return deckString(pile, seated); }

std::string deckStringFault(const std::string& text) {
    const int count = deckCount(text);
    if (count != kDeckSize) return "count " + text.substr(0, 3);
    if (text.size() != 3 + 2 * static_cast<std::size_t>(count - (kDeckFirstSent - 1)))
        return "length " + std::to_string(text.size());
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 3; i < text.size(); i += 2) {
        // Read as unsigned, so a byte above 127 shows up in the fault text as its real value
        // rather than a negative one.
        const int rank = static_cast<unsigned char>(text[i]), suit = static_cast<unsigned char>(text[i + 1]);
        if (rank < 1 || rank > 13) return "rank " + std::to_string(rank);
        if (suit < 1 || suit > 4) return "suit " + std::to_string(suit);
        // The insert fails when the pair is already in the set; only the sent cards are compared
        // with each other.
        if (!seen.insert({rank, suit}).second) return "card twice";
    }
    return "";
}

bool parseDeckString(TSpieler& pile, const std::string& text, int seated) {
    if (!deckStringFault(text).empty()) return false;
    const int count = deckCount(text);
    pile.anz = count;
    for (int i = kDeckFirstSent; i <= count; ++i) {
        // Pair 25 starts at byte 3 and pair 52 at byte 57, the last two bytes of the string.
        const std::size_t at = 3 + 2 * static_cast<std::size_t>(i - kDeckFirstSent);
        TCardEntry& c = pile.slots[deckSlotOfPair(i, count, seated)].card;
        c.rank = static_cast<std::uint8_t>(text[at]);
        c.suit = static_cast<std::uint8_t>(text[at + 1]);
    }
    return true;
}
