// The framework's boxes: the message box (dialog 2) that waits in nested frames, the numbered
// messages of the message table, the info and error box (dialog 1) that does not wait, and the
// application-wide error handler with its log errors.txt.
#include "talmu/application.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/rounding.h"
#include "platform/window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kButtonCaption = 25; // characters a button caption keeps

// Lines of a box text beyond the first: a line wraps when it grows past the line length less 6,
// and every CR ends one.
int extraLines(std::string_view text, int lineLength) {
    int column = 0, lines = 0;
    for (char c : text) {
        if (++column > lineLength - 6) {
            column = 0;
            ++lines;
        }
        if (c == '\r') {
            column = 0;
            ++lines;
        }
    }
    return lines;
}

// Where a box and its parts go for its text's extra lines: the narrow box without title (the
// result boxes), the wide box placed low (kind 1) or the wide box in the middle. The narrow box
// ends left of the window buttons' column (at 790 it covered the resize button).
struct TBoxPlace {
    int x, width, height, y;            // the box, on the screen
    int textX, textY, buttonX, buttonY; // inside the box
};

TBoxPlace boxPlace(bool narrow, int kind, int lines) {
    if (narrow) return {350, 420, 105 + 22 * lines, 484 - 22 * lines, 10, lines <= 1 ? 15 : 23, 125, 57 + 22 * lines};
    if (kind == 1) return {100, 600, 135 + 22 * lines, 450 - 11 * lines, 20, 50, 225, 97 + 22 * lines};
    return {100, 600, 165 + 22 * lines, 230 - 11 * lines, 20, 60, 225, 115 + 22 * lines};
}

// The message's own text with "%1".."%n" put in place of the first mark of each; the text the
// arguments bring in is never searched, so a name holding "%2" stays as it was typed.
std::string fillPlaceholders(std::string_view text, const std::array<std::string, 4>& args, int count) {
    std::vector<std::pair<std::size_t, int>> marks; // position, argument
    for (int k = 1; k <= count; ++k) {
        std::size_t at = text.find("%" + std::to_string(k));
        if (at != std::string_view::npos) marks.emplace_back(at, k - 1);
    }
    std::sort(marks.begin(), marks.end());
    std::string out;
    std::size_t from = 0;
    for (auto [at, arg] : marks) {
        out.append(text.substr(from, at - from)).append(args[static_cast<std::size_t>(arg)]);
        from = at + 2;
    }
    return out.append(text.substr(from));
}

// The text with every line break (CR, LF, LF CR or CR LF) replaced by `separator`: one line for
// the console, or the LF breaks of the native box.
std::string joinLines(std::string_view text, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
        out += separator;
    }
    return out;
}

void placeBox(TTLMApplication& app, int dialog, int textElement, int lineLength, const TBoxPlace& place) {
    TTLMDialog& box = app.DialogRecord(dialog);
    box.x = static_cast<std::int16_t>(place.x);
    box.y = static_cast<std::int16_t>(place.y);
    box.width = static_cast<std::int16_t>(place.width);
    box.height = static_cast<std::int16_t>(place.height);
    TTLMElement& label = app.ElementRecord(dialog, textElement);
    label.x = static_cast<std::int16_t>(place.textX);
    label.y = static_cast<std::int16_t>(place.textY);
    label.width = lineLength; // a label's width counts characters: its line length
}

} // namespace

TTLMApplication::TBoxAnswer TTLMApplication::headlessBoxAnswer() {
    if (!plat::headless()) return {};
    return [](int id, int kind, const std::string& title, const std::string& text) {
        std::fprintf(stderr, "msgbox %d [%s] %s\n", id, plat::toUtf8(joinLines(title, " / ")).c_str(),
                     plat::toUtf8(joinLines(text, " / ")).c_str());
        return kind == 4 ? 7 : 1; // Yes/No is answered No: nothing is overwritten or cleared
    };
}

int TTLMApplication::msgbox(const std::string& text, const std::string& title, int kind,
                            const std::string& buttoncaption, int layout, bool modeless) {
    return ShowMessageBox(0, text, title, kind, buttoncaption, layout, modeless);
}

int TTLMApplication::msgboxi(int id, const std::string& p1, const std::string& p2, const std::string& p3,
                             const std::string& p4) {
    TTLMMessage m = mes(id);
    std::array<std::string, 4> args{p1, p2, p3.substr(0, 255), p4.substr(0, 255)};
    return ShowMessageBox(id, fillPlaceholders(m.text.view(), args, 4), fillPlaceholders(m.title.view(), args, 1),
                          m.kind, "", 0, false);
}

bool TTLMApplication::MessageBoxReady() const { return bMsgBox != 0 && plat::glContextReady(); }

int TTLMApplication::ShowMessageBox(int id, const std::string& text, const std::string& title, int kind,
                                    const std::string& buttoncaption, int layout, bool modeless) {
    if (!MessageBoxReady()) {
        // No window or no box buttons yet: a box nobody can click would wait for good.
        bool yesNo = kind == 4;
        return plat::messageBox(joinLines(text, "\n"), joinLines(title, "\n"),
                                yesNo ? plat::BoxButtons::YesNo : plat::BoxButtons::Ok, yesNo ? 7 : 1);
    }
    LayoutMessageBox(text, title, kind, buttoncaption, layout);
    msgresult = 0;
    const int serial = ++boxserial;
    if (modeless)
        VsbDialog(diMsgBox, 1);
    else
        CallDialog(diMsgBox);
    if (boxanswer) {
        int answer = boxanswer(id, kind, title, text);
        MessageBoxClick(answer == 6 ? bMsgBoxYes : answer == 7 ? bMsgBoxNo : bMsgBox);
        return msgresult;
    }
    WaitInNestedFrames([&] { return DialogRecord(diMsgBox).visible == 0; });
    // A box opened in one of our frames took ours over: its click was no answer of ours.
    return serial == boxserial ? msgresult : 0;
}

void TTLMApplication::MessageBoxClick(int e) {
    if (e == bMsgBox) msgresult = 1;
    if (e == bMsgBoxYes) msgresult = 6;
    if (e == bMsgBoxNo) msgresult = 7;
    HideDialog(diMsgBox);
}

void TTLMApplication::LayoutMessageBox(const std::string& text, const std::string& title, int kind,
                                       const std::string& buttoncaption, int layout) {
    const bool narrow = layout == 100 || layout == 101;
    const int lineLength = narrow ? 48 : plat::roundHalfEven(77 / fratio);
    const TBoxPlace place = boxPlace(narrow, kind, extraLines(text, lineLength));
    placeBox(*this, diMsgBox, tMsgBox, lineLength, place);
    ElementRecord(diMsgBox, bMsgBox).x = static_cast<std::int16_t>(place.buttonX);
    for (int button : {bMsgBox, bMsgBoxYes, bMsgBoxNo})
        ElementRecord(diMsgBox, button).y = static_cast<std::int16_t>(place.buttonY);

    if (kind == 0 || kind == 1) {
        SetCaption(diMsgBox, bMsgBox, buttoncaption.empty() ? "!OK" : buttoncaption.substr(0, kButtonCaption));
        SetVisibleAbsolute(diMsgBox, bMsgBox, 1);
        SetVisibleAbsolute(diMsgBox, bMsgBoxYes, 0);
        SetVisibleAbsolute(diMsgBox, bMsgBoxNo, 0);
    } else if (kind == 4) {
        SetCaption(diMsgBox, bMsgBoxYes, ("!" + frag("f_ja")).substr(0, kButtonCaption));
        SetCaption(diMsgBox, bMsgBoxNo, ("!" + frag("f_nein")).substr(0, kButtonCaption));
        SetVisibleAbsolute(diMsgBox, bMsgBox, 0);
        SetVisibleAbsolute(diMsgBox, bMsgBoxYes, 1);
        SetVisibleAbsolute(diMsgBox, bMsgBoxNo, 1);
    }

    if (!title.empty()) SetCaption(diMsgBox, 1, title);
    if (narrow) SetCaption(diMsgBox, 1, "");
    SetCaption(diMsgBox, tMsgBox, text);
}

int TTLMApplication::custommsgbox(int dialog, int element, const std::string& text) {
    const int lineLength = 48;
    const TBoxPlace place = boxPlace(true, 0, extraLines(text, lineLength));
    SetVisible(dialog, element, 1);
    placeBox(*this, dialog, element, lineLength, place);
    TTLMElement& button = ElementRecord(dialog, element + 1);
    button.x = static_cast<std::int16_t>(place.buttonX);
    button.y = static_cast<std::int16_t>(place.buttonY);
    SetCaption(dialog, element, text);
    CallDialog(dialog);
    return 0;
}

void TTLMApplication::ShowInfoBox(const std::string& text, const std::string& title) {
    const int n = static_cast<int>(text.size() / 47);
    TTLMDialog& box = DialogRecord(diInfoBox);
    box.height = static_cast<std::int16_t>(140 + 22 * n);
    box.y = static_cast<std::int16_t>(230 - 11 * n);
    ElementRecord(diInfoBox, bInfoBox).y = static_cast<std::int16_t>(95 + 22 * n);
    ElementRecord(diInfoBox, tInfoBox).width = 47;
    if (!title.empty()) SetCaption(diInfoBox, 1, title);
    SetCaption(diInfoBox, tInfoBox, text);
    CallDialog(diInfoBox);
}

void TTLMApplication::waitforclick() {
    const int dialog = active;
    WaitInNestedFrames([&] { return DialogRecord(dialog).visible == 0; });
}

void TTLMApplication::WaitInNestedFrames(const std::function<bool()>& done) {
    dowait = true;
    do {
        Mainloop(1);
    } while (dowait && !done() && !closing());
    dowait = false;
}

// The log is rewritten whole through a temporary file, so a failed write never loses the entries
// before it; a log that cannot be written is reported on stderr and does not stop the caller.
void TTLMApplication::AppendErrorLog(const std::string& message) {
    std::string path = workdir + "\\errors.txt";
    std::string log = plat::readFile(path).value_or("") + "\r\n" + message;
    if (!plat::writeFileSafely(path, log)) std::fprintf(stderr, "errors.txt: %s\n", message.c_str());
}

void TTLMApplication::pException(const std::exception& e) {
    AppendErrorLog(e.what());
    if (edrop) return;
    if (showingerror) { // a further error while the first is shown (its box runs frames): close at once
        closeit();
        return;
    }
    showingerror = true;
    const std::string title = "Fehler in " + exename;
    bool shown = false;
    if (!closing()) { // once closing, no more frames would show the framework's box
        try {
            ShowMessageBox(0, e.what(), title, 0, "", 0, false);
            shown = true;
        } catch (const std::exception&) {
            // the box itself failed: the native box below still tells the player
        }
    }
    if (!shown) plat::messageBox(joinLines(e.what(), "\n"), title);
    showingerror = false;
    closeit();
}
