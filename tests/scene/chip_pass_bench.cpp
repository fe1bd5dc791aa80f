// The chip pass on the real OpenGL context (the software renderer in headless runs) at 800 x 600:
// eight seats holding a start capital of 500 as the bank pays it out and the bank's rest (about
// 550 chips on the table), and up to 130 chips in the air. range(0): the render mode (0 plain: the normal layer; 4: the
// mirror, the normal layer and the shadow volumes twice); range(1): the 3D detail; range(2): 0
// draws no chips (the frame's own cost). Built, not run as a test.
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/services/null_services.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"
#include "talmu/application.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>

namespace {

void setUpTable() {
    installNullServices();
    createGameObject();
    spielstatus = 1;
    seatCount = 8;
    cg.spieleranz = 8;
    for (int p = 1; p <= kPileCount; ++p) spi[p].nr = p;
    initTableLayout(true);
    envparam.reflection = 60;
    envparam.ref_weg = 60;
    envparam.gray = 40;
    for (int place = 1; place <= kChipPlaceCount; ++place) initPlaceChips(place, true, kChipTypeMarker);
    constexpr int startCapital[5] = {20, 16, 15, 10, 0}; // 500 as the bank pays it out
    for (int seat = 1; seat <= 8; ++seat)
        for (int type = 0; type <= 4; ++type) addChips(seat, type, startCapital[type], -1);
    const std::array<int, 5> bank = bankAssortment(500, 8);
    for (int type = 0; type <= 4; ++type)
        addChips(kChipPlaceBank, type, bank[static_cast<std::size_t>(type)] - 8 * startCapital[type], -1);
    animhandler.Reset();
    for (int i = 0; i < kFlightCapacity; ++i)
        animhandler.QueueTransfer(1 + i % 8, kChipPlacePot, chipValue(i % 4), 1, 4, 1);
    for (int i = 0; i < 8 && animhandler.flightCount < kFlightCapacity; ++i) animhandler.Process();
    for (int i = 0; i < animhandler.flightCount; ++i) animhandler.flights[i].progress = (i % 10) / 10.0f;
}

void ChipPass(benchmark::State& state) {
    TTLMApplication form;
    form.InitWindow(800, 600);
    setSceneForm(&form);
    setUpTable();
    form.appoptions.detail3d = static_cast<int>(state.range(1));
    const bool mirrorAndShadows = state.range(0) == 4, chips = state.range(2) != 0;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(35.25, 4.0 / 3.0, 1, 50);
        glMatrixMode(GL_MODELVIEW);
        if (chips) {
            if (mirrorAndShadows) drawChips(3);
            drawChips(0);
            if (mirrorAndShadows) {
                shadowSide = 1;
                drawChips(2);
                shadowSide = 0;
                drawChips(2);
            }
        }
        glFinish();
    }
    state.counters["flights"] = animhandler.flightCount;
    setSceneForm(nullptr);
    form.Destroy();
}
BENCHMARK(ChipPass)->Args({0, 3, 0})->Args({0, 3, 1})->Args({0, 5, 1})->Args({4, 3, 1})->Args({4, 5, 1})->Unit(
    benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
