// The shipped localisation tables (the data folder the build makes) against the code that
// reads them: every fragment key and message id the code uses exists in both columns, fits
// its field, uses only glyphs the GUI font has, and every message carries the placeholders
// its callers fill.
#include "platform/cp1252.h"
#include "platform/files.h"
#include "talmu/application.h"
#include "talmu/glyph_widths.h"
#include "talmu/localisation.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Record {
    std::vector<std::string> fields;
};

// The raw records of a shipped table, so that no text is hidden by the loader's cut.
std::vector<Record> rawRecords(const std::string& name, int fields) {
    std::optional<std::string> bytes = plat::readFile(std::string(KESTROVA_GAME_DIR) + "/data/local/" + name);
    if (!bytes) ADD_FAILURE() << name << " is missing: build the data target";
    TLocFieldReader in(bytes.value_or(""));
    std::vector<Record> out;
    while (!in.atEnd()) {
        Record r;
        for (int i = 0; i < fields; ++i) r.fields.push_back(in.field());
        out.push_back(r);
    }
    return out;
}

// Every source file of the program (tests excluded).
std::vector<std::string> programSources() {
    std::vector<std::string> texts;
    for (const char* module : {"app", "engine", "net", "players", "scene", "sound", "talmu", "platform"}) {
        fs::path dir = fs::path(KESTROVA_SOURCE_DIR) / module;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    }
    return texts;
}

std::set<std::string> fragmentKeysInCode(const std::vector<std::string>& sources) {
    std::set<std::string> keys;
    const std::regex key("\"(f_[A-Za-z0-9_]+)\"");
    for (const auto& text : sources)
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) keys.insert((*it)[1]);
    return keys;
}

// Ids passed to msgboxi as a literal or as a named constant (an enumerator "msgListFull = 10,"
// or a constexpr); any other name is a forwarded parameter.
std::set<int> messageIdsInCode(const std::vector<std::string>& sources) {
    std::set<int> ids;
    const std::regex call(R"(msgboxi\(\s*(\d+|[A-Za-z_]\w*)\s*[,)])");
    for (const auto& text : sources)
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            std::string arg = (*it)[1];
            if (std::isdigit(static_cast<unsigned char>(arg[0]))) {
                ids.insert(std::stoi(arg));
                continue;
            }
            // an enumerator on a line of its own, or a constexpr constant
            const std::regex constant("(?:\n\\s*|constexpr\\s+\\w+\\s+)" + arg + R"(\s*=\s*(\d+)\s*[,;}])");
            for (const auto& other : sources) {
                std::smatch m;
                if (std::regex_search(other, m, constant)) {
                    ids.insert(std::stoi(m[1]));
                    break;
                }
            }
        }
    return ids;
}

// What the GUI font draws: printable ASCII and the letters the font maps to cells of their own.
// "#" ends a caption's visible part and "|" splits list columns, so neither may stand in a text.
bool fontHasAll(const std::string& text) {
    for (unsigned char c : text) {
        bool ascii = c >= 0x20 && c <= 0x7E && c != '#' && c != '|';
        bool letter = std::string_view("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xE9\x80").find(static_cast<char>(c)) !=
                      std::string_view::npos;
        if (!ascii && !letter) return false;
    }
    return true;
}

const std::vector<Record>& fragments() {
    static const std::vector<Record> records = rawRecords("fragments.txt", 4);
    return records;
}
const std::vector<Record>& messages() {
    static const std::vector<Record> records = rawRecords("messages.txt", 6);
    return records;
}

std::map<std::string, Record> fragmentsByKey() {
    std::map<std::string, Record> out;
    for (const auto& r : fragments()) out.emplace(r.fields[0], r);
    return out;
}

} // namespace

TEST(ShippedTables, ReadWholeByTheLoadersInBothColumns) {
    for (int column : {1, 2}) {
        auto f = std::make_unique<TTLMFragmentTable>();
        auto m = std::make_unique<TTLMMessageTable>();
        std::string fbytes = plat::readFile(std::string(KESTROVA_GAME_DIR) + "/data/local/fragments.txt").value_or("");
        std::string mbytes = plat::readFile(std::string(KESTROVA_GAME_DIR) + "/data/local/messages.txt").value_or("");
        TLocLoad fl = readFragments(fbytes, column, *f);
        TLocLoad ml = readMessages(mbytes, column, *m);
        EXPECT_EQ(fl.problem, "");
        EXPECT_EQ(ml.problem, "");
        EXPECT_EQ(fl.count, static_cast<int>(fragments().size()));
        EXPECT_EQ(ml.count, static_cast<int>(messages().size()));
    }
}

TEST(ShippedTables, EveryFragmentKeyOfTheCodeInBothColumns) {
    auto byKey = fragmentsByKey();
    EXPECT_EQ(byKey.size(), fragments().size()) << "a fragment name is listed twice";
    std::set<std::string> keys = fragmentKeysInCode(programSources());
    EXPECT_TRUE(keys.count("f_ja") && keys.count("f_nein")) << "the scan finds the framework's own keys";
    for (const auto& key : keys) {
        auto it = byKey.find(key);
        ASSERT_NE(it, byKey.end()) << key << " is used by the code but not in fragments.txt";
        EXPECT_FALSE(it->second.fields[2].empty()) << key << " (deutsch)";
        EXPECT_FALSE(it->second.fields[3].empty()) << key << " (english)";
    }
}

TEST(ShippedTables, EveryMessageIdOfTheCodeInBothColumns) {
    std::map<int, Record> byId;
    for (const auto& r : messages()) EXPECT_TRUE(byId.emplace(std::stoi(r.fields[1]), r).second) << r.fields[1];
    std::set<int> ids = messageIdsInCode(programSources());
    EXPECT_TRUE(ids.count(10)) << "the scan resolves named ids";
    for (int id : ids) {
        auto it = byId.find(id);
        ASSERT_NE(it, byId.end()) << "message " << id << " is used by the code but not in messages.txt";
        for (int field : {2, 3, 4, 5}) EXPECT_FALSE(it->second.fields[field].empty()) << id << " field " << field;
    }
}

TEST(ShippedTables, TextsFitTheirFieldsAndTheFont) {
    for (const auto& r : fragments()) {
        const std::string& key = r.fields[0];
        EXPECT_LE(key.size(), 32u) << key;
        EXPECT_EQ(r.fields[1], "") << key;
        for (int column : {2, 3}) {
            const std::string& text = r.fields[column];
            EXPECT_LE(text.size(), 64u) << key;
            EXPECT_TRUE(fontHasAll(text)) << key << ": " << text;
            EXPECT_FALSE(text.starts_with("!") || text.starts_with(">")) << key; // centring / hover marks
        }
    }
    for (const auto& r : messages()) {
        EXPECT_TRUE(r.fields[0] == "mb_ok" || r.fields[0] == "mb_yesno") << r.fields[1];
        for (int title : {2, 4}) EXPECT_LE(r.fields[title].size(), 32u) << r.fields[1];
        for (int text : {3, 5}) EXPECT_LE(r.fields[text].size(), 140u) << r.fields[1];
        for (int field = 2; field < 6; ++field) EXPECT_TRUE(fontHasAll(r.fields[field])) << r.fields[1];
    }
}

// Buttons tested by the end of their caption: "Weiter"/"ntinue" go on, "Zurück"/"Back" close
// the standings, anything else ends the game.
TEST(ShippedTables, CaptionsTheStandingsButtonActsOn) {
    auto byKey = fragmentsByKey();
    auto endsIn = [](const std::string& text, std::initializer_list<std::string_view> ends) {
        for (auto e : ends)
            if (text.ends_with(e)) return true;
        return false;
    };
    const std::string zurueck = plat::cp("Zurück");
    for (const char* key : {"f_weiter", "f_weiter2", "f_weiter3"}) {
        EXPECT_TRUE(byKey[key].fields[2].ends_with("Weiter")) << key;
        EXPECT_TRUE(byKey[key].fields[3].ends_with("ntinue")) << key;
    }
    EXPECT_TRUE(byKey["f_zurueck"].fields[2].ends_with(zurueck));
    EXPECT_TRUE(byKey["f_zurueck"].fields[3].ends_with("Back"));
    for (int column : {2, 3})
        EXPECT_FALSE(endsIn(byKey["f_ende"].fields[column], {"Weiter", "ntinue", zurueck, "Back"})) << column;
}

// The kinds and placeholders the callers rely on: a Yes/No box is acted on when the answer is
// Yes; %2 to %4 are filled in the text only; message 31 takes its title through %1.
TEST(ShippedTables, MessageKindsAndPlaceholdersMatchTheirCallers) {
    struct Expected {
        int id;
        bool yesNo;
        int textPlaceholders; // %1 .. %n each once in the text
        bool titlePlaceholder;
    } expected[] = {{1, true, 0, false},   {3, false, 0, false},  {4, false, 0, false},  {6, false, 0, false},
                    {7, true, 1, false},   {8, false, 1, false},  {9, false, 1, false},  {10, false, 0, false},
                    {11, false, 2, false}, {12, false, 2, false}, {13, false, 4, false}, {14, false, 4, false},
                    {15, false, 0, false}, {16, false, 1, false}, {17, false, 0, false}, {18, false, 2, false},
                    {19, false, 1, false}, {20, false, 1, false}, {21, false, 1, false}, {22, false, 2, false},
                    {23, false, 3, false}, {24, false, 3, false}, {25, false, 3, false}, {26, false, 3, false},
                    {27, false, 0, false}, {28, false, 0, false}, {29, false, 0, false}, {30, false, 2, false},
                    {31, true, 0, true},   {32, false, 0, false}};
    std::map<int, Record> byId;
    for (const auto& r : messages()) byId.emplace(std::stoi(r.fields[1]), r);
    EXPECT_EQ(byId.size(), std::size(expected));
    auto count = [](const std::string& text, const std::string& mark) {
        int n = 0;
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++n;
        return n;
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(byId.count(e.id)) << e.id;
        const Record& r = byId[e.id];
        EXPECT_EQ(r.fields[0] == "mb_yesno", e.yesNo) << e.id;
        for (int column : {0, 2}) {
            const std::string& title = r.fields[2 + column];
            const std::string& text = r.fields[3 + column];
            for (int p = 1; p <= 4; ++p) {
                std::string mark = "%" + std::to_string(p);
                EXPECT_EQ(count(text, mark), p <= e.textPlaceholders ? 1 : 0) << e.id << " " << mark;
                EXPECT_EQ(count(title, mark), p == 1 && e.titlePlaceholder ? 1 : 0) << e.id << " title " << mark;
            }
        }
    }
}

// Texts on elements of a fixed width, measured with the GUI font as the framework measures it:
// a caption is centred on its button with a margin, a label runs from 15 units inside its x to
// 15 units before its dialog's right edge.
TEST(ShippedTables, CaptionsFitTheirButtonsAndLines) {
    TTLMApplication app;
    ASSERT_TRUE(measureGlyphWidths(app.appoptions.fontname, app.appoptions.charwidths));
    auto byKey = fragmentsByKey();
    const float button = 1.3f * 1.08f; // the text scale of the framework's and the menus' buttons
    struct Case {
        const char* key;
        std::string prefix; // what the code puts before the fragment
        float scale;
        int room; // design units
    } cases[] = {
        {"f_ja", "", button, 140 - 20}, // the message box's Yes and No
        {"f_nein", "", button, 140 - 20},
        {"f_weiter", "", button, 140 - 20},          // the message box's button, 140 wide
        {"f_weiter2", "", button, 160 - 20},         // the standings button, 160 wide
        {"f_weiter3", "\xE1\x64", button, 160 - 20}, // behind the countdown's clock
        {"f_zurueck", "\x89 ", button, 160 - 20},
        {"f_ende", "", button, 160 - 20},
        {"f_feldleer", "", 1.0f, 500 - 35 - 15 - 15}, // the join dialog's status line
    };
    for (const auto& c : cases)
        for (int column : {2, 3}) {
            const std::string text = c.prefix + byKey[c.key].fields[column];
            EXPECT_LE(app.charwidth(text) * 11.5f * c.scale, c.room) << c.key << ": " << text;
        }
}
