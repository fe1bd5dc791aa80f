// The table's environment: the pictures of the chosen table set, cards and chips loaded into
// textures, the settings dialog's choices read into the game, and the parameter file.
//
// [SECTION] Pictures and textures                          levelFolder .. loadBacks
// [SECTION] The settings dialog's choices                  choice .. readGameOptions
// [SECTION] Chip places and chip pictures                  relayoutChipPlaces .. pk_loadchips2
// [SECTION] Parameters, table sets and cards               loadparam .. setksize
// [SECTION] The whole environment                          tutPresetSpeed, loadenv,
//                                                          installTableEnvironment

#include "app/table_environment.h"

#include "app/card_pictures.h"
#include "app/env_param_file.h"
#include "app/env_speeds.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/help_viewer.h"
#include "app/menu_dialogs.h"
#include "engine/cards/pile_layout.h"
#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/tournament/poker_simulator.h"
#include "net/seat_rotation.h"
#include "platform/image_jpeg.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "scene/chip_world.h"
#include "scene/frame_passes.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

constexpr int kPoker = 7;
constexpr int kCardJpegQuality = 90;
constexpr std::size_t kPictureLimit = std::size_t{64} << 20; // far beyond any real card sheet
constexpr int kNameLength = 100;
constexpr int kFemaleVoice = 1, kMaleVoice = 4;
// The shipped entries of the settings dialog's lists, taken when a list reads 0 (never saved).
constexpr int kShippedTableSet = 1, kShippedCardDesign = 1, kShippedSpeed = 4, kShippedDealMode = 1, kShippedSpeech = 3;

std::string levelFolder(const std::string& workdir, int tex) {
    return workdir + "\\data\\bilder\\" + std::to_string(std::clamp(tex, 1, 3)) + "\\";
}

// A texture from a picture file, or `keep` when the file is missing or damaged; a required
// picture that cannot be had is logged.
std::int32_t loadPicture(const std::string& path, std::int32_t keep, bool required) {
    if (!envLoader.exists(path)) {
        if (required) envLoader.log("Environment: " + path + " not found; its texture stays as it was");
        return keep;
    }
    try {
        return envLoader.loadTexture(path);
    } catch (const std::exception& e) {
        envLoader.log(std::string("Environment: ") + e.what());
        return keep;
    }
}

// The ids of `before` that no table of `after` holds any more are deleted.
void freeReplaced(const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after) {
    const std::set<std::int32_t> kept(after.begin(), after.end());
    std::set<std::int32_t> freed;
    for (std::int32_t id : before)
        if (id > 0 && !kept.count(id) && freed.insert(id).second) envLoader.freeTexture(id);
}

std::vector<std::int32_t> tableSetIds() {
    const TEnvTextures& t = envtex;
    return {t.tisch, t.tisch2, t.tisch3, t.tischk, t.tischk2, t.tischlm, t.out};
}

std::vector<std::int32_t> cardIds() {
    std::vector<std::int32_t> ids{s0tex};
    for (const auto& suit : cardtex) ids.insert(ids.end(), suit.begin(), suit.end());
    for (const auto& pair : qjtex) ids.insert(ids.end(), pair.begin(), pair.end());
    ids.insert(ids.end(), backtexs.begin(), backtexs.end());
    ids.insert(ids.end(), backtexsr.begin(), backtexsr.end());
    return ids;
}

std::optional<plat::Picture> readSheet(const std::string& path) {
    if (!envLoader.exists(path)) {
        envLoader.log("Environment: the card sheet " + path + " is missing; the card faces stay as they were");
        return std::nullopt;
    }
    const plat::TFileRead read = envLoader.readFile(path, kPictureLimit);
    std::string error = read.problem();
    auto picture = read.ok() ? plat::decodeJpeg(read.bytes, 3, plat::RowOrder::TopDown, error) : std::nullopt;
    if (!picture) envLoader.log("Environment: the card sheet " + path + ": " + error);
    return picture;
}

// Tglapp.kbladen: the card faces cut from the sheets of the deck kind.
std::optional<TCardPictures> kbladen(const std::string& folder) {
    if (envparam.deckKind == 0) envparam.deckKind = 1;
    envLoader.caption("Kartentexturen vorbereiten..");
    envLoader.progress(22);
    const std::string sheetName = std::to_string(envparam.deckKind - 1) + ".jpg";
    const auto deck = readSheet(folder + "kb" + sheetName);
    envLoader.progress(30);
    const std::string poker = folder + "kbp" + sheetName;
    const auto pokerSheet = readSheet(envLoader.exists(poker) ? poker : folder + "kbp.jpg");
    if (!deck || !pokerSheet) return std::nullopt;
    cardPicSize[1] = 178;
    cardPicSize[2] = 290;
    for (int p = 1; p <= 3; ++p)
        for (int s = 1; s <= 4; ++s) envLoader.progress(5 * p + s + 30);
    return cutCardPictures(*deck, *pokerSheet);
}

// Tglapp.lkb: each card picture written as kb<s><n>.jpg into the working folder and loaded from
// there; where the folder cannot be written, the picture goes to its texture from memory.
void lkb(const std::string& workdir, const TCardPictures& pictures) {
    envLoader.caption("Kartentexturen laden..");
    bool writeFailureLogged = false;
    for (int s = 1; s <= 4; ++s) {
        envLoader.progress(5 * s + 50);
        for (int n = 1; n <= kCardPictures; ++n) {
            if (n == kCardPictures && s > 1) {
                cardtex[s][n] = cardtex[1][n];
                continue;
            }
            envLoader.progress(5 * s + 50 + plat::roundHalfEven(n / 3.0));
            const std::string path = workdir + "\\" + cardPictureFileName(s, n);
            std::string error;
            const auto jpeg = plat::encodeJpeg(pictures[s][n], kCardJpegQuality, error);
            if (jpeg && envLoader.writeFile(path, *jpeg)) {
                cardtex[s][n] = loadPicture(path, cardtex[s][n], true);
            } else {
                if (!writeFailureLogged)
                    envLoader.log("Environment: the card pictures cannot be written to " + workdir +
                                  "; they are loaded from memory");
                writeFailureLogged = true;
                cardtex[s][n] = envLoader.uploadPicture(pictures[s][n]);
            }
            if (n == 4 || n == 5) qjtex[s][n - 3] = cardtex[s][n];
        }
    }
}

void loadBacks(const std::string& folder) {
    s0tex = loadPicture(folder + "s0.jpg", s0tex, true);
    for (int k = 0; k <= 8; ++k) {
        const std::string back = folder + "h" + std::to_string(k) + ".jpg";
        if (envLoader.exists(back))
            backtexs[k] = plat::checkedNarrow<std::int16_t>(loadPicture(back, backtexs[k], false));
        const std::string mirrored = folder + "hr" + std::to_string(k) + ".jpg";
        backtexsr[k] = envLoader.exists(mirrored)
                           ? plat::checkedNarrow<std::int16_t>(loadPicture(mirrored, backtexsr[k], false))
                           : std::int16_t{0};
    }
    backtex = backtexs[envparam.cardDesign - 1];
}

// The list entry of element e of dialog d; 0 when the ids name no element.
int choice(Tglapp& form, int d, int e) {
    if (d < 1 || d > form.diags.count || e < 1 || e > form.DialogRecord(d).count) return 0;
    int i = 0;
    form.ReadTopIndex(d, e, i);
    return i;
}

bool checked(Tglapp& form, int d, int e) {
    return d >= 1 && d <= form.diags.count && e >= 1 && e <= form.DialogRecord(d).count && form.isChecked(d, e);
}

int orShipped(int entry, int shipped, int last) { return entry >= 1 && entry <= last ? entry : shipped; }

// The dialog that starts the game, with its gender list and name field.
struct TStartDialog {
    int dialog, gender, name;
};
TStartDialog startDialog() {
    if (gs.turnier) return {turnierdi, i_nt_geschlecht, i_nt_name};
    if (pk_isNetworkGame()) return {netzlobbydi, i_nl_geschlecht, i_nl_spielername};
    return {neuesspieldi[kPoker], i_ns_geschlecht, i_ns_name};
}

// Steps 2 and 3: the seats' names, sexes and voices, and seat 1's name.
void readSeatChoices(Tglapp& form, bool keepChoices) {
    const TStartDialog start = startDialog();
    if (!keepChoices) {
        bool female = false;
        for (int s = 1; s <= 8; ++s) {
            if (s >= 2 && gs.turnier) continue;
            if (pk_isNetworkGame() && !isComputerNetSeat(s)) continue;
            if (s == 1) female = choice(form, start.dialog, start.gender) == 1;
            if (s >= 2 && !pk_isNetworkGame()) {
                int index = 0;
                if (gs.tutorial) index = plat::random(3) + 2 * s + (s % 2 == 1 ? 1 : 30);
                gs.spielername[s] = poksim.RandomName(index).name.substr(0, kNameLength);
            }
            gs.weiblich[s] = female ? 1 : 0;
            gs.stimme[s] = female ? kFemaleVoice : kMaleVoice;
        }
    }
    if (start.name != 0 && start.dialog >= 1 && start.dialog <= form.diags.count)
        gs.spielername[1] = form.GetCaption(start.dialog, start.name).substr(0, kNameLength);
}

// Steps 5 to 10: the settings dialog's choices and the speeds.
void readGameOptions(Tglapp& form) {
    const int st = einstellungendi;
    envparam.tableSet = orShipped(choice(form, st, i_st_tisch), kShippedTableSet, kTableSets);
    envparam.cardDesign = orShipped(choice(form, st, i_st_karten), kShippedCardDesign, 3);
    envparam.deckKind = 1;
    bildrebuild(form);
    if (!form.refreshflag()) {
        envparam.animSpeed = envparam.gameSpeed = orShipped(choice(form, st, i_st_tempo), kShippedSpeed, 6);
        envparam.dealMode = orShipped(choice(form, st, i_st_austeilen), kShippedDealMode, 2);
    }
    envparam.speechOutput = orShipped(choice(form, st, i_st_sprache), kShippedSpeech, 3);
    gs.bankanimation = checked(form, st, i_st_chipanim) ? 1 : 0;
    tutPresetSpeed();
    if (pk_isNetworkGame()) {
        if (relayMode()) gs.bankanimation = 0;
        envparam.animSpeed = envparam.gameSpeed = kShippedSpeed;
        envparam.dealMode = kShippedDealMode;
    }
    envparam.talkLevel = 3;
    applySpeedTable(envparam, form.beta, cg.spielart == kPoker);
}

// The chip places follow the piles of the new table: their poses and those of their stacks.
void relayoutChipPlaces() {
    initTableLayout(false);
    std::vector<int> places{kChipPlaceBank, kChipPlacePot};
    for (int seat = 1; seat <= seatCount; ++seat) places.push_back(seat);
    for (int place : places) {
        tChipPlace& p = chipPlaces[place];
        if (isSeatPlace(place)) {
            layoutHand(spi[place], spi[place].anz);
            p.pilePose = spi[place].layoutPose;
        }
        chipPose(0, place, place, true, 0, false, p.pose);
        for (int t = 0; t < kChipTypeCount; ++t) chipPoseByType(1, t, place, true, 0, p.stacks[t].colPose[0]);
    }
}

int levelOf(const Tglapp& form) { return std::clamp<int>(form.appoptions.texdetail, 1, 3); }

// Once-flags of the two chip pairs.
bool coinPairLoaded = false, chipPairLoaded = false;

// A chip pair: its face and edge pictures, their textures and their once-flag.
struct TChipPair {
    bool* loaded;
    std::int32_t TEnvTextures::*face;
    std::int32_t TEnvTextures::*edge;
    const char *faceFile, *edgeFile;
};
const TChipPair kCoinPair{&coinPairLoaded, &TEnvTextures::coinFace, &TEnvTextures::coinEdge, "_echips.jpg",
                          "_echipk.jpg"};
const TChipPair kPlainPair{&chipPairLoaded, &TEnvTextures::plainFace, &TEnvTextures::plainEdge, "chips.jpg",
                           "chipk.jpg"};

// Loads the pair from the level's folder unless it was loaded already; `load` gets a picture's
// path and the texture to keep when it cannot be loaded.
void loadPairOnce(const TChipPair& pair, const std::string& folder,
                  const std::function<std::int32_t(const std::string&, std::int32_t)>& load) {
    if (*pair.loaded) return;
    TEnvTextures& t = envtex;
    t.*pair.face = load(folder + pair.faceFile, t.*pair.face);
    t.*pair.edge = load(folder + pair.edgeFile, t.*pair.edge);
    *pair.loaded = true;
}

} // namespace

bool isComputerNetSeat(int seat) {
    return !isHumanSeat(seat) && !isEmptySeat(seat) && !isDisconnectedSeat(seat, false);
}

void loadparam(const std::string& workdir) {
    const std::string path = workdir + "\\data\\bilder" + envparam.tableFolder + "\\param.txt";
    const TParamValues& shipped =
        kTableSetList[static_cast<std::size_t>(std::clamp(envparam.tableSet, 1, kTableSets) - 1)].param;
    const plat::TFileRead text = envLoader.readFile(path, plat::kSmallFileLimit);
    TParamRead read;
    if (text.ok()) {
        read = readParamText(text.bytes, shipped);
    } else {
        read.values = shipped;
        if (text.status != plat::ReadStatus::missing)
            envLoader.log("Environment: " + path + " " + text.problem() + "; the table set takes its shipped values");
        else
            read.error = "it is missing";
    }
    if (!read.error.empty())
        envLoader.log("Environment: " + path + ": " + read.error +
                      "; the keys from there on take their shipped values");
    storeParamValues(read.values, envparam);
    pk_updateTableScale();
    setClearGrey(envparam.gray);
}

void loadTableSet(const std::string& workdir, int tex) {
    const std::vector<std::int32_t> before = tableSetIds();
    envLoader.progress(70);
    envparam.tableFolder = "\\" + std::to_string(tex) + "\\env" + std::to_string(envparam.tableSet);
    loadparam(workdir);
    envLoader.caption("Umgebungstexturen laden..");
    envLoader.progress(75);
    envLoader.progress(80);
    const std::string folder = workdir + "\\data\\bilder" + envparam.tableFolder + "\\";
    TEnvTextures& t = envtex;
    t.out = loadPicture(folder + "out.jpg", t.out, false);
    envLoader.progress(85);
    envLoader.progress(90);
    t.tisch = loadPicture(folder + "tisch.jpg", t.tisch, true);
    t.tisch2 = loadPicture(folder + "tisch2.jpg", t.tisch2, false);
    t.tisch3 = loadPicture(folder + "tisch3.jpg", t.tisch3, false);
    envLoader.progress(95);
    t.tischk = loadPicture(folder + "tischk.jpg", t.tischk, false);
    t.tischk2 =
        envLoader.exists(folder + "tischk2.jpg") ? loadPicture(folder + "tischk2.jpg", t.tischk2, false) : t.tischk;
    envLoader.progress(100);
    t.tischlm = loadPicture(folder + "tischlm.jpg", t.tischlm, true);
    freeReplaced(before, tableSetIds());
}

void loadCardTextures(const std::string& workdir, int tex) {
    const std::string folder = levelFolder(workdir, tex);
    const std::vector<std::int32_t> before = cardIds();
    if (const auto pictures = kbladen(folder)) lkb(workdir, *pictures);
    loadBacks(folder);
    freeReplaced(before, cardIds());
}

void qjladen() {
    for (int s = 1; s <= 4; ++s) {
        cardtex[s][4] = qjtex[s][1];
        cardtex[s][5] = qjtex[s][2];
    }
}

void setksize() {
    envparam.cardSize = 3;
    gs.kartenmass = 1.0f;
    if (cg.spielart == kPoker) gs.kartenmass *= 0.96f;
}

void pk_loadchips(const std::string& workdir, int tex) {
    const TChipPair& pair = isCentCurrency() ? kCoinPair : kPlainPair;
    loadPairOnce(pair, levelFolder(workdir, tex),
                 [](const std::string& path, std::int32_t keep) { return loadPicture(path, keep, true); });
    envtex.chipFace = envtex.*pair.face;
    envtex.chipEdge = envtex.*pair.edge;
}

void pk_loadchips2(const std::string& workdir, int tex) {
    const auto custom = [](const std::string& path, std::int32_t keep) {
        if (envLoader.exists(path)) return envLoader.loadCustomTexture(path);
        envLoader.log("Environment: " + path + " not found; its texture stays as it was");
        return keep;
    };
    for (const TChipPair* pair : {&kCoinPair, &kPlainPair}) loadPairOnce(*pair, levelFolder(workdir, tex), custom);
}

void tutPresetSpeed() {
    if (!gs.tutorial) return;
    envparam.animSpeed = envparam.gameSpeed = envparam.dealMode = 2;
    gs.tempo = 1;
}

void loadenv(Tglapp& form, bool forceTextures, bool keepChoices) {
    // A network game's seats come from the set-up dialog's player count (entry n: n + 1 seats);
    // while no count is chosen the seats stay as they are.
    if (const int entry = choice(form, netzlobbydi, i_nl_maxspieler); pk_isNetworkGame() && entry >= 1) {
        cg.spieleranz = entry + 1;
        seatCount = cg.spieleranz;
    }
    readSeatChoices(form, keepChoices);
    const int oldTableSet = envparam.tableSet, oldDeckKind = envparam.deckKind;
    setksize();
    readGameOptions(form);
    backtex = backtexs[envparam.cardDesign - 1];

    const int tex = levelOf(form);
    if (envparam.deckKind != oldDeckKind || forceTextures) {
        form.envbild = envparam.deckKind;
        loadCardTextures(form.workdir, tex);
        if (cg.spielart == kPoker) qjladen();
    }
    if (envparam.tableSet != oldTableSet || forceTextures) {
        loadTableSet(form.workdir, tex);
        relayoutChipPlaces();
    }
    for (int seat = 2; seat <= seatCount; ++seat) {
        if (!pk_showCardsRule(seat)) continue;
        TPilePose pose{};
        getSeatHandPose(seat, pose);
        spi[seat].currentPose = pose;
        spi[seat].layoutPose = pose;
    }
}

void installTableEnvironment(Tglapp& form) {
    envLoader = formEnvLoader(form);
    // A new main form has none of the chip pairs among its custom textures yet.
    coinPairLoaded = chipPairLoaded = false;
    appServices.loadenv = [&form](bool forceTextures, bool keepChoices) { loadenv(form, forceTextures, keepChoices); };
    appServices.setksize = [] { setksize(); };
    appServices.qjladen = [] { qjladen(); };
    appServices.loadChips = [&form] { pk_loadchips(form.workdir, levelOf(form)); };
}
