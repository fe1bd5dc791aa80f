/*
 * Finds piles by number and shuffles, searches, sorts, extends and reads their slots. Functions
 * that get a pile number fetch the pile through pileByNumber, so a negative number works on the
 * copy. A shuffle runs over the pile's order list: saveOrder fills it, pileListShuffle mixes it
 * and restoreOrder writes it back.
 */
#include "engine/cards/piles.h"

#include "engine/cards/bubble_sort.h"
#include "engine/game_object.h"
#include "engine/services/ui_services.h"

#include <algorithm>
#include <utility>

TSpieler& pileByNumber(int number) { return number < 0 ? spikopie[-number] : spi[number]; }

void saveOrder(TSpieler& pile) {
    for (int i = 1; i <= pile.anz; ++i)
        pile.order.entries[i] = makeEntry(pile.slots[i].card.card(), static_cast<std::int16_t>(i));
    pile.order.anz = static_cast<std::int16_t>(pile.anz);
    pile.nrCopy = pile.nr;
}

void restoreOrder(TSpieler& pile) {
    // Only the card entry is written; cardId, pose and flight stay with the position, so after a
    // shuffle a cardId no longer follows its card.
    for (int i = 1; i <= pile.order.anz; ++i) pile.slots[i].card = pile.order.entries[i];
    pile.anz = pile.order.anz;
}

void shufflePile(TSpieler& pile) {
    saveOrder(pile);
    pileListShuffle(pile.order);
    restoreOrder(pile);
}

int findSlot(const TCardSlot& slot, const TSpieler& pile) {
    const TCardSlot wanted = slot;
    for (int i = 1; i <= pile.anz; ++i) {
        const TCardSlot& s = pile.slots[i];
        if (s.card.sameCard(wanted.card) && s.cardId == wanted.cardId) return i;
    }
    // A miss gives the same result as a match in the last slot.
    return pile.anz;
}

bool compareSlots(const TCardSlot& a, const TCardSlot& b) {
    const TCardTyp ca = a.card.card(), cb = b.card.card();
    if (ca.rank < 1 || ca.suit < 1 || cb.rank < 1 || cb.suit < 1) {
        msgboxi(msgSlotCompare);
        return false;
    }
    return getCardOrder(ca) > getCardOrder(cb);
}

void sortPile(TSpieler& pile, int start, int count, bool ascending) {
    if (count == 0) {
        start = 1;
        count = pile.anz;
    }
    // Positions outside the slot array compare as not greater and are not exchanged.
    auto inPile = [](int slot) { return slot >= 1 && slot <= kPileSlots; };
    bubbleSortPasses(
        start, count, ascending,
        [&](int a, int b) { return inPile(a) && inPile(b) && compareSlots(pile.slots[a], pile.slots[b]); },
        [&](int a, int b) {
            if (!inPile(a) || !inPile(b)) return;
            TCardSlot& x = pile.slots[a];
            TCardSlot& y = pile.slots[b];
            std::swap(x.card.rank, y.card.rank);
            std::swap(x.card.suit, y.card.suit);
            std::swap(x.cardId, y.cardId);
        });
}

void insertCard(TSpieler& pile, const TCardSlot& slot, bool atFront) {
    // Copied first because slot may refer into this pile, where the shift below would overwrite
    // it.
    const TCardSlot card = slot;
    int target = pile.anz + 1;
    if (atFront) {
        // Runs from the top down so that each slot is read before it is overwritten: with anz 3, 3
        // goes to 4, 2 to 3, 1 to 2. Needs anz below kPileSlots.
        for (int i = pile.anz; i >= 1; --i) {
            pile.slots[i + 1].card.rank = pile.slots[i].card.rank;
            pile.slots[i + 1].card.suit = pile.slots[i].card.suit;
            pile.slots[i + 1].cardId = pile.slots[i].cardId;
        }
        target = 1;
    }
    TCardSlot& s = pile.slots[target];
    s.card.rank = card.card.rank;
    s.card.suit = card.card.suit;
    s.cardId = card.cardId;
    ++pile.anz;
}

bool isTalon(int pile) { return pile == spiTalon; }

bool cardsClickable() { return gs.kartenwahl != 0; }

bool isTopCardFree(int pile, int slot) {
    const TSpieler& p = pileByNumber(pile);
    if (slot > p.anz) return false;
    // With anz 5 and slots 4 and 5 flying, topFree ends at 3, so slots 1 and 3 pass; slot 1 passes
    // even while its own card flies.
    int topFree = p.anz;
    while (topFree >= 1 && p.slots[topFree].flight.flying) --topFree;
    return slot == 1 || slot == topFree;
}

std::int32_t seatHudElement(int i) { return seatHudElements[std::min(i, seatHudElements.high)]; }

void getPileSlot(int pile, int slot, bool /*target*/, TCardSlot& out) {
    if (slot < 1) {
        out.flight.flying = 0;
        out.flight.group = 0;
        out.flight.mask = 0;
        out.flight.arc = 0;
        out.flight.sourceFlag = 0;
        return;
    }
    out = pileByNumber(pile).slots[slot];
}

void tlm_getplayerpos(int pileId, int /*slot*/, TPilePose& out) {
    if (pileId < -kPileCount || pileId > kPileCount || pileId == 0) {
        uiServices.exceptme("tlm_getplayerpos:illegal playerid");
        return;
    }
    const TSpieler& p = pileByNumber(pileId);
    out = p.slide.sliding ? p.currentPose : p.layoutPose;
}
