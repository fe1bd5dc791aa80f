// The engine's view of the GUI framework: numbered message boxes, localised texts, the error
// box and the framework switches it reads. The application fills `uiServices` once at start-up
// with the framework's routines; the null services show nothing and return empty texts.
// Tests install fakes that record the boxes.
#pragma once

#include "talmu/options.h"

#include <functional>
#include <string>
#include <string_view>

// Numbered messages of the message table that the engine shows (ids as the table has them).
enum TEngineMessage : int {
    msgSlotCompare = 3,      // a pile slot without a card was compared
    msgCardCompare = 4,      // a card without rank or suit was compared
    msgSaveExists = 7,       // a saved game of that name exists; Yes overwrites (%1 its name)
    msgGameSaved = 8,        // the game has been saved (%1 its name)
    msgBadSaveName = 9,      // a name that cannot name a saved game (%1 the name)
    msgListFull = 10,        // a card list refused an entry because it is full
    msgStakeOwed = 11,       // a seat owes a negative or an implausible amount (%1 seat, %2 amount)
    msgMinRaise = 12,        // the minimum raise is not positive (%1 seat, %2 minimum raise)
    msgPotMismatch = 13,     // the stakes do not add up to the pot (%1 pot, %2 stakes, %3 won, %4 pass)
    msgSettlementSlow = 14,  // the settlement needed 500 passes (same placeholders)
    msgRoundingLeft = 15,    // the rounding of the winnings left a remainder
    msgNegativeStake = 16,   // the seat to act has a negative stake (%1 seat)
    msgExchangePending = 17, // chip stacks still need an exchange when the betting starts
    msgRaiseTooSmall = 18,   // a raise below the minimum raise (%1 raise, %2 minimum)
};

struct TUiServices {
    // TTLMApplication.msgboxi: message `id` of the message table with its placeholders %1..%4
    // filled; waits in nested frames and returns the answer (6 = Yes; anything else is No).
    std::function<int(int id, const std::string& p1, const std::string& p2, const std::string& p3,
                      const std::string& p4)>
        msgboxi;
    // TTLMApplication.frag: the localised fragment of `key` ("f_weiter" ...), empty when unknown.
    std::function<std::string(const std::string& key)> frag;
    // TTLMApplication.exceptme: the framework's error box with `text`; it does not wait.
    std::function<void(const std::string& text)> exceptme;
    // The plain blocking message box of a consistency failure (plat::messageBox).
    std::function<void(const std::string& text)> showMessage;
    // TTLMApplication.beta: the developer build switch.
    std::function<bool()> beta;
    // TTLMOptions.debugflags byte `index` (a TDebugSwitch of talmu/options.h) is set.
    std::function<bool(int index)> debugFlag;
    // TTLMOptions.lowEffects: the effect detail is the lowest (chips lie without jitter or shading).
    std::function<bool()> lowestEffects;
    // TTLMInfo.freeze: the game is frozen (the window is inactive or minimised).
    std::function<bool()> frozen;
    // TTLMInfo.fps: frames per second measured over the last second (0 in the first frames).
    std::function<double()> fps;
    // TTLMOptions.is169 / is1610: the screen's aspect is 16:9 / 16:10.
    std::function<bool()> is169;
    std::function<bool()> is1610;

    // Dialogs and elements (TTLMApplication.SetCaption ...); ids from engine/texts/dialog_ids.h.
    std::function<void(int d, int e, const std::string& text)> setCaption;
    // SetVisible: the element fades in or out.
    std::function<void(int d, int e, bool visible)> setVisible;
    // VsbDialog / InvsbDialog: the dialog is shown or hidden (ShowDialog also makes it active).
    std::function<void(int d, bool visible)> setDialogVisible;
    std::function<bool(int d)> isDialogVisible;
    // The framework's message box is shown.
    std::function<bool()> messageBoxVisible;
    // SetEnabled, and SetTi: an element's texture index.
    std::function<void(int d, int e, bool enabled)> setEnabled;
    std::function<void(int d, int e, int ti)> setTexture;
    // TTLMApplication.dowait := false: a modal wait ends.
    std::function<void()> endWait;
    // A list's TopIndex (1 = its first line) and a check box's state.
    std::function<int(int d, int e)> readTopIndex;
    std::function<void(int d, int e, int i)> setTopIndex;
    std::function<bool(int d, int e)> isChecked;
    std::function<void(int d, int e, bool flag)> setBoolean;
    // DelStrings (with reset) and AddString: the lines of a list; a new line is appended.
    std::function<void(int d, int e, bool reset)> delStrings;
    std::function<void(int d, int e, const std::string& text)> addString;
    // An element's x and width (design units).
    std::function<void(int d, int e, int x, int width)> placeElement;

    // The game dialogs' records written directly; a negative geometry value is left as it is.
    std::function<void(int d, int x, int y, int w, int h)> placeDialog;
    std::function<void(int d, int e, int x, int y, int w, int h)> placeBox;
    // Every element of dialog d whose y is 0 is given y (elements created without a place).
    std::function<void(int d, int y)> lowerUnplacedElements;
    // The element is shown (the state SetVisible last asked for).
    std::function<bool(int d, int e)> isVisible;
    // TTLMElement.special (the icon cell of a button), its hint and its text scale.
    std::function<void(int d, int e, int cell)> setSpecial;
    std::function<void(int d, int e, const std::string& text)> setHint;
    std::function<void(int d, int e, float scale)> setScale;
    // TTLMApplication.kcEIndex: the element of the key-input dialog that keys control.
    std::function<void(int e)> setKeyElement;
    // SetHighlight of a list: the rows named by the text's digits are marked.
    std::function<void(int d, int e, const std::string& text)> setHighlight;
    // CallDialog: the dialog opens over the others and takes the keys.
    std::function<void(int d)> callDialog;
    // ShowDialog: the dialog is shown and becomes the active and the key-input dialog.
    std::function<void(int d)> showDialog;
    // TTLMApplication.custommsgbox: dialog d laid out as the narrow box with its text element e
    // and its button e + 1, opened on top without waiting.
    std::function<void(int d, int e, const std::string& text)> customMsgbox;
    // A dialog's caller (the dialog that becomes active when it is hidden), and SetDIndex: the
    // dialog that receives typed keys.
    std::function<int(int d)> dialogCaller;
    std::function<void(int d, int caller)> setDialogCaller;
    std::function<void(int d)> setKeyDialog;
    // The game hook raised as a click on element e of dialog d, without the element's own
    // click behaviour.
    std::function<void(int d, int e)> callHook;
    // A list's line count (rows) and visible lines (span); its column count and visible lines
    // set; the id of its n-th child element (1 arrow up, 2 arrow down, 3 scroll thumb), 0 none.
    std::function<int(int d, int e)> listLines;
    std::function<int(int d, int e)> listVisibleLines;
    std::function<void(int d, int e, int columns, int visibleLines)> setListShape;
    std::function<int(int d, int e, int n)> childElement;
    // TTLMApplication.msgbox (text, title, kind, button caption, layout, modeless): waits in
    // nested frames until it is answered unless modeless; returns the answer.
    std::function<int(const std::string& text, const std::string& title, int kind, const std::string& button,
                      int layout, bool modeless)>
        msgbox;
    // Skips the display of the next frame.
    std::function<void()> skipFrame;
    // TTLMApplication.charwidth: a text's width in glyphs; x 11.5 gives design units.
    std::function<float(const std::string& text)> charwidth;
    // TTLMOptions.aspect: the screen's width / height (4:3 = 1.3333).
    std::function<double()> aspect;
    // CreateClickEvent: the click on element e of dialog d, as the mouse would raise it.
    std::function<void(int d, int e)> clickElement;
    // TTLMApplication.AppendErrorLog: appends a line to errors.txt in the working folder (written safely).
    std::function<void(const std::string& text)> logError;
    // The dialog record of dialog d byte for byte (SaveExactlyToFile without the file), and
    // its reverse, which refuses a short or damaged record and then leaves the dialog as it was.
    std::function<std::string(int d)> dialogRecord;
    std::function<bool(int d, std::string_view bytes)> loadDialogRecord;
};

// Filled once at start-up; its slots are empty until then (engine/services/null_services.h).
extern TUiServices uiServices;

// Shorthands of the engine's call sites; unused arguments are empty.
inline int msgboxi(int id, const std::string& p1 = {}, const std::string& p2 = {}, const std::string& p3 = {},
                   const std::string& p4 = {}) {
    return uiServices.msgboxi(id, p1, p2, p3, p4);
}
inline std::string frag(const std::string& key) { return uiServices.frag(key); }
