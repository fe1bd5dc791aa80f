#include "app/frame_step.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/ingame_panels.h"
#include "app/lobby_wiring.h"
#include "app/trace_panel.h"
#include "engine/cards/landed_cards.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/net_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/tournament/poker_counter.h"
#include "net/net_session.h"
#include "platform/display.h"
#include "platform/window.h"
#include "players/brain.h"
#include "scene/chip_world.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/menu_background.h"
#include "scene/picking.h"
#include "scene/table_animation.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kRoundsPerFrameInAutoplay = 100;

// Picking every n-th game frame by the frame rate.
int pickInterval(float fps) { return fps > 105 ? 4 : fps > 65 ? 3 : fps > 45 ? 2 : 1; }

constexpr int kFocusDeckDraw = 21;                         // the name plate that draws from the deck
constexpr int kFocusBoardFirst = 23, kFocusBoardLast = 26; // the plates that draw board cards 1..4
constexpr int kFocusHandLast = 20;                         // the plates 1..20 choose the hand's cards

// The keyboard focus on the seat panel chooses a card of the hand or a draw, as the mouse would.
void keyboardControl(Tglapp& form, int& card) {
    if (!form.kcon || form.kcDIndex != ipanel.dialog) return;
    const int e = form.kcEIndex;
    if (pickedTableSlot == 0 && e == i_ip_marker) pickedTableSlot = spi[spiTalon].anz;
    for (int i = 1; i <= kFocusHandLast; ++i)
        if (e == i_ip_seat[i]) card = i;
    if (e == i_ip_seat[kFocusDeckDraw] && spi[spiTalon].anz > 0) {
        pickedTablePile = spiTalon;
        pickedTableSlot = spi[spiTalon].anz;
        card = 0;
    }
    for (int i = kFocusBoardFirst; i <= kFocusBoardLast; ++i)
        if (e == i_ip_seat[i] && spi[spiTisch].anz > 0) {
            pickedTablePile = spiTisch;
            pickedTableSlot = i - (kFocusBoardFirst - 1);
            card = 0;
        }
}

// The card under the mouse or chosen by the keyboard, 0 none; also marks the chip stack under it.
int cardUnderMouse(Tglapp& form, plat::Point cursor) {
    if (spielstatus == 2 || form.appoptions.pickmode != 1) return 0;
    if (form.active == spielstanddi && form.DialogRecord(spielstanddi).visible) return 0;
    int card = pickCard(cursor.x - form.Left(), cursor.y - form.Top());
    if (!gs.entscheidungoffen) pickedTableSlot = 0;
    keyboardControl(form, card);
    if (card >= 1 && card <= spi[1].anz && !cardsClickable()) card = 0;
    return card;
}

void pickStep(Tglapp& form) {
    if (cg.framenr % pickInterval(form.info.fps) != 0) return;
    const plat::Point cursor = plat::globalMousePosition();
    cg.mauszelle = cursor.x / 2 + cursor.y / 2 * 64;
    if (form.info.fps < 40 && cg.mauszelle == cg.pickzelle) return;
    cg.pickzelle = cg.mauszelle;
    pickedCard = cardUnderMouse(form, cursor);
}

int renderMode(const TTLMOptions& o) {
    if (o.mirror && o.shadows) return rmReflectionShadows;
    if (o.mirror) return rmReflection;
    return o.shadows ? rmShadows : rmPlain;
}

// Restores innerloop however the step ends.
struct TInnerLoop {
    std::uint8_t saved;
    explicit TInnerLoop(bool nested) : saved(innerloop) { innerloop = nested ? 1 : 0; }
    ~TInnerLoop() { innerloop = saved; }
};

// Every 5th frame: the close button shown, the chat and seat-label buttons only during a
// network game, in the rows of the window or of the full screen; in a network autoplay the
// message dialog is answered.
void refreshFirstPanel(Tglapp& form) {
    if (form.info.frame % 5 != 0) return;
    form.SetVisible(firstpaneldi, 1, 1);
    const bool netButtons = pk_isNetworkGame() && spielstatus != 0;
    const int top = form.isWindow ? 105 : 37;
    for (const auto& [element, y] : {std::pair{i_fp_chat, top}, std::pair{i_fp_anzeige, top + 34}}) {
        form.SetVisible(firstpaneldi, element, netButtons ? 1 : 0);
        form.ElementRecord(firstpaneldi, element).y = static_cast<std::int16_t>(y);
    }
    if (pk_isNetworkGame() && form.appoptions.debug(dsAutoplay) && form.DialogRecord(meldungdi).visible)
        form.CreateClickEvent(meldungdi, kResultBoxButton);
}

void gameStepAndAnimation(Tglapp& form, bool nested) {
    const bool autoplay = form.appoptions.debug(dsFastMode) || form.appoptions.debug(dsAutoplay);
    const bool stepping = !nested && spielstatus != 0;
    for (int round = 0; round < (autoplay ? kRoundsPerFrameInAutoplay : 1); ++round) {
        if (stepping) cg.GameTick();
        if (autoplay) tableAnimationStep();
    }
    if (!form.info.freeze) tableAnimationStep();
    // Landed chips are put in order whether or not the table is drawn.
    compactChipStacks();
}

void networkTicks(Tglapp& form) {
    if (pk_isNetworkGame() && form.info.frame % 3 == 0) netTick();
    if (lobbyActive() && form.info.frame % 20 == 0) lobbyTick();
}

std::string learningText() {
    if (!clusterer) return "";
    constexpr std::array<const char*, 5> modes = {"learn", "learn.comp.win", "learn.mensch.all", "learn.mensch.win",
                                                  "del.comp.loose"};
    std::string text;
    if (clusterer->learning && clusterer->mode >= 0 && clusterer->mode < 5) text = modes[clusterer->mode];
    if (clusterer->prune) text += text.empty() ? "playing" : ", playing";
    return text;
}

// The developer panels' texts, written only while they are shown.
void developerTexts(Tglapp& form) {
    if (!form.appoptions.debug(dsDevPanels)) return;
    infoText = "AGGRESSION: " + std::to_string(gs.aggression);
    if (form.appoptions.debug(dsFastMode))
        infoText = std::to_string(pokc.matches) + " - " + std::to_string(gs.spielnr) +
                   " - live: " + std::to_string(pk_countSeated(false));
    form.SetCaption(clusterpaneldi, 1, learningText());
    form.SetCaption(clusterpaneldi, 2, ".in:" + std::to_string(clusterer ? clusterer->pendingCount() : 0));
    form.SetCaption(clusterpaneldi, 3, ".brain:" + std::to_string(clusterer ? clusterer->count() : 0));
    const std::string fps = "FPS: " + std::to_string(static_cast<int>(form.info.fps)) + "\n\rWIN1: 0";
    form.SetCaption(infopaneldi, 1, fps);
    form.SetCaption(fpspaneldi, 1, fps);
    form.SetCaption(infopaneldi, 2, "Selcard:  " + std::to_string(pickedCard));
    form.SetCaption(infopaneldi, 3,
                    "Ziehcard: " + std::to_string(pickedTablePile) + "." + std::to_string(pickedTableSlot));
    const char* status = aStatus == 2   ? "aStatus: asAnimation"
                         : aStatus == 0 ? "aStatus: asNone"
                                        : "aStatus: asEingabe";
    form.SetCaption(infopaneldi, 4, status);
    form.SetCaption(infopaneldi, 5, "Info: " + infoText);
}

} // namespace

void gameFrameStep(Tglapp& form, bool nested) {
    const TInnerLoop loop(nested);
    form.timestart0(5);
    form.VsbDialog(infopaneldi, form.appoptions.debug(dsDevPanels) ? 1 : 0);
    refreshFirstPanel(form);
    refreshTracePanel(form);
    form.SetVisible(firstpaneldi, i_fp_hilfe, 0);
    form.full = pk_isNetworkGame() && (gs.internetspiel == 0 || (relayMode() && sessionPhase() >= kSessionSetUp));
    form.InvsbDialog(pokerpaneldi);
    handBackLandedCards();
    form.timestart0(1);
    const std::uint64_t passesBefore = form.mainLoopPasses;
    gameStepAndAnimation(form, nested);
    networkTicks(form);
    form.timestop(1);
    const bool drawing = plat::glContextReady();
    // Nested frames of the step (a long estimate, a wait for the network) drew into the buffers
    // and showed themselves: this frame starts again from cleared ones, as every frame does.
    if (drawing && form.mainLoopPasses != passesBefore) form.ClearFrameBuffers();
    // Without a game the menu background is all the frame shows.
    if (spielstatus == 0) {
        if (drawing) drawMenuBackground();
        form.timestop(5);
        return;
    }
    // In autoplay a computer player plays the local seat.
    cg.spibild[1].computer = form.appoptions.debug(dsAutoplay) ? scComputer : scLocalHuman;
    if (drawing) pickStep(form);
    developerTexts(form);
    ++cg.framenr;
    if (drawing) {
        const auto draw = [&form] {
            if (form.appoptions.debug(dsFastMode))
                drawChips(6);
            else
                renderFrame(renderMode(form.appoptions), false);
        };
        if (tablePixels)
            draw();
        else
            drawWithoutPixels(draw);
    }
    form.timestop(5);
}
