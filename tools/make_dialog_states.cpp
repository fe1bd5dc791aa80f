// Makes the shipped states of the game dialogs with chosen defaults: the game's own dialog
// builder run headless, the defaults set, and each dialog's state written as di_<id>.dco into
// the output folder. A state that is already there is the game's own and is kept (only its time
// is renewed, so the build counts it as made). Usage: dialog_states <output folder>
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/shipped_states.h"
#include "engine/services/null_services.h"
#include "tools/headless_tool.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    return runHeadlessTool(argc, argv, "kestrova-states", [](const fs::path& out, const fs::path& scratch) {
        fs::create_directories(scratch / "data" / "settings");
        int status = 0;
        installNullServices();
        Tglapp form;
        createGameDialogs(form);
        chooseShippedStates(form);
        for (const int d : shippedStateDialogs()) {
            const fs::path file = out / ("di_" + std::to_string(d) + ".dco");
            try {
                if (fs::exists(file))
                    fs::last_write_time(file, fs::file_time_type::clock::now());
                else
                    form.SaveToFile(d, file.string());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                status = 1;
            }
        }
        return status;
    });
}
