// Cost of a frame of the full table at 800 x 600: eight seats with their cards and chips, the
// board and the deck, the mirror and the shadows on, the default 3D detail, with the table set
// and the card pictures the build made (run from the game folder), on the real OpenGL context
// (the software renderer in headless runs). The same frame without its cards gives the cards'
// share; the card passes alone are timed as well.
#include "app/glapp.h"
#include "engine/cards/card_list.h"
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/services/null_services.h"
#include "scene/chip_world.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Eight seats with two cards and three stacks of chips each, a pot, five board cards.
void fullTable() {
    spielstatus = 1;
    gs.kartenmass = 0.96f;
    gs.startkapital = 500;
    cg.spieleranz = seatCount = 8;
    for (int p = 1; p <= kPileCount; ++p) {
        spi[p] = TSpieler{};
        spi[p].nr = p;
    }
    for (int s = 1; s <= 8; ++s) gs.seats[s].status = ssPlaying;
    initTableLayout(true);
    TCardList deck{};
    buildFullDeck(deck);
    int next = 1;
    for (int seat = 1; seat <= 8; ++seat) {
        for (int k = 0; k < 2; ++k) spi[seat].slots[++spi[seat].anz].card = deck.entries[next++];
        layoutHand(spi[seat], 2);
    }
    for (int k = 0; k < 5; ++k) spi[spiTisch].slots[++spi[spiTisch].anz].card = deck.entries[next++];
    while (next <= deck.anz) spi[spiTalon].slots[++spi[spiTalon].anz].card = deck.entries[next++];
    for (int place = 1; place <= kChipPlaceCount; ++place) initPlaceChips(place, false, 4);
    for (int seat = 1; seat <= 8; ++seat) {
        addChips(seat, 0, 12, -1);
        addChips(seat, 1, 9, -1);
        addChips(seat, 2, 6, -1);
    }
    addChips(10, 1, 10, -1);
    addChips(10, 2, 4, -1);
}

struct TTableForm {
    std::unique_ptr<Tglapp> form;
    TTableForm() {
        std::filesystem::current_path(KESTROVA_GAME_DIR);
        resetEngineGlobals();
        installNullServices();
        form = std::make_unique<Tglapp>();
        glapp = form.get();
        form->InitWindow(800, 600);
        form->StartupWork();
        setSceneForm(form.get());
        for (int d = 1; d <= form->diags.count; ++d) form->DialogRecord(d).visible = 0;
        form->appoptions.detail3d = 3;
        fullTable();
    }
    ~TTableForm() {
        setSceneForm(nullptr);
        form->Destroy();
        glapp = nullptr;
    }
};

TTableForm& table() {
    static TTableForm t;
    return t;
}

void clearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); }

} // namespace

// range(0): 1 draws the cards, 0 hides them (the frame of the table and the chips alone).
static void FullTableFrame(benchmark::State& state) {
    TTableForm& t = table();
    t.form->appoptions.debugflags[dsNoCards] = state.range(0) ? 0 : 1;
    for (auto _ : state) {
        clearFrame();
        renderFrame(rmReflectionShadows, false);
        glFinish();
    }
    t.form->appoptions.debugflags[dsNoCards] = 0;
}
BENCHMARK(FullTableFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The card passes of such a frame alone: range(0) the pass kind (0 normal, 3 reflection,
// 2 shadow volumes).
static void CardPass(benchmark::State& state) {
    table();
    const auto pass = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        clearFrame();
        setTableCamera();
        renderPassKind = pass;
        reducedCardMesh = pass == 0 ? 0 : table().form->appoptions.reducedEffects();
        drawPiles(0);
        glFinish();
    }
    renderPassKind = 0;
}
BENCHMARK(CardPass)->Arg(0)->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
