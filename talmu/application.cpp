/*
 * Carries the program from construction to shut-down. The constructor sets defaults, builds the
 * framework dialogs and loads the options; Run then enters paintgoon, which may run the graphics
 * test, makes the window, calls the game's start-up hook and repeats Mainloop until `appstate` is
 * 3. The game is reached through one handler, called with hook codes. Destroy and the destructor
 * share one release, which `destroyed` keeps from running twice.
 */
#include "talmu/application.h"

#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/ticks.h"
#include "platform/window.h"

double viewaspect = 0;
std::int32_t viewangle = 47;
std::uint8_t noblend = 0;

char paramChar(int n) {
    const auto& args = plat::commandLine();
    if (n < 1 || n > static_cast<int>(args.size())) return 0;
    // The first character is skipped unchecked as the switch sign: "/2" gives '2', while a bare
    // "2" gives 0.
    const std::string& p = args[static_cast<std::size_t>(n - 1)];
    return p.size() >= 2 ? p[1] : 0;
}

std::string paramStr(int n) {
    const auto& args = plat::commandLine();
    if (n < 1 || n > static_cast<int>(args.size())) return {};
    return args[static_cast<std::size_t>(n - 1)];
}

static std::string executableFileName() {
    std::string path = plat::executablePath();
    std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

TTLMApplication::TTLMApplication() {
    workdir = plat::currentDirectory();
    appoptions.folder = workdir + "\\data\\talmu";
    exename = executableFileName();
    viewangle = 47;

    // "Border 1 (oben)" and "Border 2 (def)" as their colour texts decode; the font colours white.
    for (int c = 1; c <= 8; ++c) appoptions.colours[c] = {{1, 1, 1, 1}};
    appoptions.colours[4] = {{0, 35 / 99.f, 45 / 99.f, 70 / 99.f}};
    appoptions.colours[5] = {{0, 0, 33 / 99.f, 80 / 99.f}};

    fullscr = std::make_unique<tFullScreen>();
    fullscreen = false;

    const TDisplayMode sizes[13] = {{640, 480, 0},  {720, 540, 0},   {800, 600, 0}, {900, 675, 0},  {1024, 768, 0},
                                    {1200, 900, 0}, {1440, 1080, 0}, {960, 600, 0}, {1280, 800, 0}, {1440, 900, 0},
                                    {1024, 576, 0}, {1280, 720, 0},  {1366, 768, 0}};
    for (int i = 1; i <= 13; ++i) resolutions[i] = sizes[i - 1];

    // The dialogs must exist before the option files are loaded, because the options record is
    // then read from them.
    CreateFrameworkDialogs();
    loadcompletely();
    // The modes of this machine; lines restored from the option file are dropped.
    FillFullscreenList();
}

TTLMApplication::~TTLMApplication() {
    // The game's part of the object is gone by now, so the hook is not called from here.
    if (!destroyed) ReleaseFramework();
}

// The hook runs before the release, while the game can still use the window and the dialogs.
void TTLMApplication::Destroy() {
    if (destroyed) return;
    CallGameHook(hkShutdown, hkShutdown);
    ReleaseFramework();
}

void TTLMApplication::ReleaseFramework() {
    // Set before the steps below, so that a later Destroy or the destructor does not repeat them.
    // The options are saved first because the next step empties the dialogs they are kept in.
    destroyed = true;
    guarded([&] { SaveFrameworkOptions(); });
    diags = TTLMDialogList{};
    fullscr.reset(); // restores the desktop mode
    DoneOGL();
    plat::closeWindow();
}

void TTLMApplication::CallGameHook(int x, int y) {
    if (OnMouseWheelDown) OnMouseWheelDown(x, y);
}

// Asks `onCanClose`, which may refuse; without a callback the close goes ahead. closeit does not
// ask. Both just set the state, and the loop in paintgoon ends when it next tests it.
void TTLMApplication::closeme() {
    if (!onCanClose || onCanClose()) appstate = 3;
}

void TTLMApplication::closeit() { appstate = 3; }

void TTLMApplication::Run() {
    guarded([&] { paintgoon(); });
}

void TTLMApplication::paintgoon() {
    // A finished run leaves 3 here, so a further call returns at once.
    if (appstate != 0) return;
    dowait = false;
    appoptions.showfps = 0;
    for (auto& flag : appoptions.debugflags) flag = 0;

    benchrun = -1;
    folderfield = FolderFieldCaption();
    char first = paramChar(1);
    if (first == '1' || first == '9' || folderfield == "first") {
        RunFirstStartTest();
        benchrun = 1;
    }
    // A stop signal during start-up skips its remaining steps; the shut-down then writes only
    // what the steps done so far read.
    if (closing()) {
        appstate = 3;
        plat::hideWindow();
        return;
    }
    ApplyCommandLineDisplay();

    CallGameHook(hkPreWindow, hkPreWindow);
    starting = 1;
    // `glfailed` is tested on both sides of this call: a failure flagged earlier skips the window,
    // and either way the report below ends the run.
    if (!glfailed) InitWindow(640, 480);
    if (glfailed) {
        ReportColourDepthFailure();
        appstate = 3;
        plat::hideWindow();
        return;
    }
    starting = 0;
    // The guard hands an error in the game's start-up to pException, which may close the program;
    // the state is therefore chosen from closing() afterwards.
    if (!closing()) guarded([&] { CallGameHook(hkStartup, hkStartup); });
    // A close requested during start-up stands.
    appstate = closing() ? 3 : 2;
    if (appstate == 2) {
        stattick = histtick = plat::ticks();
        framecount = 20;
        CreateMessageBoxButtons();
        RelayoutForAspect(true);
        while (appstate != 3) Mainloop(0);
    }

    if (appoptions.wantfull) nofu();
    RestoreDepthAtExit();
    plat::hideWindow();
}

// After a changed colour depth the program starts itself again with the old depth as third
// parameter: without parameters and with an old depth of 8 that is "/0 /X /8", which
// RestoreDepthAtExit of the new run reads. Otherwise a box names the cause, chosen by whether the
// old depth is below 9.
void TTLMApplication::ReportColourDepthFailure() {
    if (depthchanged) {
        std::string first = paramStr(1).empty() ? "/0" : paramStr(1);
        plat::restartSelf({first, "/X", "/" + std::to_string(olddepth)});
    } else if (olddepth < 9) {
        plat::messageBox(plat::cp("Fehler: Bitte Desktop Farbtiefe auf mindestens 16 Bit einstellen."), exename);
    } else {
        plat::messageBox(plat::cp("Fehler: OpenGL konnte nicht gestartet werden."), exename);
    }
}

void TTLMApplication::ApplyCommandLineDisplay() {
    char first = paramChar(1);
    if (first != '2' && first != '3') return;
    SetGraphicsWindowed(plat::screenSize().x < 800 ? 1 : 3);
    if (first == '3') SetGraphicsDetail(false, 2, 3, 1);
    // The calls above changed just the graphics dialog; this copies its settings into the options
    // record.
    TLMOptionFromDialog(true);
}

// Acts when the second parameter is a switch 'X', as the restart passes it. A third parameter "/8"
// gives depth 8 and calls depthx(8); "/32", a missing number or one that std::stoi rejects changes
// no display mode, since 1, 2, 4 and 8 are the depths let through.
void TTLMApplication::RestoreDepthAtExit() {
    if (paramChar(2) != 'X') return;
    std::string third = paramStr(3);
    int depth = 0;
    try {
        depth = third.size() > 1 ? std::stoi(third.substr(1)) : 0;
    } catch (const std::exception&) {
        depth = 0;
    }
    olddepth = depth;
    depthchanged = (depth == 1 || depth == 2 || depth == 4 || depth == 8) ? depthx(depth) : 0;
}
