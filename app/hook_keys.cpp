/*
 * Passes each key press through a fixed chain of handlers, several of which may act on the same
 * key. Chat and Esc work for every player, while the mirror offsets, the restart and the test save
 * need developer mode, held in form.beta. The typed keys collect in a buffer whose end is compared
 * with the code word, and a match flips that mode. The handlers decide by the game status, the
 * session phase and the visible dialogs, so the order of the chain matters.
 */
#include "app/hook_keys.h"

#include "app/field_prompts.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_dialogs.h"
#include "app/net_setup.h"
#include "app/score_and_saves.h"
#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "engine/services/sound_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/net_session.h"
#include "platform/files.h"
#include "platform/rounding.h"
#include "scene/menu_background.h"

#include <algorithm>

namespace {

// A longer code word could not match, as the buffer never reaches its length.
constexpr std::size_t kKeyBufferLength = 33;
constexpr float kMirrorStep = 0.002f;

// Letter keys carry the code of their upper-case character, whether Shift is held or not.
enum TKey : int {
    vkEnter = 13,
    vkEsc = 27,
    vkSpace = 32,
    vkI = 73,
    vkJ = 74,
    vkK = 75,
    vkM = 77,
    vkO = 79,
    vkEquals = 187, // the key "=" (Shift 0 on a German keyboard gives "=" on its own key here)
    vkComma = 188,
    vkMinus = 189,
    vkSlash = 191,
};

// J/K, O/comma and I/M move the reflected cards; minus shows the three offsets.
void mirrorKeys(Tglapp& form, int key) {
    struct TStep {
        int key, axis;
        float delta;
    };
    constexpr TStep steps[] = {{vkJ, 1, -kMirrorStep},    {vkK, 1, kMirrorStep},  {vkO, 2, -kMirrorStep},
                               {vkComma, 2, kMirrorStep}, {vkI, 3, -kMirrorStep}, {vkM, 3, kMirrorStep}};
    for (const TStep& s : steps)
        if (key == s.key) mirrorAdjust[s.axis] += s.delta;
    if (key == vkMinus) {
        std::string text;
        for (int axis = 1; axis <= 3; ++axis) {
            if (axis > 1) text += ",";
            // Shown in hundredths: ten presses of K from zero make 0.02, shown as 2.
            text += std::to_string(plat::roundHalfEven(mirrorAdjust[axis] * 100.0));
        }
        form.msgbox(text, "", 0);
    }
}

// These are key codes, not characters: 48 to 122 takes in digits and letters, but also the numeric
// pad and F1 to F11. The slash key, 191, is left out.
bool opensChat(int key) {
    return key == vkEnter || key == vkSpace || (key >= 186 && key <= 190) || key == 192 || key == 219 || key == 220 ||
           key == 222 || key == 226 || (key >= 48 && key <= 122);
}

// Id 0 stands for no dialog and is tested first, so no record is looked up for it.
bool dialogVisible(Tglapp& form, int d) { return d != 0 && form.DialogRecord(d).visible != 0; }

// Enter on the set-up dialog's message field sends it; Enter on the chat panel submits its
// line; other typing keys open the chat panel during a running network game.
void chatKeys(Tglapp& form, int key) {
    if (key == vkEnter && dialogVisible(form, netzlobbydi) && i_nl_nachricht != 0 &&
        form.DialogRecord(netzlobbydi).keyelement == i_nl_nachricht) {
        // An empty line is not sent, yet the field is cleared and the key counts as handled either
        // way.
        const std::string line = typedText(form, netzlobbydi, i_nl_nachricht);
        if (!line.empty()) sendChat(line);
        form.SetCaption(netzlobbydi, i_nl_nachricht, "");
        form.SetSelIndex(netzlobbydi, i_nl_nachricht, 0);
        form.kchandled = true;
        return;
    }
    if (key == vkEnter && dialogVisible(form, chatpaneldi)) {
        submitChatLine(form);
        return;
    }
    // A network game that has not reached the running phase opens no chat; a local game passes
    // here but is stopped by the last test below.
    if (!opensChat(key) || (pk_isNetworkGame() && sessionPhase() < kSessionRunning)) return;
    const bool chatShown = dialogVisible(form, chatpaneldi);
    bool open = !chatShown && spielstatus == 1;
    // Enter opens the panel whatever the game status, unless a visible, enabled element of another
    // dialog has the keyboard. The other keys need a running game and a hidden panel.
    if (key == vkEnter) {
        const bool focusElsewhere = form.kcon && form.kcDIndex != chatpaneldi && form.kcDIndex != 0 &&
                                    form.kcEIndex != 0 && dialogVisible(form, form.kcDIndex) &&
                                    form.isVisible(form.kcDIndex, form.kcEIndex) &&
                                    form.isEnabled(form.kcDIndex, form.kcEIndex);
        open = !focusElsewhere;
    }
    if (open && pk_isNetworkGame() && sessionPhase() == kSessionRunning) {
        form.CallDialog(chatpaneldi);
        openChatInput(form);
        form.kchandled = true;
    }
}

void escapeKey(Tglapp& form) {
    // The first Esc closes an open chat, the next one calls the in-game menu through the hook, as
    // a click on that button would. In any status but 0 and 1 the key does nothing.
    if (spielstatus == 1) {
        if (dialogVisible(form, chatpaneldi))
            hideChatInput(form);
        else
            form.CallGameHook(firstpaneldi, 1);
    } else if (spielstatus == 0 && form.active == startmenuedi) {
        // The start menu's Esc ends the program without the close question.
        form.closeit();
    }
}

void codeWord(Tglapp& form, int key) {
    // The oldest key goes before the new one is added, which keeps the buffer within its length.
    if (keyBuffer.size() >= kKeyBufferLength) keyBuffer.erase(0, 1);
    keyBuffer += static_cast<char>(key & 0xFF);
    const std::string& word = developerCodeWord;
    // An empty word must be ruled out, since it would match at every key. Only the end of the
    // buffer counts: with 8 keys held and a word of 5, the comparison starts at place 3.
    if (!word.empty() && keyBuffer.size() >= word.size() &&
        keyBuffer.compare(keyBuffer.size() - word.size(), word.size(), word) == 0) {
        form.beta = !form.beta;
        soundServices.playEffect(seDown, 0, 0);
    }
}

// "=": the game of the current kind restarted at once.
void restartGame(Tglapp& form) {
    // The game is first left completely and the start menu's state restored, with its scene; only
    // then are the menus hidden and the status set back to 1. NewGame gets 0 here, where the step
    // to a next hand passes 1.
    spielstatus = 0;
    pk_leaveGame();
    form.InvsbDialog(helppaneldi);
    form.InvsbDialog(tutorialpaneldi);
    form.InvsbDialog(spielmenuedi);
    form.ShowDialog(startmenuedi);
    initIntroScene();
    form.InvsbDialog(hauptmenuedi);
    form.InvsbDialog(startmenuedi);
    spielstatus = 1;
    cg.NewGame(cg.spielart, 0);
}

} // namespace

void readDeveloperCodeWord(const std::string& workdir) {
    const auto text = plat::readFile(workdir + "\\data\\settings\\developer.txt");
    // A missing file gives the built-in word, but a file with an empty first line gives none, and
    // then typing cannot switch the mode.
    if (!text) {
        developerCodeWord = "KOPMU";
        return;
    }
    // Without a line break find gives npos and the whole text is taken; a carriage return left
    // from a Windows line end is removed next.
    std::string line = text->substr(0, text->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Keys arrive as virtual-key codes, whose letters are upper case.
    for (char& c : line)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    developerCodeWord = line;
}

void gameKey(Tglapp& form, int key) {
    // Tested before the code word is checked, so the key that completes the word does not yet move
    // a card. The two tests at the end already see the new mode.
    if (form.beta) mirrorKeys(form, key);
    cg.pickzelle = 0;
    chatKeys(form, key);
    if (key == vkEsc) escapeKey(form);
    codeWord(form, key);
    if (form.beta && key == vkEquals) restartGame(form);
    if (form.beta && key == vkSlash) dotestsave(form, true);
}
