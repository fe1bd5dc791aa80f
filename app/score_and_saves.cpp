/*
 * Fills the highscore and load dialogs and rotates the automatic saves. Both lists are built by
 * clearing the old lines, naming the dialog with SetCreateIn and then adding strings, as AddString
 * itself is given only the list's element. savedGameNames supplies the load list from the save
 * folder, and dotestsave moves an earlier save to "test" before it writes the new one.
 */
#include "app/score_and_saves.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "engine/game_object.h"
#include "engine/records/save_name.h"
#include "engine/texts/name_tables.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>

namespace {

constexpr int kPlaces = 10;
constexpr int kColumns = 6;
const std::string kEmptyCell = "!"; // the painter draws no leading "!"
// The files of a saved game besides its .pok record.
constexpr const char* kSavedGameParts[] = {".pok", "._pok", ".scc"};

} // namespace

void buildhighscore(Tglapp& form) {
    const int d = bestenlistedi;
    form.SetCaption(d, 1, form.frag("f_highscore"));
    form.SetCaption(d, i_bl_titel, kEmptyCell);
    for (const int e : {i_bl_liste1, i_bl_liste2, i_bl_liste3}) form.SetVisible(d, e, 0);
    form.DelStrings(d, i_bl_liste, 1);
    form.ElementRecord(d, i_bl_liste).columns = kColumns;
    form.SetCreateIn(d);
    auto cells = [&](std::initializer_list<std::string> row) {
        for (const std::string& cell : row) form.AddString(i_bl_liste, cell, 0);
    };
    cells({kEmptyCell, form.frag("f_platz"), form.frag("f_punkte"), form.frag("f_spieler"), kEmptyCell,
           form.frag("f_ergebnis")});
    for (int n = 1; n <= kPlaces; ++n) {
        const THighscore& entry = cg.hs[1][1][n];
        const std::string name = entry.name.str(), result = entry.text.str();
        // A place without a name gets the f_leer text; a named one shows its score only when it
        // has a result text, otherwise the cell stays blank.
        const std::string points = name.empty()      ? form.frag("f_leer")
                                   : !result.empty() ? std::to_string(entry.score)
                                                     : std::string();
        std::string shown;
        cg.PlayerDisplayName(n, true, shown, name);
        cells({kEmptyCell, std::to_string(n) + ".", points, shown, kEmptyCell, result});
    }
    cells({kEmptyCell, kEmptyCell, kEmptyCell, kEmptyCell, kEmptyCell});
}

std::vector<std::string> savedGameNames(const std::string& workdir) {
    const std::string extension(spielkuerzel[kPokerKind].substr(0, 3));
    std::vector<std::string> names;
    for (const std::string& file : plat::listFiles(workdir + "\\save", extension)) {
        // Cuts the extension and its dot: "game1.pok" has 9 characters, and 9 - 3 - 1 leaves the 5
        // of "game1".
        const std::string name = file.substr(0, file.size() - extension.size() - 1);
        if (isSafeSaveName(name)) names.push_back(name);
    }
    return names;
}

void fillLoadList(Tglapp& form) {
    form.SetCreateIn(ladendi);
    form.DelStrings(ladendi, i_la_liste, 1);
    const std::vector<std::string> names = savedGameNames(form.workdir);
    for (const std::string& name : names) form.AddString(i_la_liste, name, 0);
    // With no saved game there is nothing to load: "OK" stays greyed.
    form.SetEnabled(ladendi, i_la_ok, names.empty() ? 0 : 1);
}

void showladen(Tglapp& form) {
    fillLoadList(form);
    form.CallDialog(ladendi);
}

void dotestsave(Tglapp& form, bool report) {
    // Seat 5 takes the save of seat 3; seat 2 comes to 0 and wraps to seatCount.
    int n = gs.akspi - 2;
    if (n > seatCount) n = 2;
    if (n < 1) n = seatCount;
    const std::string own = "autosave" + std::to_string(gs.akspi), earlier = "autosave" + std::to_string(n);
    std::string path;
    // Without a path nothing is moved or saved, and no box appears even with report.
    if (!savedGamePath(own, path)) return;
    // "test" is whole or missing: its chip queue moves with its record too. Failures leave the
    // files as they were.
    const std::string folder = path.substr(0, path.size() - own.size());
    std::error_code ec;
    for (const char* part : kSavedGameParts) {
        const std::string test = plat::resolvePath(folder + "test" + part);
        // The old part goes first, so that when the earlier save lacks a part, no leftover of an
        // older "test" mixes with the new record; the rename then fails into ec, which is ignored.
        std::filesystem::remove(test, ec);
        std::filesystem::rename(plat::resolvePath(folder + earlier + part), test, ec);
    }
    // SaveGame reports success as 0.
    const bool saved = cg.SaveGame(path, own, 1) == 0;
    if (!report) return;
    if (saved)
        form.msgbox("Spiel gespeichert in " + form.workdir + "\\save\\test.pok", "", 0);
    else
        form.msgbox("Spiel nicht gespeichert: " + form.workdir + "\\save\\" + own + ".pok", "", 0);
}
