// The game object `cg` (TCG): a header (game kind, one image per pile, seat count, frame-step
// fields), the game state `gs`, the highscore table and the chip-queue snapshot. It has no
// virtual functions and no managed fields: it is zeroed, copied and saved as raw memory. Its
// first 17,784 + 154,824 bytes are, byte for byte, the saved game's header and game state.
// TCG's members are defined by group in engine/hand/ and engine/records/; each group below names
// its files.
#pragma once

#include "engine/cards/card_list.h"
#include "engine/cards/piles.h"
#include "engine/game_state.h"
#include "engine/hand/game_result.h"
#include "engine/records/highscore.h"
#include "engine/services/chip_transfer.h"
#include "platform/checked_array.h"
#include "platform/record.h"

#include <cstdint>
#include <string>

inline constexpr std::uint8_t kPokerKind = 7;

// Who acts for a seat on this machine (TPileImage.computer).
enum TSeatController : std::uint8_t {
    scLocalHuman = 0,
    scComputer = 1,
    scRemoteHuman = 2,
};

#pragma pack(push, 1)
// One pile's cards without their poses (676 bytes).
struct TPileImage {
    plat::CArray<TCardEntry, 1, kPileSlots> cards;
    std::int32_t anz;
    std::int32_t nr;
    std::uint8_t computer; // TSeatController; never touched by pileToImage / imageToPile
    std::uint8_t reserved673[3];
};

// The chip animator's transfer queue as kept with a saved game (116 bytes).
struct TChipQueueImage {
    std::int32_t count;
    plat::CArray<tChipTransfer, 1, 11> entries;
    std::uint8_t reserved114[2];
};

struct TCG {
    std::uint8_t spielart; // always 7 (poker)
    std::uint8_t reserved1[3];
    plat::CArray<TPileImage, 0, kPileCount> spibild; // one image per pile; [0] unused
    std::uint8_t reserved14200[3564];
    std::uint8_t astatuskopie; // aStatus when the game was saved
    std::uint8_t reserved17765[3];
    std::int32_t spieleranz; // seats of the game (2..8)
    std::int32_t framenr;    // frame counter of the frame step
    std::int32_t mauszelle;  // mouse cell x/2 + 64 * (y/2) sampled by the frame step
    std::int32_t pickzelle;  // mouse cell of the last card pick; 0 forces a new pick
    TGameState gs;
    THighscoreTable hs;
    TChipQueueImage chipqueue;

    // One tick of the running game (game_tick.cpp): the seat to act decides when it is not
    // the local human, bubbles time out, then one hand step unless something still waits.
    void GameTick();

    // Decisions and the start of a game or hand (decisions.cpp, new_game.cpp).
    // Asks the seat `akspi` for a decision of `kind` (98 betting).
    void PrepareDecision(std::int32_t kind);
    // Offers a decision (DecisionKind): a button and a chip stack always count, a card choice
    // only while cards may be chosen, a table pick only while cards or stacks may be clicked. Value and code are
    // kept as 16-bit numbers; the next hand step applies them.
    void SubmitDecision(std::uint8_t kind, std::int32_t value, std::int32_t code, std::uint8_t noSend);
    // continueGame 0: a new game; any other value: the next hand of the running game.
    void NewGame(std::uint8_t kind, std::int32_t continueGame);

    // The game dialog (decision_buttons.cpp, ingame_dialog_layout.cpp, round_reset.cpp).
    void BuildDecisionButtons(std::int32_t kind);
    // Fills `ingamedi` from the decision record and shows it to the local human unless noShow.
    void RefreshGameDialog(std::uint8_t noShow);
    // Places `ingamedi` and its visible buttons by the screen's aspect class.
    void LayoutGameDialog();
    // Button widths and places by the poker terms; with loadHelp the in-game help topic.
    void SetupTableForGame(std::uint8_t loadHelp);
    // Re-lays the table and every visible hand.
    void RelayoutHands();
    void ResetRound();

    // Results (show_result.cpp, standings.cpp, highscores.cpp, game_end.cpp).
    // Records the hand (unless reshow), shows the result box and the standings, and goes on.
    void ShowResult(const TGameResult& result, bool reshow);
    // Fills the standings; mode 1 shows the last hand's results, mode 0 the stakes of this hand.
    void ShowStandings(int mode);
    void ShowGameEndMessage(bool network);
    // At the end of a local game: enters the human's score and gives the message text.
    void AddHighscoreText(std::string& text);
    // The seat's name, or "Spieler " + seat; a non-empty override replaces it. With shorten it
    // is cut to fit a standings cell and then ends in "..".
    void PlayerDisplayName(int seat, bool shorten, std::string& name, const std::string& override) const;
    // Empty for 0, else the money text, with "+ " in front of a gain.
    void FormatPoints(std::int32_t value, std::string& text) const;
    // hs.dat: read tolerantly (a missing or damaged file gives the empty table), written safely.
    void LoadHighscores();
    void SaveHighscores() const;
    // Every place empty ("f_leer"), then saved and message 6.
    void ResetHighscores();

    // Saved games (saved_game.cpp): <name>.pok, <name>._pok and <name>.scc, name given
    // without extension. SaveGame: 0 when saved or when overwriting was declined, 1 when
    // writing failed (the old save is then kept whole); title fills messages 7 and 8, silent
    // shows neither. LoadGame checks all three files before anything changes: false leaves
    // the running game as it was.
    std::uint8_t SaveGame(const std::string& name, const std::string& title, std::uint8_t silent);
    bool LoadGame(const std::string& name);
    // After a successful load: the score columns, then the table, captions and chip queue.
    void RefreshAfterLoad();
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(TPileImage, 676);
KESTROVA_RECORD_OFFSET(TPileImage, anz, 664);
KESTROVA_RECORD_OFFSET(TPileImage, nr, 668);
KESTROVA_RECORD_OFFSET(TPileImage, computer, 672);
KESTROVA_RECORD_SIZE(TChipQueueImage, 116);
KESTROVA_RECORD_OFFSET(TChipQueueImage, entries, 4);
KESTROVA_RECORD_OFFSET(TCG, spibild, 4);
KESTROVA_RECORD_OFFSET(TCG, reserved14200, 14200);
KESTROVA_RECORD_OFFSET(TCG, astatuskopie, 17764);
KESTROVA_RECORD_OFFSET(TCG, spieleranz, 17768);
KESTROVA_RECORD_OFFSET(TCG, framenr, 17772);
KESTROVA_RECORD_OFFSET(TCG, mauszelle, 17776);
KESTROVA_RECORD_OFFSET(TCG, pickzelle, 17780);
KESTROVA_RECORD_OFFSET(TCG, gs, 17784);
KESTROVA_RECORD_OFFSET(TCG, hs, 172608);
KESTROVA_RECORD_OFFSET(TCG, chipqueue, 198048);
KESTROVA_RECORD_SIZE(TCG, 198164);

// The bytes of `cg` that a saved game stores first: the header, then `gs`.
inline constexpr std::size_t kSavedHeaderSize = offsetof(TCG, gs);
inline constexpr std::size_t kSavedStateSize = sizeof(TGameState);

// The one game object; zero-filled with kind 7 from program start (createGameObject).
extern TCG cg;
// Its game state.
extern TGameState& gs;

// 0 no game, 1 a game runs, 2 paused by the in-game menu. Written by the application and by
// loading a game whose hand is over.
extern std::uint8_t spielstatus;

// cg := zero-filled, TCG.spielart := 7, TCG.spielartmenue := 7.
void createGameObject();
// Every global of the engine as a freshly started program has it (the game object included);
// the service tables and the dialog ids are left as they are. Defined in engine_globals.cpp.
void resetEngineGlobals();

// The pile's cards 1..anz, its count and number into the image (later entries keep their
// values), and back; poses, flights and the order list of the pile are left alone.
void pileToImage(TPileImage& image, const TSpieler& pile);
void imageToPile(const TPileImage& image, TSpieler& pile);
