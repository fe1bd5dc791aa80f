// libFuzzer target of the two readers that take dialogs from files: the .dco dialog-state reader
// and the raw dialog record of a saved game. The first byte chooses the reader, the dialog and
// the page; every input starts from the dialogs as the framework and a game dialog built them.
#include "platform/checked_array.h"
#include "platform/headless.h"
#include "talmu/application.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Built {
    Built() {
        plat::setHeadless(true);
        app = std::make_unique<TTLMApplication>();
        errorLog = app->workdir + "/errors.txt";
        // A game dialog with one element of every kind, long texts and list lines.
        game = app->CreateCapDialog(1, "Spiel");
        for (std::uint8_t kind = 0; kind <= ekPages; ++kind) {
            std::string caption = kind % 2 ? std::string(300, 'c') : "highlight";
            int e = app->CreateCustomObject(kind, 10 * kind, 20, caption, -1, -1, 3.0f, 1.0f);
            if (kind >= ekListBox && kind <= ekHorList)
                for (int n = 0; n < 5; ++n) app->AddString(e, "Zeile|" + std::to_string(n), 0);
            app->SetHint(app->createin, e, std::string(40, 'h'));
        }
        dialogs = app->diags;
        strings = app->scon;
    }
    std::unique_ptr<TTLMApplication> app;
    std::string errorLog; // a damaged file adds a line; each input starts without one
    int game = 0;
    TTLMDialogList dialogs;
    TTLMStringContainer strings;
};

// Everything that reads a dialog's records after a load, and a save and reload of its state.
void useDialog(TTLMApplication& app, int d) {
    const int count = app.DialogRecord(d).count;
    for (int e = 1; e <= count; ++e) {
        app.GetCaption(d, e, 1);
        app.GetHint(d, e);
        app.GetHighlight(d, e);
        app.GetText(d, e);
        app.isVisible(d, e);
        const int lines = std::min<int>(app.ElementRecord(d, e).stringcount, 300);
        for (int n = 0; n <= lines; ++n) app.GetLine(d + 1000, e, n);
    }
    std::string state = app.DialogStateText(d);
    app.LoadDialogState(d, state, 0, "fuzz");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Built built;
    TTLMApplication& app = *built.app;
    app.diags = built.dialogs;
    app.scon = built.strings;
    std::remove(built.errorLog.c_str());
    if (size == 0) return 0;
    const int choice = data[0] % 3;
    const int d = choice == 0 ? app.appoptions.di_tlmopt : choice == 1 ? app.appoptions.di_tlmgrafik : built.game;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] & 0x80) {
            // The raw record: as given, and as the dialog's own image with bytes overwritten
            // (pairs of a 16-bit offset and a value), which reaches the checks behind the size test.
            if (app.LoadDialogRecord(d, input)) useDialog(app, d);
            const TTLMDialog& record = app.DialogRecord(d);
            std::string image(reinterpret_cast<const char*>(&record), sizeof record);
            for (std::size_t i = 0; i + 3 <= input.size(); i += 3) {
                std::size_t offset =
                    (static_cast<std::uint8_t>(input[i]) | static_cast<std::uint8_t>(input[i + 1]) << 8) % image.size();
                image[offset] = input[i + 2];
            }
            if (app.LoadDialogRecord(d, image)) useDialog(app, d);
        } else {
            app.LoadDialogState(d, input, (data[0] >> 4) & 3, "fuzz");
            useDialog(app, d);
        }
    } catch (const plat::ERangeError&) {
        // A range error is the program's own answer: it reaches the application's error handler.
    }
    return 0;
}
