// Dialog-state files: the .dco text of a dialog, the raw dialog record, the game's dialog states
// and the framework's two option files.
#include "talmu/application.h"

#include "platform/display.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "talmu/dco_format.h"
#include "talmu/raw_dialog.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Turns dialogs into files and back in two forms: .dco text built from one entry per element, and
// a byte copy of the whole dialog record. Saving goes from a list of dialog and path pairs through
// SaveEachToFile and SaveToFile to DialogStateText. Loading goes through LoadFromFile to
// LoadDialogState, which writes into elements that must already have been created. The framework's
// two option dialogs take the same path, after which loadcompletely reads the window bounds out of
// their captions.
constexpr std::string_view kInContainer = "@scon";

// Turns a false result into an exception that carries the path; SaveEachToFile catches it and logs
// that text.
void writeOrThrow(const std::string& path, std::string_view bytes) {
    if (!plat::writeFileSafely(path, bytes)) throw std::runtime_error("Cannot write " + path);
}

} // namespace

std::string TTLMApplication::DialogStateText(int dialog) {
    const TTLMDialog& g = DialogRecord(dialog);
    std::vector<TDcoElement> elements;
    // Elements count from 1. Their order is the only link between an entry and its element,
    // because LoadDialogState matches them by position.
    for (int e = 1; e <= g.count; ++e) {
        const TTLMElement& el = g.elements[e];
        TDcoElement& x = elements.emplace_back();
        x.enabled = el.enabled != 0;
        x.visible = el.visible != 0;
        x.checked = el.checked != 0;
        x.inputactive = el.inputactive != 0;
        // An edit field keeps its whole text; every other element its caption field as stored.
        x.caption = el.kind == ekEdit ? GetCaption(dialog, e) : el.caption.str();
        x.selIndex = el.SelIndex;
        x.topIndex = el.TopIndex;
        for (int n = 1; n <= el.stringcount; ++n) x.lines.push_back(GetLine(dialog, e, n));
    }
    return FormatDco(dialog, elements);
}

void TTLMApplication::LoadDialogState(int dialog, std::string_view text, int page, const std::string& source) {
    TDcoState state = ParseDco(text, DialogRecord(dialog).count);
    int e = 0;
    for (const TDcoElement& x : state.elements) {
        TTLMElement& el = ElementRecord(dialog, ++e);
        // Page 0 restores the whole dialog. The element number has already moved on here, so a
        // skipped entry still uses up its number and the later ones stay matched.
        if (page != 0 && el.pageindex != page) continue;
        el.enabled = x.enabled;
        el.visible = x.visible;
        el.checked = x.checked;
        // Only edit fields take their caption from the file, and one stored as "@scon" leaves the
        // field's present text alone.
        if (el.kind == ekEdit && x.caption != kInContainer) SetCaption(dialog, e, x.caption);
        el.SelIndex = x.selIndex;
        el.TopIndex = x.topIndex;
        // Lines beyond what the element holds are dropped; the line count itself stays.
        if (el.kind != ekScrollText)
            for (int n = 1; n <= static_cast<int>(x.lines.size()) && LineSlot(dialog, e, n) >= 0; ++n)
                WriteElementLine(x.lines[n - 1], dialog, e, n);
        // A choice list shows its caption: make it the restored entry.
        if (el.kind == ekHorList && el.TopIndex >= 1 && el.TopIndex <= el.stringcount)
            el.caption = GetLine(dialog, e, el.TopIndex);
    }
    // The elements read before the damage have been restored by now, so the dialog may end up
    // partly restored and partly at its defaults.
    if (!state.damage.empty()) AppendErrorLog(source + ": " + state.damage + "; the rest of the file was skipped");
}

void TTLMApplication::SaveToFile(int dialog, const std::string& path) {
    // The list of saved files is for people only; failing to extend it loses no state.
    plat::appendFile(workdir + "\\data\\settings\\indexes.txt",
                     path + " <= " + DialogRecord(dialog).caption.str() + "\r\n");
    writeOrThrow(path, DialogStateText(dialog));
}

void TTLMApplication::LoadFromFile(int dialog, const std::string& path, int page) {
    const plat::TFileRead read = plat::readSmallFile(path);
    // A missing file is the normal case before the first save, so it leaves no log line.
    if (read.status == plat::ReadStatus::missing) return;
    if (!read.ok()) {
        AppendErrorLog(path + " " + read.problem() + "; the dialog keeps its defaults and the file is kept as it is");
    } else if (read.bytes.empty()) {
        AppendErrorLog(path + " is empty; the dialog keeps its defaults");
    } else {
        LoadDialogState(dialog, read.bytes, page, path);
    }
}

// The file is the memory image of TTLMDialog, so any change to that type's layout makes older
// files unusable. LoadDialogRecord can tell by the size only when the size changed too.
void TTLMApplication::SaveExactlyToFile(int dialog, const std::string& path) {
    const TTLMDialog& g = DialogRecord(dialog);
    writeOrThrow(path, std::string_view(reinterpret_cast<const char*>(&g), sizeof g));
}

bool TTLMApplication::LoadExactlyFromFile(int dialog, const std::string& path) {
    auto bytes = plat::readFile(path);
    return bytes && LoadDialogRecord(dialog, *bytes);
}

// The bytes go into a separate record first and replace the live dialog only after every check has
// passed. A false result therefore leaves the dialog as it was.
bool TTLMApplication::LoadDialogRecord(int dialog, std::string_view bytes) {
    if (bytes.size() != sizeof(TTLMDialog)) return false;
    auto record = std::make_unique<TTLMDialog>();
    std::memcpy(record.get(), bytes.data(), sizeof(TTLMDialog));
    if (!ValidDialogRecord(*record, scon.slotcount, diags.count)) return false;
    // Whatever the file held in paintcall is cleared, so those bytes never reach the live record.
    for (TTLMElement& el : record->elements) std::memset(el.paintcall, 0, sizeof el.paintcall);
    DialogRecord(dialog) = *record;
    return true;
}

// Each state is its own file: one that cannot be written is logged and does not keep the
// others from being written.
void TTLMApplication::SaveEachToFile(const std::vector<std::pair<int, std::string>>& states) {
    for (const auto& [dialog, path] : states) {
        try {
            SaveToFile(dialog, path);
        } catch (const std::runtime_error& e) {
            AppendErrorLog(e.what());
        }
    }
}

void TTLMApplication::saveall() {
    // SaveToFile appends one line per dialog, so the list is emptied first; otherwise it would
    // grow with every call.
    plat::writeFileSafely(workdir + "\\data\\settings\\indexes.txt", "");
    std::vector<std::pair<int, std::string>> states;
    // Starts behind di_tlmgrafik, whose own state is written by SaveFrameworkOptions.
    for (int id = appoptions.di_tlmgrafik + 1; id <= diags.count; ++id)
        states.emplace_back(id, workdir + "\\data\\settings\\di_" + std::to_string(id) + ".dco");
    SaveEachToFile(states);
}

void TTLMApplication::loadall() {
    constexpr int kLobbyDialog = 44; // the Internet lobby keeps no state between runs
    for (int id = appoptions.di_tlmgrafik + 1; id <= diags.count; ++id) {
        // A caption starting with "#" also keeps a dialog from being restored. An empty caption
        // gives an empty view here, so that dialog is loaded.
        if (id == kLobbyDialog || DialogRecord(id).caption.view().substr(0, 1) == "#") continue;
        LoadFromFile(id, workdir + "\\data\\settings\\di_" + std::to_string(id) + ".dco", 0);
    }
}

namespace {

// The presence of tlmopt.dco alone decides the folder for both option files. Saving and loading
// ask the same question, so they agree on the place.
std::string optionFolder(const std::string& workdir) {
    std::string talmu = workdir + "\\data\\talmu\\";
    return plat::fileExists(talmu + "tlmopt.dco") ? talmu : workdir + "\\";
}

} // namespace

void TTLMApplication::SaveFrameworkOptions() {
    std::string folder = optionFolder(workdir);
    SaveEachToFile({{appoptions.di_tlmopt, folder + "tlmopt.dco"}, {appoptions.di_tlmgrafik, folder + "tlmgraph.dco"}});
}

void TTLMApplication::LoadFrameworkOptions() {
    std::string folder = optionFolder(workdir);
    LoadFromFile(appoptions.di_tlmopt, folder + "tlmopt.dco", 0);
    LoadFromFile(appoptions.di_tlmgrafik, folder + "tlmgraph.dco", 0);
}

void TTLMApplication::loadcompletely() {
    LoadFrameworkOptions();
    TTLMOptions& o = appoptions;
    // A field that does not hold a decimal number leaves the current option value in force.
    auto number = [&](int label, int current) {
        return parseDecimal(GetCaption(o.di_tlmopt, label)).value_or(current);
    };
    int w = number(o.i_o_width, o.winwidth), h = number(o.i_o_height, o.winheight);
    int left = std::max(0, number(o.i_o_left, o.winleft)), top = std::max(0, number(o.i_o_top, o.wintop));
    plat::Point screen = plat::screenSize();
    // Pulls the window back from the right edge: with a screen 1920 wide, w 800 and left 1500, the
    // sum 2300 is too far and left becomes 1120.
    if (left + w > screen.x) left = screen.x - w;
    if (top + h > screen.y) top = screen.y - h;
    o.winwidth = w;
    o.winheight = h;
    o.winleft = left;
    o.wintop = top; // used when the window is made
    // Only the live window's height is limited to the screen; winheight keeps the number from the
    // dialog.
    SetBounds(left, Top(), w, std::min(h, screen.y));
    TLMOptionFromDialog(true);
}
