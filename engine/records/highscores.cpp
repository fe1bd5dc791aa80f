// The highscore table TCG.hs and its file data\settings\hs.dat: one raw record of 25,440
// bytes. A missing, short or damaged file never stops the program: it is reported once in
// errors.txt and the game goes on with the empty table; the file is replaced safely.
#include "engine/game_object.h"
#include "engine/records/highscore.h"
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr const char* kHighscoreFile = "data\\settings\\hs.dat";
constexpr int kPokerBlock = 1;
constexpr int kPokerCategory = 1;
constexpr int kListedPlaces = 10;
constexpr int kMsgHighscoresReset = 6;

std::string highscorePath() { return plat::resolvePath(kHighscoreFile); }

std::string tableBytes(const THighscoreTable& table) {
    return std::string(reinterpret_cast<const char*>(&table), sizeof table);
}

// The name and text fields hold a length byte; one beyond their room marks a damaged file.
bool plausible(const THighscoreTable& table) {
    for (const auto& block : table)
        for (const auto& category : block)
            for (const THighscore& h : category)
                if (h.name.len > 100 || h.text.len > 100 || h.place > 20) return false;
    return true;
}

} // namespace

std::optional<THighscoreTable> highscoresFromBytes(std::string_view bytes) {
    THighscoreTable table;
    if (bytes.size() != sizeof table) return std::nullopt;
    std::memcpy(&table, bytes.data(), sizeof table);
    if (!plausible(table)) return std::nullopt;
    return table;
}

namespace {

void emptyTable(THighscoreTable& table) {
    for (auto& block : table)
        for (auto& category : block) {
            int place = 0;
            for (THighscore& h : category) {
                h = THighscore{};
                h.place = static_cast<std::uint8_t>(++place);
                h.name = frag("f_leer");
                h.placeholder = 1;
            }
        }
}

// Developer mode: the first five places of every list hold these placings (place, field) as
// sample entries, scored and described as at the easiest difficulty.
constexpr std::array<std::array<std::int32_t, 2>, 5> kSamplePlacings{{{16, 160}, {8, 80}, {1, 6}, {2, 4}, {79, 80}}};

void fillSamplePlacings(THighscoreTable& table) {
    for (auto& block : table)
        for (auto& category : block)
            for (int i = 1; i <= static_cast<int>(kSamplePlacings.size()); ++i) {
                const auto [place, field] = kSamplePlacings[static_cast<std::size_t>(i - 1)];
                THighscore& h = category[i];
                h.score = pk_tournamentPoints(place, field, 1);
                std::string text;
                pk_placingText(place, field, 1, text);
                h.text = text;
                h.placeholder = 0;
            }
}

} // namespace

void TCG::LoadHighscores() {
    const std::string path = highscorePath();
    const plat::TFileRead read = plat::readSmallFile(path);
    if (read.status == plat::ReadStatus::missing) {
        SaveHighscores();
        return;
    }
    if (read.ok())
        if (const std::optional<THighscoreTable> loaded = highscoresFromBytes(read.bytes)) {
            hs = *loaded;
            return;
        }
    emptyTable(hs);
    if (!read.ok()) {
        uiServices.logError(path + " " + read.problem() + "; the highscores start empty and the file is kept as it is");
        return;
    }
    uiServices.logError(std::string("Highscores: ") + kHighscoreFile + " is damaged; the list starts empty");
}

void TCG::SaveHighscores() const {
    if (!plat::writeFileSafely(highscorePath(), tableBytes(hs)))
        uiServices.logError(std::string("Highscores: ") + kHighscoreFile + " could not be written");
}

void TCG::ResetHighscores() {
    emptyTable(hs);
    if (uiServices.beta()) fillSamplePlacings(hs);
    SaveHighscores();
    msgboxi(kMsgHighscoresReset);
}

// The human's points enter the first place whose score they reach; the places below move
// down and keep their numbers in order; the tenth falls off.
void pk_addHighscore(std::string& text) {
    text.clear();
    const std::int32_t score = gs.punkte[1];
    auto& list = cg.hs[kPokerBlock][kPokerCategory];
    int place = 0;
    for (int i = 1; i <= kListedPlaces && place == 0; ++i)
        if (score >= list[i].score) place = i;
    if (place == 0 || score <= 0) return;
    for (int i = kListedPlaces; i > place; --i) {
        list[i] = list[i - 1];
        list[i].place = static_cast<std::uint8_t>(i);
    }
    std::string name;
    cg.PlayerDisplayName(1, false, name, "");
    THighscore& entry = list[place];
    entry = THighscore{};
    entry.place = static_cast<std::uint8_t>(place);
    entry.score = score;
    entry.name = name.substr(0, 100);
    entry.text = gs.spieltexte[1].str().substr(0, 100);
    entry.placeholder = 0;
    appServices.highscoreEntered(kPokerCategory, place);
    text = frag("f_high1") + std::to_string(score) + frag("f_high2") + std::to_string(place) + frag("f_high3");
    cg.SaveHighscores();
}

void TCG::AddHighscoreText(std::string& text) {
    text.clear();
    if (spielart == kPokerKind && !pk_isNetworkGame() && !netServices.blocked()) pk_addHighscore(text);
}
