// The announcer at the showdown: applause for the human's win by its size, pity or laughter
// for the human's loss, murmur for strong hands, laughter when everybody plays the board.
#include "engine/game_object.h"
#include "engine/rules/hand_eval.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/player_services.h"
#include "engine/services/sound_services.h"
#include "platform/random.h"

#include <algorithm>

namespace {

// How a seat's best hand uses its two hole cards.
struct TShownHand {
    THandEval eval{};
    int holeCardsUsed = 0;
    bool holeCardInGroup = false; // a used hole card has the rank of the main or second group
    bool highHoleCard = false;    // a hole card is a Queen, King or Ace
};

TShownHand showHand(int seat) {
    TShownHand h;
    TCardList cards{};
    pk_playerCards(seat, cards);
    evaluateHand(cards, true, h.eval);
    for (int i = 1; i <= std::min<int>(2, cards.anz); ++i) {
        const TCardEntry hole = cards.entries[i];
        if (hole.rank == rkQueen || hole.rank == rkKing || hole.rank == rkAce) h.highHoleCard = true;
        bool used = false;
        for (int k = 1; k <= h.eval.cards.anz && !used; ++k) used = h.eval.cards.entries[k].sameCard(hole);
        if (!used) continue;
        ++h.holeCardsUsed;
        const std::int32_t order = getCardOrder(hole.card());
        if (order == h.eval.mainValue || order == h.eval.secondValue) h.holeCardInGroup = true;
    }
    return h;
}

// 0 nothing, 1..4 applause by the human's gain; -1 the human held nothing, -2 a strong hand of
// the human lost, -3 strong hands met, -4 everybody played the board.
int humanWinLevel(int winners) {
    if (!gs.seats[1].gewinner || winners == 0) return 0;
    const std::int32_t g = gs.pot / winners - gs.seats[1].impot;
    const std::int32_t bb = gs.bigblind, capital = gs.startkapital;
    if (g >= capital && g >= 8 * bb) return 4;
    if (g >= capital / 4 && g >= 4 * bb) return 3;
    if (g >= capital / 8 && g >= 2 * bb) return 2;
    return g > 0 ? 1 : 0;
}

int strengthPoints(const TShownHand& h) {
    const int klasse = h.eval.klasse, u = h.holeCardsUsed;
    if (klasse >= hkFourOfAKind) return u == 2 ? 7 : u == 1 ? 4 : 0;
    if (klasse == hkFullHouse) return u == 2 ? 4 : u == 1 ? 1 : 0;
    if ((klasse == hkFlush || klasse == hkStraight) && u == 2) return 2;
    return 0;
}

int effectOf(int level, int strength, bool sharedBigPot) {
    switch (level) {
    case -4:
        return seLaugh1 + plat::random(4);
    case -3:
        return strength < 7 ? seMurmur0 + plat::random(3) : seMurmur3;
    case -1:
        return seLaugh1 + plat::random(2);
    case -2:
        return sePity;
    default:
        break;
    }
    if (sharedBigPot) return seMurmur0 + plat::random(3);
    switch (level) {
    case 1:
        return seApplause0;
    case 2:
        return seApplause1;
    case 3:
        return seApplause2;
    case 4:
        return seApplauseHigh1;
    default:
        return 0;
    }
}

} // namespace

void pk_showdown() {
    pk_markWinnersAll();
    int winners = 0;
    for (int p = 1; p <= seatCount; ++p)
        if (gs.seats[p].gewinner) ++winners;
    int level = humanWinLevel(winners);
    std::string text;
    pk_potText(text);

    const TPokerSeat& human = gs.seats[1];
    const bool humanWon = human.gewinner != 0;
    const bool humanInHand = human.status == ssPlaying;
    const TShownHand own = showHand(1);
    const bool holeCardCounted = own.eval.klasse >= hkThreeOfAKind && own.holeCardInGroup;
    const bool heldNothing = (own.eval.klasse == hkHighCard || own.holeCardsUsed == 0) && !own.highHoleCard;
    strongShowdown = holeCardCounted;
    bluffShowdown = heldNothing;
    const std::int32_t capital = gs.startkapital, bb = gs.bigblind;
    if (holeCardCounted && !humanWon && human.impot >= capital / 4 && human.impot >= 2 * bb && humanInHand) level = -2;
    if (heldNothing && !humanWon && human.impot >= capital / 3 && human.impot >= 4 * bb && humanInHand) level = -1;

    const int inHand = pk_countPlaying();
    int boardPlayers = inHand;
    int strength = 0;
    for (int p = 1; p <= seatCount; ++p) {
        if (!pk_isPlaying(p)) continue;
        const TShownHand h = showHand(p);
        if (h.eval.klasse > hkHighCard && h.holeCardsUsed > 0) boardPlayers = 0;
        strength += strengthPoints(h);
    }
    if (inHand <= 1) boardPlayers = inHand;
    if (boardPlayers > 2) level = -4;
    if (boardPlayers == 2 && plat::randomReal() < 0.5) level = -4;
    if (strength > 3 && inHand > 1) level = -3;
    if (gs.tutorial) level = 0;

    const bool sharedBigPot = winners > 1 && gs.pot >= capital / 3 && gs.pot >= 4 * bb && !gs.tutorial;
    const int effect = effectOf(level, strength, sharedBigPot);
    if (effect != 0) soundServices.playEffect(effect, 0, 0);
}
