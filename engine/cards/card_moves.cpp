/*
 * Starts card flights and retires them on landing. movecard appends a move to the queue and writes
 * the flight data into the source slot; the dealing functions build on it and choose slots, delays
 * and shapes. The card stays in its source pile while it flies, and completeMove later takes the
 * move out of the queue. Each flying card stores its queue position, so queue and slots have to
 * change together. The marked source slot in gs tells the landing code when to remove dealt cards
 * from their pile.
 */
#include "engine/cards/card_moves.h"

#include "engine/cards/pile_layout.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "engine/services/scene_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/cp1252.h"
#include "platform/random.h"

#include <cstdlib>
#include <string>

namespace {

// Flight-shape bits.
constexpr std::int32_t kBoardShape = 0x12121;
constexpr std::int32_t kReversedFlip = 0x80;

std::string slotName(int pile, int slot) { return std::to_string(pile) + "." + std::to_string(slot); }

void setShape(TCardFlight& f, int toPile, std::uint8_t kind, std::uint8_t flag, std::int32_t group) {
    // Mask and arc start at zero because the slot may still carry the shape of an earlier flight.
    f.mask = 0;
    f.arc = 0;
    if (kind == mkDealToBoard && group >= 1) {
        f.mask = kBoardShape;
        f.arc = 0.5f;
    } else if (kind == mkDealToHand && group != 0) {
        f.mask = toPile == -1 ? 0x2422 : 0x2022;
        f.arc = 0.8f;
        f.group = group;
    } else if (kind == mkDealToHand) {
        // Without a group the shape is drawn at random: from 0x2021 the two draws can give 0x2021,
        // 0x2022, 0x20A1 or 0x20A2.
        f.mask = toPile == -1 ? 0x2421 : 0x2021;
        if (plat::randomReal() < 0.5) f.mask += kReversedFlip;
        if (plat::randomReal() < 0.5) f.mask += 1;
        f.arc = 1.0f;
    } else if (kind == mkHandReorder && flag == 0) {
        f.mask = 0;
    }
}

// The delay between the board cards of one deal, by animation speed.
float boardDealStep() {
    if (envparam.animSpeed <= 2) return 0.25f;
    if (envparam.animSpeed == 3) return 0.15f;
    return 0.1f;
}

} // namespace

void addDoneCard(const TDoneCard& done) {
    // The write comes before the count, so a range error leaves the count as it was.
    doneCards.entries[doneCards.count + 1] = done;
    ++doneCards.count;
}

void movecard(int fromPile, int fromSlot, int toPile, int toSlot, std::uint8_t flag, std::uint8_t mode,
              std::uint8_t kind, float delay, std::int32_t group, float hold) {
    if (fromSlot < 1) {
        uiServices.showMessage("Fehler 0: movecard from zero index at spi" + slotName(fromPile, fromSlot) + ":spi" +
                               slotName(toPile, toSlot));
        return;
    }
    // A move whose card cannot be read would never land and stall the hand: it is not queued.
    if (fromSlot > kPileSlots) {
        uiServices.exceptme(plat::cp("Fehler: Bereichsüberschreitung bei glu.movecard:").str() +
                            slotName(fromPile, fromSlot));
        return;
    }
    // Tested before any state changes, so a full queue leaves piles, status and queue untouched.
    if (movequeueCount >= kMoveQueueSize) throw plat::ERangeError("movecard: the move queue is full");

    TSpieler& from = pileByNumber(fromPile);
    // This is a working copy: the flight changes below reach the pile only through the assignment
    // at the end.
    TCardSlot slot = from.slots[fromSlot];
    aStatus = asAnimation;
    // Slot 1 of this pile mirrors the rank and suit of the board card queued last.
    if (toPile == spiTisch) {
        TSpieler& copy = spi[spiLastBoardCard];
        copy.anz = 1;
        copy.slots[1].card.rank = slot.card.rank;
        copy.slots[1].card.suit = slot.card.suit;
    }
    movequeue[++movequeueCount] = TMoveRec{kind, fromPile, fromSlot, toPile, toSlot};

    const bool dealPile = fromPile == spiTalon || fromPile == spiTisch || fromPile == 13;
    // Only the two topmost cards of these piles make the sound, so a flop dealt from the top plays
    // it twice, not three times. A move within a pile or to its own copy is silent.
    if (dealPile && fromPile != toPile && fromPile != -toPile && (fromSlot == from.anz || fromSlot == from.anz - 1))
        soundServices.playEffect(seCardLeaves, fromPile, fromSlot);

    TCardFlight& f = slot.flight;
    f.state = 3;
    f.mode = mode;
    f.toPile = toPile;
    f.toSlot = toSlot;
    f.fromPile = fromPile;
    f.fromSlot = fromSlot;
    f.progress = 0;
    f.landed = 0;
    f.started = 0;
    f.group = 0;
    f.sourceFlag = 0;
    f.delay = delay;
    f.hold = hold;
    f.speed = static_cast<float>(envparam.flightSpeed * (pk_fastAfterFold() ? pk_speedFactor() : 1.0));
    // Has to equal the index just filled in movequeue; completeMove renumbers it when earlier
    // moves leave.
    f.queuePos = movequeueCount;
    setShape(f, toPile, kind, flag, group);
    // A card taken over in mid-flight goes on from where it is drawn.
    if (f.flying) {
        // The drawn offset is folded into the pose before flying is set again below; otherwise
        // every card would seem to be in flight already.
        slot.pose.x += f.x;
        slot.pose.y += f.y;
        slot.pose.z += f.z;
    }
    f.flying = 1;
    from.slots[fromSlot] = slot;
}

void movecardMark(int fromPile, int fromSlot, int toPile, int toSlot, std::uint8_t flag, std::uint8_t mode,
                  std::uint8_t kind, float delay, std::int32_t group) {
    movecard(fromPile, fromSlot, toPile, toSlot, flag, mode, kind, delay, group, 0);
    gs.ablagestapel = plat::checkedNarrow<std::int16_t>(fromPile);
    gs.ablageplatz = plat::checkedNarrow<std::int16_t>(fromSlot);
}

// Takes cards downwards from the deck and fills the board upwards. With fromSlot 40, count 3 and a
// step of 0.25, slots 40, 39 and 38 leave at delays 0, 0.25 and 0.5.
void amtAnlegen(int fromPile, int fromSlot, int toPile, int toSlot, int count, int /*moveType*/) {
    const float step = boardDealStep();
    for (int k = 0; k < count; ++k)
        movecardMark(fromPile, fromSlot - k, toPile, toSlot + k, 0, 3, mkDealToBoard, static_cast<float>(k) * step,
                     count);
    // The mark ends on the deepest card, which also starts last, so removal waits for that card's
    // landing instead of the first one's.
    gs.ablagestapel = plat::checkedNarrow<std::int16_t>(fromPile);
    gs.ablageplatz = plat::checkedNarrow<std::int16_t>(fromSlot - count + 1);
    gs.ablagewartet = 3;
}

void takeCards(int seat, int count, int offset, float delay, int fromPile, int fromSlot) {
    sceneServices.clearPickedCards(1);
    TSpieler& from = pileByNumber(fromPile);
    TSpieler& hand = spi[seat];
    TSpieler& target = spikopie[seat];
    if (fromSlot == 0) fromSlot = from.anz;
    // Sorts just the stretch about to be dealt: with fromSlot 52, count 2 and offset 2 that is
    // slots 49 and 50, the same ones the loops below take.
    if (fromPile == spiTalon) sortPile(from, fromSlot - count + 1 - offset, count, true);

    // The hand as it will be: the cards held, and the new ones in front.
    static TSpieler arranged;
    // The pile is static and keeps the cards of the previous call, so it has to be emptied first.
    arranged.anz = 0;
    for (int t = 1; t <= hand.anz; ++t) {
        hand.slots[t].cardId = seat * 50 + t;
        insertCard(arranged, hand.slots[t], false);
    }
    for (int k = offset + 1; k <= offset + count; ++k) {
        TCardSlot& dealt = from.slots[fromSlot + 1 - k];
        dealt.cardId = from.anz + 1 - k + fromPile * 50;
        insertCard(arranged, dealt, true);
    }
    if (seat == 1) sortPile(arranged, 1, 0, false);

    for (int k = offset + 1; k <= offset + count; ++k) {
        const int s = fromSlot + 1 - k;
        // Seat 1 looks up the place in its sorted hand; any other seat gets its new cards at
        // positions 1 to count.
        const int position = seat == 1 ? findSlot(from.slots[s], arranged) : k - offset;
        movecard(fromPile, s, -seat, position, 1, 2, mkDealToHand, delay, count - k + 1, 0);
    }

    // The count has to be set before layoutHand, which poses only slots up to anz. The copy pile
    // thus has places ready for cards still in the air.
    target.anz = hand.anz + count;
    layoutHand(target, target.anz);
    for (int t = 1; t <= hand.anz; ++t) {
        const int position = findSlot(hand.slots[t], arranged);
        target.slots[position].card = hand.slots[t].card;
        movecard(seat, t, -seat, position, 0, 2, mkHandReorder, delay, 0, 0);
    }
}

void completeMove(int q) {
    // Copied because the shift below overwrites entry q.
    const TMoveRec move = movequeue[q];
    if (move.toPile > 6 && move.toPile != move.fromPile)
        soundServices.playEffect(seCardLands, move.toPile, move.toSlot);

    TCardSlot& source = pileByNumber(move.fromPile).slots[move.fromSlot];
    gs.letzterzug.card = source.card;
    gs.letzterzug.toPile = move.toPile;
    gs.letzterzug.toSlot = move.toSlot;
    gs.letzterzug.fromPile = move.fromPile;
    gs.letzterzug.fromSlot = move.fromSlot;
    source.flight.flying = 0;
    source.flight.mask = 0;
    source.flight.sourceFlag = 0;

    // Retiring entry 2 of 4 moves entries 3 and 4 to 2 and 3, and their cards are told the new
    // positions.
    for (int i = q; i < movequeueCount; ++i) {
        movequeue[i] = movequeue[i + 1];
        pileByNumber(movequeue[i].fromPile).slots[movequeue[i].fromSlot].flight.queuePos = i;
    }
    --movequeueCount;
}
