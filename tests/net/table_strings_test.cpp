// The rules string and the deck string: their layout, round trips, and broken strings refused
// whole with nothing changed.
#include "net/table_strings.h"

#include "engine/cards/card_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds rules and deck strings from known tables, compares them with the expected layout and
// parses them back. Two helpers supply the sound input: a rules record in which each seat kind
// occurs, and a new deck in slot order. The tests for broken strings spoil one place of a good
// string at a time, then check that a fault is reported, that parsing fails and that the target
// still has its old content. That target is filled differently from the good string beforehand, so
// even a partial write would show.
TTableRules eightSeatRules() {
    TTableRules r;
    r.choices = {6, 2, 3, 7, 1, 7, 2};
    const TRulesSeat seats[8] = {{rsHost, 1, false},   {rsClient, 2, true},   {rsComputer, 3, false},
                                 {rsFree, 1, false},   {rsClosed, 2, false},  {rsDisconnected, 1, false},
                                 {rsClient, 3, false}, {rsComputer, 2, false}};
    for (int i = 0; i < 8; ++i) r.seats[i] = seats[i];
    r.gameName = "Freitagsrunde";
    return r;
}

// A new deck of 52 in slot order, each card told by its slot.
TSpieler& freshDeck() {
    // One shared pile, reset on each call: a reference from an earlier call sees the new content.
    // Tests that change cards work on a copy.
    static TSpieler pile;
    pile = TSpieler{};
    TCardList deck{};
    buildFullDeck(deck);
    // Slots count from 1 to kDeckSize; slot 0 holds no card of the deck.
    for (int i = 1; i <= kDeckSize; ++i) pile.slots[i].card = deck.entries[i];
    pile.anz = kDeckSize;
    return pile;
}

std::string sound52() { return buildDeckString(freshDeck()); }

} // namespace

TEST(RulesString, RoundTripAndLayout) {
    const TTableRules r = eightSeatRules();
    const std::string text = buildRulesString(r);
    // The seven choices come first, then three digits for each seat (kind, level, substitute
    // flag), then the name. Seat 2 is "221": a client of level 2 that is the substitute.
    EXPECT_EQ(text, "6237172"
                    "310"
                    "221"
                    "130"
                    "410"
                    "520"
                    "610"
                    "230"
                    "120"
                    "Freitagsrunde");
    TTableRules back;
    ASSERT_TRUE(parseRulesString(text, back));
    EXPECT_EQ(buildRulesString(back), text);
    EXPECT_EQ(back.choices, r.choices);
    EXPECT_TRUE(back.seats[1].substitute);
    EXPECT_EQ(back.seats[5].kind, rsDisconnected);

    tPokerRegelStruktur probe;
    ASSERT_TRUE(parseRulesString(text, probe));
    EXPECT_EQ(probe.settings[rcZeit], 6);
    // Seats 3 and 8 are computers; the host and two clients make three humans. The closed and the
    // disconnected seat count in none of the three totals.
    EXPECT_EQ(probe.computerSeats, 2);
    EXPECT_EQ(probe.humanSeats, 3);
    EXPECT_EQ(probe.freeSeats, 1);
    EXPECT_EQ(probe.gameName, "Freitagsrunde");
}

TEST(RulesString, EightSeatsAndALongNameFitTheRecordText) {
    TTableRules r = eightSeatRules();
    r.gameName = std::string(40, 'n');
    const std::string text = buildRulesString(r);
    // 7 choices and 8 * 3 seat digits make 31, and 31 + 32 = 63.
    EXPECT_EQ(text.size(), 63u); // 31 digits and the name cut to 32
    TTableRules back;
    ASSERT_TRUE(parseRulesString(text, back));
    EXPECT_EQ(back.gameName, std::string(32, 'n'));
    r.gameName.clear();
    EXPECT_EQ(buildRulesString(r).size(), 31u);
}

TEST(RulesString, SeatStatesMapBothWays) {
    for (TNetzSeatState s : {SeatComputer, SeatClient, SeatHost, SeatFree, SeatDisconnected, SeatClosed})
        EXPECT_EQ(seatStateOfKind(rulesSeatKind(s)), s);
    EXPECT_EQ(rulesSeatKind(SeatHost), rsHost);
    EXPECT_EQ(rulesSeatKind(SeatClosed), rsClosed);
}

TEST(RulesString, BrokenStringsAreRefusedWithNothingChanged) {
    const std::string good = buildRulesString(eightSeatRules());
    // Positions count from 1 here. Seat i, counted from 0, has its kind at 8 + 3i, its level at 9
    // + 3i and its flag at 10 + 3i, so 8 + 3 * 7 = 29 is the kind of the last seat.
    auto with = [&](std::size_t position, char c) {
        std::string t = good;
        t[position - 1] = c;
        return t;
    };
    // Each value lies just outside its range, so a limit that is off by one shows up. The 30
    // characters lack the last seat's flag, and the line break at 35 falls inside the name, which
    // starts after 31.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"30 characters", good.substr(0, 30)},
        {"empty", ""},
        {"time choice 0", with(1, '0')},
        {"time choice 8", with(1, '8')},
        {"stake choice 4", with(2, '4')},
        {"blinds choice 4", with(3, '4')},
        {"rise choice 8", with(4, '8')},
        {"variant choice 4", with(5, '4')},
        {"max players 8", with(6, '8')},
        {"currency 4", with(7, '4')},
        {"seat kind 0", with(8, '0')},
        {"seat kind 7", with(8 + 3 * 7, '7')},
        {"level 0", with(9, '0')},
        {"level 4", with(9 + 3 * 4, '4')},
        {"flag 2", with(10 + 3 * 2, '2')},
        {"not a digit", with(12, 'x')},
        {"name with a control byte", good + '\x1f'},
        {"name with a line break", good.substr(0, 35) + "\r" + good.substr(35)},
    };
    for (const auto& c : cases) {
        TTableRules kept = eightSeatRules();
        kept.gameName = "unchanged";
        const std::string before = buildRulesString(kept);
        EXPECT_FALSE(rulesStringFault(c.text).empty()) << c.what;
        EXPECT_FALSE(parseRulesString(c.text, kept)) << c.what;
        // The rebuilt string covers the choices, seats and name at once, so one changed field is
        // enough to fail.
        EXPECT_EQ(buildRulesString(kept), before) << c.what;
        tPokerRegelStruktur probe;
        probe.gameName = "unchanged";
        EXPECT_FALSE(parseRulesString(c.text, probe)) << c.what;
        EXPECT_EQ(probe.gameName, "unchanged") << c.what;
    }
    EXPECT_TRUE(rulesStringFault(good + "\xe4").empty()); // cp1252 letters are names
}

TEST(DeckString, SixSeatedSendTheFourCardsAboveTheHandsFirst) {
    // m = 52 - 12 + 1 = 41.
    for (int pair = 25; pair <= 40; ++pair) EXPECT_EQ(deckSlotOfPair(pair, 52, 6), pair);
    // Pairs 41 to 44 carry slots 49 to 52, and pairs 45 to 52 then carry slots 41 to 48. Each slot
    // is still sent exactly once.
    for (int pair = 41; pair <= 44; ++pair) EXPECT_EQ(deckSlotOfPair(pair, 52, 6), pair + 8);
    for (int pair = 45; pair <= 52; ++pair) EXPECT_EQ(deckSlotOfPair(pair, 52, 6), pair - 4);

    TSpieler& deck = freshDeck();
    const std::string text = buildRotatedDeckString(deck, 6);
    // Three digits for the count and two bytes for each of the 28 slots from 25 to 52: 3 + 56 =
    // 59.
    ASSERT_EQ(text.size(), 59u);
    EXPECT_EQ(text.substr(0, 3), "052");
    // The first pair sent is number 25, right after the count; pair 41 therefore starts at 3 + 2 *
    // 16 = 35.
    const auto pairAt = [&](int pair) { return text.substr(3 + 2 * (pair - 25), 2); };
    const auto cardOf = [&](int slot) {
        return std::string{static_cast<char>(deck.slots[slot].card.rank),
                           static_cast<char>(deck.slots[slot].card.suit)};
    };
    EXPECT_EQ(pairAt(41), cardOf(49));
    EXPECT_EQ(pairAt(44), cardOf(52));
    EXPECT_EQ(pairAt(45), cardOf(41));
    EXPECT_EQ(pairAt(52), cardOf(48));
    EXPECT_EQ(pairAt(25), cardOf(25));
}

TEST(DeckString, RoundTripForEveryTableSize) {
    for (int seated = 0; seated <= 8; ++seated) {
        if (seated == 1) continue;
        TSpieler sent = freshDeck();
        // Both slots are in the part that is sent. Without the swap, a parser that merely laid out
        // a new deck would pass.
        std::swap(sent.slots[30].card, sent.slots[51].card); // an order that is not the new deck's
        const std::string text = buildRotatedDeckString(sent, seated);
        EXPECT_TRUE(deckStringFault(text).empty()) << seated;
        TSpieler received = TSpieler{};
        // A wrong count on purpose, so the 52 checked below must come from parsing.
        received.anz = 7;
        ASSERT_TRUE(parseDeckString(received, text, seated)) << seated;
        EXPECT_EQ(received.anz, 52);
        for (int slot = kDeckFirstSent; slot <= kDeckSize; ++slot)
            EXPECT_TRUE(received.slots[slot].card.sameCard(sent.slots[slot].card)) << seated << " slot " << slot;
        // The receiver started out empty, and slot 24 lies just below the first one sent.
        EXPECT_EQ(received.slots[24].card.rank, 0) << "the bottom of the deck never travels";
    }
    TSpieler plain = freshDeck();
    EXPECT_EQ(buildDeckString(plain), buildRotatedDeckString(plain, 0));
}

TEST(DeckString, BrokenStringsLeaveTheTalonUnchanged) {
    const std::string good = sound52();
    // Here the index counts from 0, unlike in the rules test: 3 is the rank and 4 the suit of the
    // first card.
    auto with = [&](std::size_t at, char c) {
        std::string t = good;
        t[at] = c;
        return t;
    };
    std::string twice = good;
    // The second pair becomes a copy of the first. Each card is valid by itself, so the repeat is
    // the one thing to find.
    twice[5] = good[3];
    twice[6] = good[4];
    // "051" comes with 27 pairs, which matches its count, so the count itself must be refused and
    // not the length. The 58 characters end in the middle of a pair.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"count 999", "999" + good.substr(3)},
        {"count 051", "051" + good.substr(3, 54)},
        {"count not digits", "0x2" + good.substr(3)},
        {"short", good.substr(0, 58)},
        {"long", good + good.substr(3, 2)},
        {"empty", ""},
        {"rank 0", with(3, '\0')},
        {"rank 14", with(3, '\x0e')},
        {"suit 0", with(4, '\0')},
        {"suit 5", with(4, '\x05')},
        {"a card twice", twice},
    };
    for (const auto& c : cases) {
        TSpieler talon = freshDeck();
        // The good string holds a new deck. Swapping two sent slots makes the talon differ from
        // it, so cards written before the fault was found would be noticed.
        std::swap(talon.slots[40].card, talon.slots[26].card);
        const TSpieler before = talon;
        EXPECT_FALSE(deckStringFault(c.text).empty()) << c.what;
        EXPECT_FALSE(parseDeckString(talon, c.text, 4)) << c.what;
        EXPECT_EQ(talon.anz, before.anz) << c.what;
        for (int slot = 1; slot <= kDeckSize; ++slot)
            EXPECT_EQ(talon.slots[slot].card, before.slots[slot].card) << c.what << " slot " << slot;
    }
}
