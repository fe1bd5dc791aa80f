// Cost of frames of the full table on the real OpenGL context (the software renderer in headless
// runs), with the table set and the card pictures the build made (run from the game folder).
// Every case reports wall time ("Time") and the CPU of the whole process ("CPU"): the software
// renderer draws on threads of its own (LP_NUM_THREADS), which the main thread's clock misses.
//
// TableFrame is the frame the player sees during a hand: the framework's whole frame (clear,
// the game's frame step with its pick and the table with mirror and shadows, every in-game panel,
// the swap), with cards dealt, every seat's start capital in chips as the game deals it, a pot, a
// card and chips in the air. The animations are held still, so every frame draws the same
// picture. Two more cases draw the first seconds of a game, the bank's whole supply still
// standing (its shadows cost most). GameHand plays a real single game.
//
// Runs that switch off parts of the software renderer (LP_PERF=no_tex and the like) need
// MESA_SHADER_CACHE_DISABLE=true: Mesa's shader cache does not tell their shaders apart, and
// later runs of any program would draw with them (the chips and cards without their pictures).
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "engine/cards/card_list.h"
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "scene/chip_animator.h"
#include "scene/chip_world.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/scene_form.h"
#include "scene/scene_random.h"
#include "talmu/options.h"
#include "talmu/viewport_picture.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace {

enum TEffects { fxLow, fxMedium, fxHigh };

// The fixture's chips move on a clock of its own, so that every run lays the same stacks.
struct TFixtureClock {
    const bool manual = plat::manualClockActive();
    TFixtureClock() {
        if (!manual) plat::useManualClock(0);
        plat::setManualClockStep(10);
    }
    ~TFixtureClock() {
        plat::setManualClockStep(0);
        if (!manual) plat::useRealClock();
    }
};

// The game's deal of the start capital from the bank to every seat, its chips landed at once:
// the bank keeps what is left of its supply, as through the rest of the game.
void dealStartCapital(int seats) {
    const auto debugFlag = uiServices.debugFlag;
    uiServices.debugFlag = [](int flag) { return flag == dsFastMode; };
    for (int seat = 1; seat <= seats; ++seat) animhandler.QueueTransfer(kChipPlaceBank, seat, gs.startkapital, 0, 0, 1);
    for (int i = 0; i < 10000 && !animhandler.Process(); ++i) {
        animhandler.Tick();
        compactChipStacks(); // as every frame's chip pass does
    }
    uiServices.debugFlag = debugFlag;
}

// How the bank stands: after the deal (every frame of a hand) or before it, its whole supply
// in columns up to the window's top (the first seconds of a game).
enum TBank { bankAfterDeal, bankWholeSupply };

// `seats` seats with two cards and their start capital in chips, a pot, five board cards, the
// rest of the deck; a card flies from the deck to seat 1 and chips fly from seat 2 to the pot.
void fullTable(int seats, TBank bank) {
    // The same stacks, the same board and the same rocking every time, so that pictures of two
    // builds can be compared.
    seedSceneRandom(1);
    plat::randomize(1);
    gs.tischwinkel = 0;
    spielstatus = 1;
    gs.kartenmass = 0.96f;
    gs.startkapital = 500;
    cg.spieleranz = seatCount = seats;
    for (int p = 1; p <= kPileCount; ++p) {
        spi[p] = TSpieler{};
        spi[p].nr = p;
    }
    for (int s = 1; s <= 8; ++s) gs.seats[s].status = s <= seats ? ssPlaying : ssEmpty;
    initTableLayout(true);
    TCardList deck{};
    buildFullDeck(deck);
    int next = 1;
    for (int seat = 1; seat <= seats; ++seat) {
        for (int k = 0; k < 2; ++k) spi[seat].slots[++spi[seat].anz].card = deck.entries[next++];
        layoutHand(spi[seat], 2);
    }
    for (int k = 0; k < 5; ++k) spi[spiTisch].slots[++spi[spiTisch].anz].card = deck.entries[next++];
    while (next <= deck.anz) spi[spiTalon].slots[++spi[spiTalon].anz].card = deck.entries[next++];
    TCardFlight& card = spi[spiTalon].slots[spi[spiTalon].anz].flight;
    card.flying = 1;
    card.mode = 2;
    card.state = 2;
    card.progress = 0.5f;
    card.fromPile = spiTalon;
    card.fromSlot = spi[spiTalon].anz;
    card.toPile = 1;
    card.toSlot = 3;

    const TFixtureClock clock;
    animhandler.Reset();
    for (int place = 1; place <= kChipPlaceCount; ++place) {
        chipPlaces[place] = tChipPlace{}; // nothing of the last case's chips stays
        initPlaceChips(place, false, 4);
    }
    if (bank == bankAfterDeal)
        dealStartCapital(seats);
    else
        for (int seat = 1; seat <= seats; ++seat) {
            addChips(seat, 0, 12, -1);
            addChips(seat, 1, 9, -1);
            addChips(seat, 2, 6, -1);
        }
    addChips(kChipPlacePot, 1, 10, -1);
    addChips(kChipPlacePot, 2, 4, -1);
    animhandler.QueueTransfer(2, kChipPlacePot, 25, 0, 1, 1);
    for (int i = 0; i < 3 && animhandler.flightCount == 0; ++i) animhandler.Process();
    for (int i = 0; i < animhandler.flightCount; ++i) animhandler.flights[i].progress = 0.2f + 0.15f * i;
}

void setEffects(TTLMOptions& o, int effects) {
    o.lowfx = effects == fxLow ? 1 : 0;
    o.nohighfx = effects == fxHigh ? 0 : 1;
    o.shadows = 1;
    o.mirror = 1;
}

// The full table at a 3D detail and effects detail, set before the chips are laid: they lie as
// the effects detail lays them.
void fullTableAt(TTLMOptions& o, int seats, int detail, TEffects effects, TBank bank = bankAfterDeal) {
    o.detail3d = detail;
    setEffects(o, effects);
    fullTable(seats, bank);
}

// The game's form, at the window size of the run (one form per process: the game's dialog ids
// belong to the first form).
struct TTableForm {
    std::unique_ptr<Tglapp> form;
    int width;
    int drawnWidth = 0, drawnHeight = 0; // the viewport the form set up
    explicit TTableForm(int width) : width(width) {
        std::filesystem::current_path(KESTROVA_GAME_DIR);
        resetEngineGlobals();
        installNullServices();
        form = std::make_unique<Tglapp>();
        glapp = form.get();
        const int height = width * 3 / 4;
        form->InitWindow(width, height);
        form->StartupWork();
        // The framework starts in the window size of its settings: the run's size is set after.
        form->SetSize(width, height);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        drawnWidth = viewport[2], drawnHeight = viewport[3];
        setSceneForm(form.get());
        hideDialogs();
    }
    ~TTableForm() {
        setSceneForm(nullptr);
        form->Destroy();
        glapp = nullptr;
    }
    void hideDialogs() {
        for (int d = 1; d <= form->diags.count; ++d) form->DialogRecord(d).visible = 0;
    }
    // The panels a hand shows: the seat labels' panel, the betting and button panels, the
    // texts, the chat, the top panels and the frame rate.
    void showPanels() {
        hideDialogs();
        for (int d : {ipanel.dialog, ingamedi, textpaneldi, buttonpaneldi, pokerpanel2di, chatpaneldi, toppaneldi,
                      toppanel2di, fpspaneldi, firstpaneldi})
            if (d > 0) form->ShowDialog(d);
        form->appoptions.showfps = 1;
    }
};

std::unique_ptr<TTableForm> openForm;

int windowWidth = 800;

TTableForm& table() {
    if (!openForm) openForm = std::make_unique<TTableForm>(windowWidth);
    return *openForm;
}

// False (and the case skipped) when the screen is too small for the window: the framework cuts
// the viewport to the screen's height (the headless video driver's screen is 1024 x 768).
bool drawsAtWindowSize(benchmark::State& state) {
    const TTableForm& t = table();
    if (t.drawnWidth == t.width && t.drawnHeight == t.width * 3 / 4) return true;
    state.SkipWithError(("drawn at " + std::to_string(t.drawnWidth) + " x " + std::to_string(t.drawnHeight) +
                         ": the screen is smaller than the window (run under xvfb-run with a larger screen)")
                            .c_str());
    return false;
}

// With KESTROVA_FRAMES naming a folder, the last frame of a case is written there as a picture
// named after the case (its ranges), so that the pictures of two builds can be compared.
void keepFrame(const std::string& name, GLenum buffer) {
    const char* folder = std::getenv("KESTROVA_FRAMES");
    if (!folder) return;
    plat::writeFileSafely(std::string(folder) + "/" + name + ".bmp", plat::encodeBmp(readViewportPicture(buffer)));
}

std::string caseName(std::string name, const benchmark::State& state, int ranges) {
    for (int i = 0; i < ranges; ++i) name += "-" + std::to_string(state.range(i));
    return name;
}

// The main thread's CPU time: OpenGL's own work (vertices, clipping, binning for the renderer's
// threads), which the renderer's threads wait for, as opposed to their rasterising.
double mainThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Reports the main thread's CPU time per frame of a case as "main_ms".
struct TMainThreadClock {
    benchmark::State& state;
    double start = mainThreadMs();
    explicit TMainThreadClock(benchmark::State& state) : state(state) {}
    ~TMainThreadClock() {
        const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["main_ms"] = (mainThreadMs() - start) / frames;
    }
};

// Frames on the fixture's clock that outlast a dialog's fade.
constexpr int kPanelFadeFrames = 40;

void clearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); }

} // namespace

// range: seats, 3D detail, effect detail (0 low, 1 medium, 2 high), window width, the bank
// (TBank).
static void TableFrame(benchmark::State& state) {
    TTableForm& t = table();
    if (!drawsAtWindowSize(state)) return;
    Tglapp& form = *t.form;
    fullTableAt(form.appoptions, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<TEffects>(state.range(2)), static_cast<TBank>(state.range(4)));
    t.showPanels();
    form.appstate = 2;
    form.beta = true; // the window's focus never changes the pause
    form.info.freeze = 1;
    {
        // The panels fade in over their first frames after the last case hid them; the fade
        // runs on the fixture's clock, so that every case's frames show them whole.
        const TFixtureClock clock;
        for (int i = 0; i < kPanelFadeFrames; ++i) form.Mainloop(1);
    }
    {
        TMainThreadClock clock(state);
        for (auto _ : state) form.Mainloop(1); // a nested frame: the game does not advance
    }
    keepFrame(caseName("frame", state, 5), GL_FRONT); // the swap showed it
    form.info.freeze = 0;
    t.hideDialogs();
}
// The table alone (renderFrame with mirror and shadows) at 800 x 600, eight seats, 3D detail 3,
// medium effects; range(0): 1 draws the cards, 0 hides them (the cards' share).
static void FullTableFrame(benchmark::State& state) {
    TTableForm& t = table();
    if (!drawsAtWindowSize(state)) return;
    fullTableAt(t.form->appoptions, 8, 3, fxMedium);
    t.form->appoptions.debugflags[dsNoCards] = state.range(0) ? 0 : 1;
    for (auto _ : state) {
        clearFrame();
        renderFrame(rmReflectionShadows, false);
        glFinish();
    }
    t.form->appoptions.debugflags[dsNoCards] = 0;
}
BENCHMARK(FullTableFrame)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The table alone at 800 x 600, eight seats, 3D detail 5, high effects, by the render mode
// (range(0): 0 plain, 2 shadows, 3 mirror, 4 both): what each effect costs.
static void TableMode(benchmark::State& state) {
    TTableForm& t = table();
    if (!drawsAtWindowSize(state)) return;
    fullTableAt(t.form->appoptions, 8, 5, fxHigh);
    const int mode = static_cast<int>(state.range(0));
    {
        TMainThreadClock clock(state);
        for (auto _ : state) {
            clearFrame();
            renderFrame(mode, false);
            glFinish();
        }
    }
    keepFrame(caseName("mode", state, 1), GL_BACK);
}
BENCHMARK(TableMode)
    ->Arg(rmPlain)
    ->Arg(rmShadows)
    ->Arg(rmReflection)
    ->Arg(rmReflectionShadows)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The card passes of such a frame alone: range(0) the pass kind (0 normal, 3 reflection,
// 2 shadow volumes).
static void CardPass(benchmark::State& state) {
    TTableForm& t = table();
    if (!drawsAtWindowSize(state)) return;
    fullTableAt(t.form->appoptions, 8, 3, fxMedium);
    const auto pass = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        clearFrame();
        setTableCamera();
        renderPassKind = pass;
        reducedCardMesh = pass == 0 ? 0 : t.form->appoptions.reducedEffects();
        drawPiles(0);
        glFinish();
    }
    renderPassKind = 0;
}
BENCHMARK(CardPass)->Arg(0)->Arg(3)->Arg(2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// A real single game at 800 x 600 with eight seats, 3D detail 5 and high effects: the frames
// of its first hand as they come (the deal, the computers' turns, the wait for the player),
// the game running on the real clock. Reports the frames a second it kept.
static void GameHand(benchmark::State& state) {
    TTableForm& t = table();
    if (!drawsAtWindowSize(state)) return;
    Tglapp& form = *t.form;
    form.appoptions.detail3d = 5;
    setEffects(form.appoptions, fxHigh);
    form.info.freeze = 0;
    form.beta = true;
    form.appstate = 2;
    form.InvsbDialog(startmenuedi);
    form.SetTopIndex(rulesDialog.dialog, rulesDialog.players, 7); // eight seats
    spielstatus = 1;
    cg.NewGame(kPokerKind, 0);
    std::int64_t frames = 0;
    for (auto _ : state) {
        form.Mainloop(0);
        ++frames;
    }
    keepFrame("game", GL_FRONT);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    spielstatus = 0;
}

// --window=1280 draws every case at 1280 x 960 instead of 800 x 600 (a 4:3 window, which the
// form keeps as it is: it turns a 1280 x 1024 one into 1323 x 992). That needs a screen at least
// 960 high: SDL_VIDEODRIVER=x11 under `xvfb-run -a -s "-screen 0 1600x1200x24"`.
int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--window=1280")
            windowWidth = 1280;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::RegisterBenchmark("TableFrame", TableFrame)
        ->ArgNames({"seats", "detail", "fx", "width", "bank"})
        ->ArgsProduct({{2, 4, 8}, {1, 3, 5}, {fxLow, fxMedium, fxHigh}, {windowWidth}, {bankAfterDeal}})
        ->Args({8, 5, fxMedium, windowWidth, bankWholeSupply})
        ->Args({8, 5, fxHigh, windowWidth, bankWholeSupply})
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    // Last: the real game leaves its own table behind.
    benchmark::RegisterBenchmark("GameHand", GameHand)
        ->MinTime(10)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    openForm.reset(); // before the program's statics go
    return 0;
}
