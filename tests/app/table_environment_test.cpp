// The table environment: param.txt read key by key, the speed table, the card faces cut from
// their sheets and loaded as kb<s><n>.jpg, and which pictures a table set loads from where,
// through a loader that records every file it is asked for.
#include "game_folder.h"

#include "app/card_pictures.h"
#include "app/env_param_file.h"
#include "app/env_speeds.h"
#include "app/table_environment.h"
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "net/net_session.h"
#include "net/net_wiring.h"
#include "net/netz.h"
#include "platform/files.h"
#include "platform/image_jpeg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// [SECTION] param.txt

struct ParamCase {
    const char* text;
    int keysRead;       // keys read before the reader stopped
    int key;            // the key whose value is checked (index in key order)
    std::int32_t value; // its value
};

// A whole file with `key` given as `value` (two characters).
std::string paramFile(int key, const std::string& value) {
    std::string text;
    for (int k = 0; k < static_cast<int>(kParamKeys.size()); ++k)
        text += std::string(kParamKeys[static_cast<std::size_t>(k)]) + (k == key ? value : std::string("33")) + "\r\n";
    return text;
}

TEST(ParamFile, ValuesAreTwoCharactersAfterTheirKeyInKeyOrder) {
    const TParamValues shipped{10, 22, 2, 2, 6, 10, 10, 1, 10, 10, 1, 18, 0, 30};
    const std::string rund17 = paramFile(0, "17"), gray5 = paramFile(11, " 5"), gray05 = paramFile(11, "05");
    const std::string grayLetters = paramFile(11, "ab"), grayBlanks = paramFile(11, "  ");
    // gray= moved before wlight=: the search for wlight= passes it, gray= is not found after.
    std::string swapped = paramFile(-1, "");
    swapped = "gray=44\r\n" + swapped.substr(0, swapped.find("gray=")) + swapped.substr(swapped.find("transparenz="));
    std::string commented = "; Holztisch\r\nfoo=99 " + paramFile(11, "07") + "extra=12";
    commented.insert(commented.find("tbreite="), "# a comment\r\nbreite=88\r\n");
    const std::string cut = paramFile(-1, "").substr(0, paramFile(-1, "").find("ref_weg=") + 9);
    const std::vector<ParamCase> cases{
        {rund17.c_str(), 14, 0, 17},
        {gray5.c_str(), 14, 11, 5},
        {gray05.c_str(), 14, 11, 5},
        {commented.c_str(), 14, 11, 7},
        {commented.c_str(), 14, 2, 33},    // "breite=88" is no key of its own
        {grayLetters.c_str(), 11, 11, 18}, // no number: gray and the keys after it shipped
        {grayLetters.c_str(), 11, 13, 30},
        {grayLetters.c_str(), 11, 10, 33}, // the keys before it keep what was read
        {grayBlanks.c_str(), 11, 11, 18},
        {swapped.c_str(), 11, 11, 18}, // out of order
        {swapped.c_str(), 11, 12, 0},
        {cut.c_str(), 13, 13, 30}, // the last value cut short
        {"", 0, 0, 10},            // an empty file: every value shipped
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TParamRead read = readParamText(c.text, shipped);
        EXPECT_EQ(read.keysRead, c.keysRead);
        EXPECT_EQ(read.error.empty(), c.keysRead == 14);
        EXPECT_EQ(read.values[static_cast<std::size_t>(c.key)], c.value);
    }
}

TEST(ParamFile, RundGivesTheTableModelByItsUnitsDigit) {
    TEnvParam env;
    TParamValues values = kTableSetList[0].param;
    for (const auto& [rund, model] : std::map<int, int>{{17, 7}, {10, 0}, {3, 3}, {29, 9}}) {
        values[0] = rund;
        values[1] = model == 3 ? 0 : 12; // reflection
        storeParamValues(values, env);
        EXPECT_EQ(env.tableModel, model) << rund;
        EXPECT_EQ(env.reflectionOn, model == 3 ? 0 : 1);
    }
}

// [SECTION] Speeds

TEST(SpeedTable, FlightByAnimationSpeedStepAndBubbleByGameSpeed) {
    struct Case {
        int entry;
        bool developer, poker;
        int flight, step, bubble;
    };
    const Case cases[] = {
        {1, false, true, 5, 1600, 2800}, {1, true, true, 2, 1600, 2800}, {2, false, true, 10, 1200, 1700},
        {3, false, true, 16, 800, 1000}, {4, false, true, 22, 725, 899}, {4, true, true, 22, 725, 899},
        {4, false, false, 22, 500, 620}, {5, false, true, 28, 140, 400}, {5, true, true, 50, 140, 400},
        {6, false, true, 44, 20, 50},    {6, true, true, 100000, 0, 0},  {0, false, true, 22, 725, 899},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << (c.developer ? " developer" : "")
                                        << (c.poker ? " poker" : ""));
        TEnvParam env;
        env.animSpeed = env.gameSpeed = c.entry;
        applySpeedTable(env, c.developer, c.poker);
        EXPECT_EQ(env.flightSpeed, c.flight);
        EXPECT_EQ(env.stepDelay, c.step);
        EXPECT_EQ(env.bubbleTime, c.bubble);
    }
    // The flight follows the animation speed, the step the game speed.
    TEnvParam env;
    env.animSpeed = 1;
    env.gameSpeed = 5;
    applySpeedTable(env, false, true);
    EXPECT_EQ(env.flightSpeed, 5);
    EXPECT_EQ(env.stepDelay, 140);
}

// [SECTION] Card faces

// A sheet of 4 x 8 cells of w x h pixels, each cell one colour: red = column, green = row,
// blue = sheet.
plat::Picture cellSheet(int w, int h, int sheet) {
    plat::Picture p(4 * w, 8 * h, 3);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::uint8_t* c = p.at(x, y);
            c[0] = static_cast<std::uint8_t>(40 + 60 * (x / w));
            c[1] = static_cast<std::uint8_t>(20 + 30 * (y / h));
            c[2] = static_cast<std::uint8_t>(60 + 120 * sheet);
        }
    return p;
}

struct CellColour {
    int column, row, sheet;
};

void expectCell(const plat::Picture& picture, CellColour cell, int tolerance) {
    for (const auto& [x, y] : {std::pair{0, 0}, {picture.width - 1, picture.height - 1}, {picture.width / 2, 3}}) {
        const std::uint8_t* c = picture.at(x, y);
        EXPECT_NEAR(c[0], 40 + 60 * cell.column, tolerance) << x << "," << y;
        EXPECT_NEAR(c[1], 20 + 30 * cell.row, tolerance) << x << "," << y;
        EXPECT_NEAR(c[2], 60 + 120 * cell.sheet, tolerance) << x << "," << y;
    }
}

// The cell of each card picture: pictures 1..8 from the deck sheet's row 8 - n, 9..13 from the
// poker sheet's row 13 - n, the suits from the right, the joker in the poker sheet's top row.
CellColour cellOf(int s, int n) {
    if (n <= 8) return {4 - s, 8 - n, 0};
    if (n <= 13) return {4 - s, 13 - n, 1};
    return {3, 0, 1};
}

TEST(CardFaces, EachPictureIsCutFromItsCell) {
    const TCardPictures pictures = cutCardPictures(cellSheet(10, 16, 0), cellSheet(10, 16, 1));
    for (int s = 1; s <= 4; ++s)
        for (int n = 1; n <= (s == 1 ? 14 : 13); ++n) {
            SCOPED_TRACE(testing::Message() << "suit " << s << " picture " << n);
            ASSERT_EQ(pictures[s][n].width, 10);
            ASSERT_EQ(pictures[s][n].height, 16);
            expectCell(pictures[s][n], cellOf(s, n), 0);
        }
    EXPECT_EQ(pictures[2][14].width, 0) << "only suit 1 has a joker";
}

TEST(CardFaces, CellsOfAFractionalSizeAreRoundedAndBlackBeyondTheSheet) {
    // Cells of 10.25 x 16.5 pixels; the poker sheet is shorter than the deck sheet.
    plat::Picture deck(41, 132, 3), poker(41, 40, 3);
    std::fill(deck.bytes.begin(), deck.bytes.end(), 200);
    std::fill(poker.bytes.begin(), poker.bytes.end(), 100);
    const TCardPictures pictures = cutCardPictures(deck, poker);
    EXPECT_EQ(pictures[1][1].width, 10);
    EXPECT_EQ(pictures[1][1].height, 16); // 16.5 to the even neighbour
    // Picture 13 ("6") lies in the poker sheet's row 0, picture 9 ("2") in row 4 at y = 66:
    // beyond the 40 rows of this poker sheet, so black.
    EXPECT_EQ(pictures[1][13].at(0, 0)[0], 100);
    EXPECT_EQ(pictures[1][9].at(0, 0)[0], 0);
    EXPECT_EQ(pictures[1][11].at(5, 6)[0], 100); // row 2 starts at y = 33: its first 7 rows are in
    EXPECT_EQ(pictures[1][11].at(5, 7)[0], 0);
}

// [SECTION] The loading, recorded

// Records every texture loaded: the path, and an id of its own for each.
struct RecordingLoader {
    std::vector<std::string> loaded, logged;
    std::map<std::int32_t, std::string> byId;
    std::int32_t next = 100;

    RecordingLoader() {
        envLoader = fileEnvLoader();
        envLoader.loadTexture = [this](const std::string& path) {
            loaded.push_back(path);
            byId[next] = path;
            return next++;
        };
        envLoader.uploadPicture = [this](const plat::Picture&) {
            loaded.push_back("<memory>");
            return next++;
        };
        envLoader.log = [this](const std::string& line) { logged.push_back(line); };
    }
    ~RecordingLoader() { envLoader = fileEnvLoader(); }
};

void writeSheets(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::string error;
    plat::writeFileSafely((folder / "kb0.jpg").string(), *plat::encodeJpeg(cellSheet(24, 32, 0), 95, error));
    plat::writeFileSafely((folder / "kbp0.jpg").string(), *plat::encodeJpeg(cellSheet(24, 32, 1), 95, error));
    for (const char* name : {"s0.jpg", "h0.jpg", "h1.jpg", "h2.jpg"})
        plat::writeFileSafely((folder / name).string(), *plat::encodeJpeg(cellSheet(4, 4, 0), 90, error));
}

class CardTextures : public testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        sheets = std::filesystem::current_path() / "data" / "cutbilder";
        writeSheets(sheets / "2");
    }
    static void resetEngine() {
        createGameObject();
        installNullServices();
        envparam = {};
    }
    GameFolder folder;
    std::filesystem::path sheets;
};

TEST_F(CardTextures, EachFaceIsWrittenAsKbFileAndLoadedFromThere) {
    std::filesystem::remove_all("data/bilder");
    std::filesystem::rename(sheets, "data/bilder");
    RecordingLoader loader;
    loadCardTextures(folder.path().string(), 2);
    EXPECT_TRUE(loader.logged.empty());
    for (int s = 1; s <= 4; ++s)
        for (int n = 1; n <= 13 + (s == 1); ++n) {
            SCOPED_TRACE(cardPictureFileName(s, n));
            const std::string path = loader.byId.at(cardtex[s][n]);
            EXPECT_EQ(path, folder.path().string() + "\\" + cardPictureFileName(s, n));
            // The file holds the cell, as far as JPEG keeps it.
            std::string error;
            const auto picture = plat::decodeJpeg(*plat::readFile(path), 3, plat::RowOrder::TopDown, error);
            ASSERT_TRUE(picture);
            expectCell(*picture, cellOf(s, n), 12);
        }
    EXPECT_EQ(cardPictureFileName(1, 1), "kb11.jpg");
    EXPECT_EQ(cardPictureFileName(4, 13), "kb413.jpg");
    EXPECT_EQ(cardPictureFileName(1, 14), "kb114.jpg");
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(cardtex[s][14], cardtex[1][14]);
    std::set<std::int32_t> faces;
    for (int s = 1; s <= 4; ++s)
        for (int n = 1; n <= 13; ++n) faces.insert(cardtex[s][n]);
    EXPECT_EQ(faces.size(), 52u);
    EXPECT_EQ(backtex, backtexs[0]);
    EXPECT_NE(s0tex, 0);
}

TEST_F(CardTextures, QjladenPutsBackTheJacksAndQueensLoaded) {
    std::filesystem::remove_all("data/bilder");
    std::filesystem::rename(sheets, "data/bilder");
    RecordingLoader loader;
    loadCardTextures(folder.path().string(), 2);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(qjtex[s][1], cardtex[s][4]);
        EXPECT_EQ(qjtex[s][2], cardtex[s][5]);
        cardtex[s][4] = cardtex[s][5] = 7; // another deck's pictures
    }
    qjladen();
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(loader.byId.at(cardtex[s][4]), folder.path().string() + "\\" + cardPictureFileName(s, 4));
        EXPECT_EQ(loader.byId.at(cardtex[s][5]), folder.path().string() + "\\" + cardPictureFileName(s, 5));
    }
}

TEST_F(CardTextures, AnUnwritableFolderGivesTheFacesFromMemoryAndOneLogLine) {
    std::filesystem::remove_all("data/bilder");
    std::filesystem::rename(sheets, "data/bilder");
    RecordingLoader loader;
    envLoader.writeFile = [](const std::string&, const std::string&) { return false; };
    loadCardTextures(folder.path().string(), 2);
    EXPECT_EQ(std::count(loader.loaded.begin(), loader.loaded.end(), "<memory>"), 53);
    ASSERT_EQ(loader.logged.size(), 1u);
    EXPECT_NE(loader.logged[0].find("cannot be written"), std::string::npos);
}

TEST_F(CardTextures, AMissingSheetIsLoggedOnceAndTheFacesStay) {
    RecordingLoader loader;
    cardtex[3][7] = 42;
    loadCardTextures((folder.path() / "nowhere").string(), 2);
    EXPECT_EQ(cardtex[3][7], 42);
    ASSERT_EQ(std::count_if(loader.logged.begin(), loader.logged.end(),
                            [](const std::string& l) { return l.find("kb0.jpg") != std::string::npos; }),
              1);
}

// [SECTION] Table sets

class TableSets : public testing::Test {
protected:
    void SetUp() override {
        createGameObject();
        installNullServices();
        envparam = {};
        envtex = {};
    }
    // Level 2 as a copy of the shipped one that the test may change.
    std::filesystem::path ownLevelTwo() {
        const std::filesystem::path link = folder.path() / "data" / "bilder" / "2";
        const std::filesystem::path shipped = std::filesystem::read_symlink(link);
        std::filesystem::remove(link);
        std::filesystem::copy(shipped, link, std::filesystem::copy_options::recursive);
        return link;
    }
    GameFolder folder;
    std::string workdir = folder.path().string();
};

TEST_F(TableSets, AtLevelTwoEveryPictureComesFromFolderTwo) {
    RecordingLoader loader;
    envparam.tableSet = 3;
    loadTableSet(workdir, 2);
    loadCardTextures(workdir, 2);
    EXPECT_EQ(envparam.tableFolder, "\\2\\env3");
    ASSERT_FALSE(loader.loaded.empty());
    for (const std::string& path : loader.loaded) {
        const bool cardFile = path.rfind(workdir + "\\kb", 0) == 0;
        EXPECT_TRUE(cardFile || path.rfind(workdir + "\\data\\bilder\\2\\", 0) == 0) << path;
    }
    EXPECT_EQ(loader.byId.at(envtex.tisch), workdir + "\\data\\bilder\\2\\env3\\tisch.jpg");
    EXPECT_EQ(loader.byId.at(envtex.tisch2), workdir + "\\data\\bilder\\2\\env3\\tisch2.jpg");
    EXPECT_EQ(loader.byId.at(s0tex), workdir + "\\data\\bilder\\2\\s0.jpg");
    EXPECT_EQ(envparam.tableModel, 3);
    EXPECT_TRUE(loader.logged.empty());
}

TEST_F(TableSets, AMissingOptionalPictureKeepsItsTextureAndTischk2FollowsTischk) {
    RecordingLoader loader;
    envparam.tableSet = 3; // with an inset
    loadTableSet(workdir, 2);
    const std::int32_t inset = envtex.tisch2;
    ASSERT_NE(inset, 0);
    envparam.tableSet = 1; // the flat table: no inset, a front edge, no tischk2
    loadTableSet(workdir, 2);
    EXPECT_EQ(envtex.tisch2, inset);
    EXPECT_EQ(loader.byId.at(envtex.tischk), workdir + "\\data\\bilder\\2\\env1\\tischk.jpg");
    EXPECT_EQ(envtex.tischk2, envtex.tischk);
    EXPECT_TRUE(loader.logged.empty());
}

TEST_F(TableSets, AMissingRequiredPictureIsLoggedOnceAndKeepsItsTexture) {
    const std::filesystem::path env = ownLevelTwo() / "env1";
    std::filesystem::remove(env / "tischlm.jpg");
    RecordingLoader loader;
    envtex.tischlm = 77;
    envparam.tableSet = 1;
    loadTableSet(workdir, 2);
    EXPECT_EQ(envtex.tischlm, 77);
    ASSERT_EQ(loader.logged.size(), 1u);
    EXPECT_NE(loader.logged[0].find("tischlm.jpg"), std::string::npos);
    EXPECT_NE(envtex.tisch, 0);
}

TEST_F(TableSets, AFaultyParamFileKeepsWhatWasReadAndLogsOneLine) {
    const std::filesystem::path param = ownLevelTwo() / "env5" / "param.txt";
    plat::writeFileSafely(param.string(), "rund=13\r\nreflection=xx\r\n");
    RecordingLoader loader;
    envparam.tableSet = 5;
    loadTableSet(workdir, 2);
    EXPECT_EQ(envparam.tableModel, 3) << "read before the fault";
    EXPECT_EQ(envparam.reflection, kTableSetList[4].param[1]) << "shipped after it";
    EXPECT_EQ(envparam.gray, kTableSetList[4].param[11]);
    ASSERT_EQ(loader.logged.size(), 1u);
    EXPECT_NE(loader.logged[0].find("reflection="), std::string::npos);

    std::filesystem::remove(param);
    loader.logged.clear();
    loadTableSet(workdir, 2);
    EXPECT_EQ(envparam.tableModel, 7);
    EXPECT_EQ(loader.logged.size(), 1u);
}

} // namespace

// [SECTION] Network seats

TEST(NetworkSeatChoices, OnlyTheComputerSeatsOfTheTableFromEveryOwnSeat) {
    createGameObject();
    installNullServices();
    netServices = {};
    installNetServices();
    createSessions();
    TNetz& n = *netz;
    n.isHost = true;
    n.phase = 2;
    seatCount = 4;
    const TNetzSeatState states[] = {SeatHost, SeatClient, SeatComputer, SeatDisconnected};
    for (int s = 1; s <= 8; ++s) n.seats[s].state = s <= 4 ? states[s - 1] : SeatClosed;
    for (int own = 1; own <= 2; ++own) {
        n.ownSeat = own;
        n.isHost = own == 1;
        n.isClient = own != 1;
        for (int local = 1; local <= 8; ++local)
            EXPECT_EQ(isComputerNetSeat(local), netServices.netSeat(local) == 3)
                << "own seat " << own << ", local seat " << local;
    }
    freeSessions();
    installNullServices();
}
