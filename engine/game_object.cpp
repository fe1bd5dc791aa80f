#include "engine/game_object.h"

#include <type_traits>

static_assert(std::is_trivially_copyable_v<TCG>, "TCG is copied and saved as raw memory");

namespace {
constexpr TCG freshGameObject() {
    TCG fresh{};
    fresh.spielart = kPokerKind;
    fresh.gs.spielartmenue = kPokerKind;
    return fresh;
}
constexpr TCG kFreshGameObject = freshGameObject();
} // namespace

// Zero-filled with the poker kind from the first moment, before any subsystem starts.
constinit TCG cg = kFreshGameObject;
TGameState& gs = cg.gs;
std::uint8_t spielstatus = 0;
plat::CArray<std::array<std::uint8_t, 4>, 1, 8> raiseMarks{};

void createGameObject() { cg = kFreshGameObject; }

void pileToImage(TPileImage& image, const TSpieler& pile) {
    for (int i = 1; i <= pile.anz; ++i) image.cards[i] = pile.slots[i].card;
    image.anz = pile.anz;
    image.nr = pile.nr;
}

void imageToPile(const TPileImage& image, TSpieler& pile) {
    for (int i = 1; i <= image.anz; ++i) pile.slots[i].card = image.cards[i];
    pile.anz = image.anz;
    pile.nr = image.nr;
}
