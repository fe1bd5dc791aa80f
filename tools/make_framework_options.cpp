// Makes the shipped framework option files tlmopt.dco and tlmgraph.dco: the settings and graphics
// dialogs as the framework builds them, with "first" in the folder field, so that a fresh
// install runs the first-start graphics test. Usage: framework_options <output folder>
#include "platform/headless.h"
#include "platform/process.h"
#include "talmu/application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    plat::setCommandLine(1, argv);
    plat::setHeadless(true);

    // The framework reads and writes option files in its working folder: it starts in an empty one.
    const fs::path home = fs::current_path();
    std::string scratch = (fs::temp_directory_path() / "kestrova-options-XXXXXX").string();
    if (!mkdtemp(scratch.data())) return 1;
    fs::current_path(scratch);
    int status = 0;
    {
        TTLMApplication app;
        app.SetFolderFieldCaption("first");
        // The display modes of this machine are no part of the shipped file: each start lists its own.
        app.DelStrings(app.appoptions.di_tlmgrafik, app.appoptions.i_g_lbfull, 0);
        app.SetCaption(app.appoptions.di_tlmgrafik, app.appoptions.i_g_lbfull, "");
        try {
            app.SaveToFile(app.appoptions.di_tlmopt, (out / "tlmopt.dco").string());
            app.SaveToFile(app.appoptions.di_tlmgrafik, (out / "tlmgraph.dco").string());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            status = 1;
        }
    }
    fs::current_path(home);
    fs::remove_all(scratch);
    return status;
}
