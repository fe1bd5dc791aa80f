// Makes the tutorial's shipped snapshots: the real game runs headless on a manual clock in a
// scratch copy of the data folder, starts lesson I from the lesson menu and clicks "Weiter"
// whenever the tutorial panel offers it, until lesson IV's first step is reached. The
// snapshots of the text and message steps before it (all that "Zurück" after a jump into
// lesson III or IV reaches) are then copied into data\help; older ones are removed.
//
//   tutorial_snapshots <data folder>
#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/tutorial.h"
#include "engine/game_object.h"
#include "engine/services/null_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "platform/ticks.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLessonFour = 162; // the first step the snapshots serve
constexpr std::uint32_t kFrameMs = 1000;
constexpr int kFrameLimit = 3000;  // the lessons take some 450
constexpr int kSmallestWindow = 1; // 640 x 480 in the window sizes
constexpr int kLowest = 1;         // the first entry of each detail list
const char* const kSnapshotExtensions[] = {".pok", "._pok", ".scc"};

// The data folder linked into the scratch folder, except what the game writes: the settings
// are copied, the help folder's texts are linked one by one and its snapshots left out.
void linkData(const fs::path& data, const fs::path& scratch) {
    fs::create_directories(scratch / "data" / "help");
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name == "help") continue;
        if (name == "settings" || name == "talmu")
            fs::copy(entry.path(), scratch / "data" / name, fs::copy_options::recursive);
        else
            fs::create_symlink(entry.path(), scratch / "data" / name);
    }
    for (const auto& entry : fs::directory_iterator(data / "help"))
        if (entry.path().filename().string().rfind("tut", 0) != 0 || entry.path().extension() == ".txt")
            fs::create_symlink(entry.path(), scratch / "data" / "help" / entry.path().filename());
}

bool isSnapshotFile(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.rfind("tut", 0) != 0 || name.size() < 4 || name[3] < '0' || name[3] > '9') return false;
    const std::string ext = file.extension().string();
    return ext == ".pok" || ext == "._pok" || ext == ".scc";
}

bool panelOffersWeiter(Tglapp& form) {
    return form.DialogRecord(tutorialpaneldi).visible && form.ElementRecord(tutorialpaneldi, i_tu_weiter).visible;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tutorial_snapshots <data folder>\n");
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    plat::setCommandLine(1, argv);
    plat::setHeadless(true);
    const fs::path home = fs::current_path();
    std::string scratch = (fs::temp_directory_path() / "kestrova-tutorial-XXXXXX").string();
    if (!mkdtemp(scratch.data())) return 1;
    linkData(data, scratch);
    fs::current_path(scratch);

    installNullServices();
    plat::useManualClock(1000);
    Tglapp form;
    glapp = &form;
    form.boxanswer = [](int, int, const std::string&, const std::string&) { return 1; };
    int frames = 0;
    bool started = false;
    const auto game = form.OnMouseWheelDown;
    form.OnMouseWheelDown = [&](int x, int y) {
        // The snapshots hold the game, not the picture: the software renderer draws each frame
        // into the smallest window with the lowest detail and no effects.
        if (x == hkPreWindow) {
            form.SetGraphicsWindowed(kSmallestWindow);
            form.SetGraphicsDetail(false, kLowest, kLowest, kLowest);
        }
        game(x, y);
        if (x != hkFrame || y == 0) return;
        plat::advanceManualClock(kFrameMs);
        if (!started) {
            started = true;
            form.CreateClickEvent(tutorialdi, i_tm_lektion1);
        } else if (tutCurrent >= kLessonFour || spielstatus == 0 || ++frames >= kFrameLimit) {
            form.closeme();
        } else if (panelOffersWeiter(form)) {
            form.CreateClickEvent(tutorialpaneldi, i_tu_weiter);
        }
    };
    form.Run();
    form.Destroy();
    glapp = nullptr;
    plat::useRealClock();

    int status = 0;
    if (tutCurrent < kLessonFour) {
        std::fprintf(stderr, "the tutorial did not reach step %d: it stopped at step %d\n", kLessonFour, tutCurrent);
        status = 1;
    }
    if (const auto errors = plat::readFile("errors.txt")) {
        std::fprintf(stderr, "the game logged:%s\n", errors->c_str());
        if (errors->find("utorial") != std::string::npos || errors->find("tut") != std::string::npos) status = 1;
    }
    std::vector<std::string> kept;
    for (int n = 0; status == 0 && n < kLessonFour && n < tutCount(); ++n) {
        const int kind = tutsteps[static_cast<std::size_t>(n)].kind;
        if (kind != 2 && kind != 4) continue;
        for (const char* ext : kSnapshotExtensions) kept.push_back("tut" + std::to_string(n) + ext);
    }
    for (const std::string& file : kept)
        if (!fs::exists(fs::path("data") / "help" / file)) {
            std::fprintf(stderr, "the tutorial wrote no %s\n", file.c_str());
            status = 1;
        }
    if (status == 0) {
        for (const auto& entry : fs::directory_iterator(data / "help"))
            if (isSnapshotFile(entry.path())) fs::remove(entry.path());
        for (const std::string& file : kept) {
            const fs::path target = data / "help" / file, part = data / "help" / (file + ".part");
            fs::copy_file(fs::path("data") / "help" / file, part, fs::copy_options::overwrite_existing);
            fs::rename(part, target);
        }
    }
    fs::current_path(home);
    fs::remove_all(scratch);
    return status;
}
