// Makes the shipped framework option files tlmopt.dco and tlmgraph.dco: the settings and graphics
// dialogs as the framework builds them, with "first" in the folder field, so that a fresh
// install runs the first-start graphics test. Usage: framework_options <output folder>
#include "talmu/application.h"
#include "tools/headless_tool.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    return runHeadlessTool(argc, argv, "kestrova-options", [](const fs::path& out, const fs::path&) {
        int status = 0;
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
        return status;
    });
}
