// The localisation tables: reading data\local\fragments.txt and messages.txt, and the lookups.
#include "talmu/localisation.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "talmu/application.h"

#include <charconv>

bool TLocFieldReader::onlyLineBreaksLeft() const { return bytes.find_first_not_of("\r\n", pos) == std::string::npos; }

std::string TLocFieldReader::field() {
    if (atEnd()) throw ELocalisationError(plat::cp("Eintrag ist unvollständig").str());
    std::string out;
    while (!atEnd()) {
        char c = bytes[pos++];
        if (c == '\n') continue;
        if (c == '#' || c == '\r') break;
        out += c;
    }
    return out;
}

std::int32_t TLocFieldReader::number() {
    std::string text = field();
    if (text.empty()) return -1;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw ELocalisationError("'" + text + "' ist keine Zahl");
    return value;
}

// Reads records until the end of the file (a trailing line break is no record), the table is
// full, or a record is damaged; `readOne` reads one record into its slot.
template <class Table, class ReadOne>
static TLocLoad readRecords(std::string_view bytes, Table& table, ReadOne readOne) {
    TLocFieldReader in(bytes);
    TLocLoad load;
    while (!in.onlyLineBreaksLeft()) {
        if (load.count == Table::count) {
            load.problem = plat::cp("mehr als ").str() + std::to_string(Table::count) +
                           plat::cp(" Einträge, der Rest wird übergangen").str();
            break;
        }
        try {
            table[load.count] = readOne(in);
        } catch (const ELocalisationError& e) {
            load.problem = "Eintrag " + std::to_string(load.count + 1) + ": " + e.what();
            break;
        }
        ++load.count;
    }
    return load;
}

// Reads both language columns of a record and keeps the chosen one.
static std::string chooseColumn(TLocFieldReader& in, int column) {
    std::string first = in.field();
    std::string second = in.field();
    return column == 2 ? second : first;
}

TLocLoad readFragments(std::string_view bytes, int column, TTLMFragmentTable& table) {
    return readRecords(bytes, table, [column](TLocFieldReader& in) {
        TTLMFragment f{};
        f.name = in.field();
        f.number = in.number();
        f.text = chooseColumn(in, column);
        return f;
    });
}

TLocLoad readMessages(std::string_view bytes, int column, TTLMMessageTable& table) {
    return readRecords(bytes, table, [column](TLocFieldReader& in) {
        TTLMMessage m{};
        m.kind = in.field() == "mb_yesno" ? 4 : 0;
        m.id = in.number();
        std::string title1 = in.field(), text1 = in.field();
        std::string title2 = in.field(), text2 = in.field();
        m.title = column == 2 ? title2 : title1;
        m.text = column == 2 ? text2 : text1;
        return m;
    });
}

void TTLMApplication::SetLanguage(const std::string& name, int column) {
    local = name;
    localid = column;
}

// Loads one table file and gives the number of records stored; a missing or damaged file is
// logged once and the program goes on with the records read so far.
template <class Table, class Reader>
static std::int32_t loadTable(TTLMApplication& app, const std::string& file, Table& table, Reader read) {
    std::string path = "data\\local\\" + file;
    const plat::TFileRead loaded = plat::readSmallFile(app.workdir + "\\" + path);
    if (!loaded.ok()) {
        app.AppendErrorLog(path + " " + loaded.problem() + "; the game's texts stay empty");
        return 0;
    }
    if (loaded.bytes.empty()) {
        app.AppendErrorLog(path + " is empty; the game's texts stay empty");
        return 0;
    }
    TLocLoad load = read(loaded.bytes, app.localid, table);
    if (!load.problem.empty()) app.AppendErrorLog(path + ": " + load.problem);
    return load.count;
}

void TTLMApplication::LocalizeFrags() { fragcount = loadTable(*this, "fragments.txt", frags, readFragments); }

void TTLMApplication::LocalizeMess() { messagecount = loadTable(*this, "messages.txt", messages, readMessages); }

std::string TTLMApplication::frag(std::string_view name) const {
    if (appoptions.debug(dsFastMode)) return {};
    for (const TTLMFragment& f : frags)
        if (f.name == name) return f.text.str();
    return {};
}

TTLMMessage TTLMApplication::mes(std::int32_t id) const {
    if (!appoptions.debug(dsFastMode))
        for (const TTLMMessage& m : messages)
            if (m.id == id) return m;
    return TTLMMessage{};
}
