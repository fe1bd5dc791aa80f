// The tutorial: lessons of scripted steps over a real table. A step shows a text, plays a
// scripted decision, opens a lesson's table from its snapshot or sets cards and seats; the frame
// polls the step until its condition holds and the player moves on.
//
// [SECTION] Step helpers: texts, buttons, seats, cards      numberIn .. fixBoardCard
// [SECTION] Step kinds: game actions, boxes, decisions      gameAction .. lessonGame
// [SECTION] Snapshots and the lesson's start                tutSnapshotPath, tutLoad, tutStart,
//                                                           tutPresetGame
// [SECTION] Moving through the steps                        tutButtonClick, tutStepBack,
//                                                           tutAdvance, tutExecStep, tutPollStep
// [SECTION] Texts and the table a step sets                 tutPhaseCode, tutFillText,
//                                                           tutSetPile, tutStackDeck
// [SECTION] Wiring                                          installTutorialServices

#include "app/tutorial.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_clicks.h"
#include "app/menu_dialogs.h"
#include "app/table_environment.h"
#include "app/text_filter.h"
#include "engine/cards/card_moves.h"
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/records/save_name.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/app_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/ingame_dialog.h"
#include "net/table_strings.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "scene/chip_world.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kTutorialGame = 3;  // start_neuesspiel's mode of the tutorial's game
constexpr int kTutorialSeats = 6; // the table every click on the panel returns to
constexpr int kLongText = 240;    // longer texts start higher in the panel
constexpr int kTextY = 6, kLongTextY = -4;
constexpr int kBoardFixStep = 183; // the step whose board card is corrected
constexpr int kShownAnzeige = 11;  // a seat's label on the open table
constexpr int kMarkerType = kChipTypeMarker;
constexpr const char* kBoxTitle = "Tutorial  ";

// Stands in for a step when tutCurrent is outside the script, so that currentStep can always
// return a reference.
const tTutAbschnitt kNoStep{};

// tutCurrent may be -1 for a moment while tutStepBack re-enters step 0, and it equals tutCount()
// once the last step is left.
const tTutAbschnitt& currentStep() {
    return tutCurrent >= 0 && tutCurrent < tutCount() ? tutsteps[static_cast<std::size_t>(tutCurrent)] : kNoStep;
}

// The number a text holds, or `fallback` when it holds none.
int numberIn(const std::string& text, int fallback) {
    // from_chars skips no white space and leaves value untouched when it fails, so the blanks are
    // passed by hand and the fallback survives. Text after the number is ignored: " 3 x" gives 3.
    int value = fallback;
    const char* end = text.data() + text.size();
    const char* at = std::find_if(text.data(), end, [](char c) { return c != ' ' && c != '\r' && c != '\n'; });
    std::from_chars(at, end, value);
    return value;
}

void showButtons(Tglapp& form, bool shown) {
    form.SetVisible(tutorialpaneldi, i_tu_weiter, shown ? 1 : 0);
    form.SetVisible(tutorialpaneldi, i_tu_zurueck, shown ? 1 : 0);
}

// Undoes what openTable changed: the open cards and the seat count, which is kept in two places
// that must agree.
void backToSixSeats() {
    gs.offenekarten = 0;
    seatCount = kTutorialSeats;
    cg.spieleranz = kTutorialSeats;
}

void leaveSeats(std::initializer_list<int> seats) {
    for (const int s : seats) gs.seats[s].status = ssEmpty;
}

void emptyTable() {
    spi[spiTalon].anz = 0;
    spi[spiTisch].anz = 0;
    clearChipsAndHands();
}

// The in-game menu's "Spiel beenden", clicked as the player would: the game ends.
void endTutorial(Tglapp& form) { form.CreateClickEvent(spielmenuedi, i_gm_beenden); }

// Damage in the text is only logged; the cards that parseTutCards returned are still used.
std::vector<TCardTyp> cardsOf(Tglapp& form, const std::string& text) {
    bool damaged = false;
    std::vector<TCardTyp> cards = parseTutCards(text, damaged);
    if (damaged) form.AppendErrorLog("Tutorial step " + std::to_string(tutCurrent) + ": a card code names no card");
    return cards;
}

// A card with a rank and a suit; the slot's card id and tag are left alone.
void putCard(TCardSlot& slot, TCardTyp card) {
    slot.card.rank = card.rank;
    slot.card.suit = card.suit;
}

// Step 183's board: a Jack of clubs as its third card becomes the Jack of diamonds.
void fixBoardCard() {
    TSpieler& board = spi[spiTisch];
    // Slots count from 1, so the third card exists only from anz 3 on.
    if (board.anz < 3) return;
    TCardEntry& card = board.slots[3].card;
    if (card.rank != rkJack || card.suit != suClubs) return;
    card.suit = suDiamonds;
    // The pile's order keeps its own copy of the cards and may be shorter than the pile. It is
    // changed only where it holds the same Jack, so that both name one card.
    if (board.order.anz >= 3 && board.order.entries[3].rank == rkJack && board.order.entries[3].suit == suClubs)
        board.order.entries[3].suit = suDiamonds;
}

// param1 chooses the action. Actions 3 and 5 both lay the step's cards on the table, but 3 first
// empties the deck, the chips and the hands, while 5 leaves them alone.
void gameAction(Tglapp& form, const tTutAbschnitt& step) {
    switch (step.param1) {
    case 1:
        tutStackDeck(form, spiTalon, step.text);
        break;
    case 2:
        ++gs.spielnr;
        cg.NewGame(cg.spielart, 1);
        break;
    case 3:
        emptyTable();
        tutSetPile(form, spiTisch, step.text);
        break;
    case 4:
        cg.NewGame(cg.spielart, 0);
        leaveSeats({1, 2, 5, 6, 7});
        break;
    case 5:
        tutSetPile(form, spiTisch, step.text);
        break;
    case 6:
        endTutorial(form);
        break;
    default:
        break;
    }
}

// Unlike a text step, a message goes on to the next step by itself once the box returns, without a
// click on the panel. tutAdvance is thus called from within tutExecStep, and consecutive messages
// nest. With spielstatus 0 the tutorial stays where it is.
void messageBox(Tglapp& form, const tTutAbschnitt& step) {
    form.InvsbDialog(tutorialpaneldi);
    form.kcon = false;
    std::string text;
    filtertext(tutFillText(form, step.text, step.param1), text);
    form.msgbox(text, kBoxTitle, 0);
    if (spielstatus != 0) tutAdvance(form, true);
}

// The scripted decision of the seat to act, as if its button had been clicked.
void scriptedDecision(const tTutAbschnitt& step) {
    struct TChoice {
        int button;
        std::int32_t amount;
    };
    // The step's number picks a button and an amount: "4" gives button 3 with 20, "6" gives button
    // 4 with 1. A text without a number gives 0 and submits nothing.
    static const plat::CArray<TChoice, 1, 6> kChoices{{{1, 0}, {2, 0}, {3, 10}, {3, 20}, {3, 60}, {4, 1}}};
    const int choice = numberIn(step.text, 0);
    if (choice < 1 || choice > 6) return;
    const TChoice& c = kChoices[choice];
    // knopfcode translates the button into the action it currently stands for, so the decision
    // depends on the buttons' state at this moment.
    cg.SubmitDecision(kDecisionButton, c.amount, gs.knopfcode[c.button], 0);
}

void openTable(Tglapp& form, const std::string& text) {
    // An empty text means six seats; "1" is raised to 2 and "12" lowered to 8.
    const int seats = std::clamp(numberIn(text, kTutorialSeats), 2, 8);
    seatCount = seats;
    cg.spieleranz = seats;
    emptyTable();
    // Stays set until a click on the panel runs backToSixSeats; tutorialShowsAllCards reports it
    // meanwhile.
    gs.offenekarten = 1;
    for (int s = 1; s <= 8; ++s) gs.tutmarker[s] = "";
    for (int s = 1; s <= 8; ++s) gs.seats[s].anzeige = kShownAnzeige;
    updateGameButtons();
    // Restarts the labels' fade from now; a label index of 0 means the seat has no label.
    for (int s = 1; s <= 8; ++s)
        if (ipanel.labels[s] != 0) form.ElementRecord(ipanel.dialog, ipanel.labels[s]).fade.start = plat::ticks();
}

// Lays the table out again for the present seat count. The layout has to come first, because the
// hand poses and chip places are taken afterwards.
void relayTable() {
    cg.SetupTableForGame(0);
    initTableLayout(false);
    for (int s = 1; s <= seatCount; ++s) {
        if (!pk_isFaceUp(s)) continue;
        TPilePose pose{};
        getSeatHandPose(s, pose);
        // Both poses are set, so a face-up hand lies at its seat at once, with no difference left
        // between where it is and where it belongs.
        spi[s].layoutPose = pose;
        spi[s].currentPose = pose;
    }
    for (int s = 1; s <= seatCount; ++s) initPlaceChips(s, true, kMarkerType);
}

// param1 1 to 8 deals the listed cards to that seat and 9 lays the table out again. With any other
// value the text is a seat count, not a card list.
void cardsAndSeats(Tglapp& form, const tTutAbschnitt& step) {
    if (step.param1 >= 1 && step.param1 <= 8)
        tutSetPile(form, step.param1, step.text);
    else if (step.param1 == 9)
        relayTable();
    else
        openTable(form, step.text);
}

// Seat 2 changes chips: three fewer of the smallest, three of the next, none of the third.
void changeSeatTwosChips() {
    tChipPlace& place = chipPlaces[2];
    // A stack of two chips ends at 0, not at -1.
    place.stacks[0].count = std::max(0, place.stacks[0].count - 3);
    // Emptied first so that addChips leaves exactly three chips here, whatever the stack held
    // before.
    place.stacks[1].count = 0;
    addChips(2, 1, 3, -1);
    place.stacks[2].count = 0;
}

// With param1 1 the step loads the saved game its text names, or changes seat 2's chips when the
// text is empty. Any other param1 starts a fresh hand with fixed positions.
void lessonGame(Tglapp& form, const tTutAbschnitt& step) {
    if (step.param1 == 1 && !step.text.empty()) {
        // The name comes from the script and becomes part of a path, so it is checked before the
        // path is built. On a refusal or a failed load the step is logged and tutAdvance is not
        // called here.
        if (!isSafeSaveName(step.text) || !cg.LoadGame(form.workdir + "\\data\\help\\" + step.text)) {
            form.AppendErrorLog("Tutorial step " + std::to_string(tutCurrent) + ": the lesson game \"" + step.text +
                                "\" cannot be loaded");
            return;
        }
        cg.RelayoutHands();
        tutPresetSpeed();
        if (step.text == "tl1")
            for (int s = 1; s <= 6; ++s) gs.stimme[s] = 4;
        // Moves on directly, so tutPollStep does not meet this step again and load the game a
        // second time. No snapshot is written for it.
        tutAdvance(form, false);
        return;
    }
    if (step.param1 == 1) {
        changeSeatTwosChips();
        return;
    }
    ++gs.spielnr;
    start_neuesspiel(form, kTutorialGame);
    // Set after start_neuesspiel so that these values hold whatever the start has chosen.
    gs.phase = kPhaseNewHand;
    gs.schritt = 0;
    gs.spielnr = 0;
    gs.akspi = 5;
    gs.dealerwahl = 5;
    gs.sb = 8;
    gs.bb = 7;
    leaveSeats({1, 3, 5, 6});
}

// Only these two kinds show the player something to read, so tutStepBack stops at no others. The
// caller must pass a valid index.
bool isTextOrMessage(int step) {
    const int kind = tutsteps[static_cast<std::size_t>(step)].kind;
    return kind == 2 || kind == 4;
}

} // namespace

std::string tutScriptPath(const Tglapp& form) { return form.workdir + "\\data\\help\\tutorial_" + form.local + ".txt"; }

// tutAdvance writes these files and tutStepBack reads them; a later pass through the same step
// number uses the same name.
std::string tutSnapshotPath(const Tglapp& form, int step) {
    return form.workdir + "\\data\\help\\tut" + std::to_string(step);
}

void tutLoad(Tglapp& form, const std::string& path) {
    // Cleared before reading, so an unreadable script leaves no steps and tutStart reports false.
    tutsteps.clear();
    const auto script = plat::readFile(path);
    if (!script) {
        form.AppendErrorLog(path + ": the tutorial's script cannot be read");
        return;
    }
    TTutScript parsed = parseTutScript(*script);
    if (!parsed.damage.empty()) form.AppendErrorLog(path + ": " + parsed.damage + "; the steps before are used");
    tutsteps = std::move(parsed.steps);
}

bool tutStart(Tglapp& form) {
    tutLoad(form, tutScriptPath(form));
    // Checked before anything of the game or the menu is changed, so a failed start leaves the
    // menu open.
    if (tutsteps.empty()) return false;
    form.InvsbDialog(startmenuedi);
    gs.tutorial = 1;
    gs.turnier = 0;
    gs.internetspiel = 0;
    // Step 0 is set directly and not entered through tutAdvance, so it does not run on entry; the
    // first poll deals with it.
    tutCurrent = 0;
    start_neuesspiel(form, kTutorialGame);
    gs.phase = kPhaseNewHand;
    gs.schritt = 0;
    gs.spielnr = 0;
    gs.akspi = 1;
    gs.dealerwahl = 1;
    gs.sb = 4;
    gs.seats[1].status = ssEmpty;
    return true;
}

// Stakes of the tutorial's table: blind, minimum raise and both units are 4, so the starting
// capital of 100 is 25 big blinds. chipsatz is set before loadChips so that the call sees the new
// value.
void tutPresetGame() {
    gs.dealerwahl = 1;
    seatCount = kTutorialSeats;
    cg.spieleranz = kTutorialSeats;
    gs.chipsatz = 2;
    appServices.loadChips();
    gs.startkapital = 100;
    gs.grundblind = 4;
    gs.potlimit = 0;
    gs.splitlimit = 0;
    gs.blindintervall = 10;
    gs.bigblind = 4;
    gs.minerhoehung = 4;
    gs.kleineinheit = 4;
    gs.grosseeinheit = 4;
}

void tutButtonClick(Tglapp& form, int e) {
    if (e != i_tu_weiter && e != i_tu_zurueck) return;
    // Must come before the step changes: tutAdvance saves a snapshot, which should hold the
    // six-seat table with closed cards.
    backToSixSeats();
    if (e == i_tu_weiter) {
        showButtons(form, false);
        tutAdvance(form, true);
    } else {
        tutStepBack(form);
    }
}

// Goes back to an earlier text or message, loads its snapshot and enters it again. Example: at
// step 12 of kind 6 the search starts at 10, passing over step 11, and if step 8 is the next text,
// tut8 is loaded. Returns false when no such step or snapshot exists.
bool tutStepBack(Tglapp& form) {
    if (tutsteps.empty()) return false;
    // After the last step tutCurrent lies past the end of the script.
    int step = std::min(tutCurrent, tutCount() - 1);
    if (step > 0 && tutsteps[static_cast<std::size_t>(step)].kind == 6) --step;
    step = std::max(step - 1, 0);
    while (step > 0 && !isTextOrMessage(step)) --step;
    // The search also ends at step 0, which need not be a text or message itself.
    if (!isTextOrMessage(step)) return false;
    if (!cg.LoadGame(tutSnapshotPath(form, step))) {
        form.AppendErrorLog(tutSnapshotPath(form, step) + ": the tutorial's snapshot cannot be loaded");
        return false;
    }
    cg.RelayoutHands();
    // The loaded snapshot may bring the open table back, although tutButtonClick has just closed
    // it.
    if (gs.offenekarten)
        for (int s = 1; s <= seatCount; ++s) initPlaceChips(s, false, kMarkerType);
    tutPresetSpeed();
    // One step too low on purpose, since tutAdvance counts up before it enters the step. Without a
    // new snapshot the loaded one stays as it is.
    tutCurrent = step - 1;
    tutAdvance(form, false);
    return true;
}

void tutAdvance(Tglapp& form, bool snapshot) {
    // Saved before counting up, so the file carries the number of the step being left and holds
    // the table as that step left it.
    if (snapshot && tutCurrent >= 0) cg.SaveGame(tutSnapshotPath(form, tutCurrent), "", 1);
    ++tutCurrent;
    if (tutCurrent >= tutCount()) {
        endTutorial(form);
        return;
    }
    const int kind = currentStep().kind;
    // Kinds 1 and 6 only wait, and kind 5 must wait for a seat's turn, so these three are left to
    // tutPollStep.
    if (kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 8 || kind == 9) tutExecStep(form);
    // 0 marks the decision as not yet submitted.
    if (kind == 5) gs.tutseat = 0;
}

void tutExecStep(Tglapp& form) {
    if (tutCurrent == kBoardFixStep) fixBoardCard();
    const tTutAbschnitt step = currentStep(); // a step may load the script's game anew
    switch (step.kind) {
    case 2: {
        gs.tutmark1 = step.param1;
        gs.tutmark2 = step.param2;
        std::string text;
        // Placeholders are filled before filtering, so inserted names and fragments pass through
        // the filter as well.
        filtertext(tutFillText(form, step.text, step.param1), text);
        form.SetCaption(tutorialpaneldi, i_tu_text, text);
        // Measured on the script's raw text, before names are filled in.
        form.ElementRecord(tutorialpaneldi, i_tu_text).y =
            static_cast<std::int16_t>(step.text.size() > kLongText ? kLongTextY : kTextY);
        showButtons(form, false);
        // A positive tutSkip lets that many text steps pass without opening the panel; their
        // caption and marks are set all the same.
        if (tutSkip < 1)
            form.ShowDialog(tutorialpaneldi);
        else
            --tutSkip;
        break;
    }
    case 3:
        gameAction(form, step);
        break;
    case 4:
        messageBox(form, step);
        break;
    case 5:
        scriptedDecision(step);
        break;
    case 7:
        cardsAndSeats(form, step);
        break;
    case 8:
        // Longer markers are cut to 32 characters.
        if (step.param1 >= 1 && step.param1 <= 8) gs.tutmarker[step.param1] = step.text.substr(0, 32);
        break;
    case 9:
        lessonGame(form, step);
        break;
    default:
        break;
    }
}

// Returns true while the step waits for the table to play on (kinds 1 and 5), and false while it
// waits for the player or has just moved on. The installed service passes on the opposite value.
bool tutPollStep(Tglapp& form) {
    const tTutAbschnitt& step = currentStep();
    switch (step.kind) {
    case 1: {
        if (tutPhaseCode() != numberIn(step.text, -1)) {
            showButtons(form, false);
            return true;
        }
        // The phase is reached, but the buttons appear only once no bubble is showing and no card
        // move is queued.
        showButtons(form, !gs.blasen.anyShowing && movequeueCount == 0);
        return false;
    }
    case 6:
        showButtons(form, true);
        return false;
    case 3:
    case 7:
    case 8:
    case 9:
        tutExecStep(form);
        tutAdvance(form, true);
        return false;
    case 5:
        // tutseat remembers who acted, so the decision is submitted once although the frame keeps
        // polling.
        if (gs.tutseat == 0 && gs.wartet == 2) {
            gs.tutseat = gs.akspi;
            gs.tutschritt = gs.schritt;
            tutExecStep(form);
            showButtons(form, false);
        }
        // The decision is done when another seat is to act. The end of the street counts too,
        // since akspi may still name the same seat then.
        if (gs.tutseat != 0 && (gs.akspi != gs.tutseat || gs.zugstatus == kMoveNextStreet)) {
            tutAdvance(form, true);
            return false;
        }
        return true;
    default: // text and message steps ran when they were entered; a step of no kind is passed
        tutAdvance(form, true);
        return false;
    }
}

// Packs phase and step into the one number a waiting step compares: phase 1 at schritt 5 gives
// 1005, phase 4 gives 3005 and phase 9 gives 8005. Phase 3 falls to the default, where schritt 5
// gives 10.
int tutPhaseCode() {
    int part = 0;
    switch (gs.phase) {
    case 0:
        break;
    case 1:
        part = 1000;
        break;
    case 2:
        part = 2000;
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        part = 1000 * (gs.phase - 1);
        break;
    default: // another phase takes the step's own number as its phase part
        part = gs.schritt;
        break;
    }
    return part + gs.schritt;
}

// Replaces %1 to %8 by that seat's name, %a by the name of `seat` and %b to %d by word fragments
// matching its sex. What is inserted is not searched again, so a percent sign in a name stays as
// it is.
std::string tutFillText(Tglapp& form, const std::string& text, int seat) {
    auto nameOf = [](int s) {
        if (s < 1 || s > 8 || gs.spielername[s].empty()) return std::string();
        std::string name;
        cg.PlayerDisplayName(s, false, name, "");
        return name;
    };
    auto pronoun = [&](char which) {
        if (seat < 1 || seat > 8) return std::string();
        const bool female = gs.weiblich[seat] != 0;
        // Women use the fragments f_b to f_d and men f_e to f_g: %c gives f_c or f_f.
        const char fragment = static_cast<char>((female ? 'b' : 'e') + (which - 'b'));
        return form.frag(std::string("f_") + fragment);
    };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const char c = text[i + 1];
        std::string replacement;
        if (c >= '1' && c <= '9') replacement = nameOf(c - '0');
        if (c == 'a') replacement = nameOf(seat);
        if (c >= 'b' && c <= 'd') replacement = pronoun(c);
        // An unknown code, an empty seat or a missing fragment leaves the percent sign in the
        // text, and the next character is then copied normally.
        if (replacement.empty()) {
            result += text[i];
            continue;
        }
        result += replacement;
        ++i;
    }
    return result;
}

// Replaces the pile's content: its count becomes the number of cards read, up to kPileSlots, and a
// text without cards empties it. saveOrder then brings the stored order in line.
void tutSetPile(Tglapp& form, int pile, const std::string& cards) {
    TSpieler& p = pileByNumber(pile);
    const std::vector<TCardTyp> list = cardsOf(form, cards);
    const int n = std::min(static_cast<int>(list.size()), kPileSlots);
    for (int k = 1; k <= n; ++k) putCard(p.slots[k], list[static_cast<std::size_t>(k - 1)]);
    p.anz = n;
    saveOrder(p);
}

// Overwrites the pile from the top down, so the first card listed is the top one: with 52 cards,
// three listed cards go to slots 52, 51 and 50. The count stays the same and surplus cards are
// dropped. The replaced cards are not moved elsewhere, so a listed card can occur twice; for the
// deck this is logged below.
void tutStackDeck(Tglapp& form, int pile, const std::string& cards) {
    TSpieler& p = pileByNumber(pile);
    const std::vector<TCardTyp> list = cardsOf(form, cards);
    int slot = p.anz;
    for (const TCardTyp& card : list) {
        if (slot < 1) break;
        putCard(p.slots[slot--], card);
    }
    saveOrder(p);
    if (pile != spiTalon) return;
    // The dealing takes the top cards in the order the leading machine of a network table
    // sends them: the plain string read back as a sent one.
    if (!parseDeckString(p, buildDeckString(p), pk_countSeated(false)))
        form.AppendErrorLog("Tutorial step " + std::to_string(tutCurrent) + ": the stacked deck holds a card twice");
}

// The poll service keeps a reference to form, so form must outlive the services.
void installTutorialServices(Tglapp& form) {
    appServices.tutPollStep = [&form] { return !tutPollStep(form); };
    appServices.tutPresetGame = [] { tutPresetGame(); };
    appServices.tutorialShowsAllCards = [] { return gs.offenekarten != 0; };
}
