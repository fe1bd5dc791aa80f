/*
 * Keeps the state of the launcher's form and changes it in response to window events. Events
 * update the hovered, pressed and focused button numbers, and a completed click or a key starts an
 * installer. Its outcome either closes the form or leaves a message in the status text. Whatever
 * needs drawing sets a repaint flag, which the caller collects with takeRepaint.
 */
#include "launcher/form.h"

#include "launcher/failure_text.h"
#include "launcher/fallback_picture.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <utility>

namespace launcher {

// The built-in picture is there from the start, so Image1 is usable before FormCreate and after a
// failed load.
TForm1::TForm1(std::filesystem::path folder) : folder(std::move(folder)), picture(fallbackPicture()) {}

void TForm1::FormCreate() {
    const std::string path = plat::resolvePath((folder / "pic.bmp").string());
    std::string error;
    if (auto loaded = plat::loadBmp(path, error)) {
        picture = std::move(*loaded);
        repaint = true;
        return;
    }
    plat::messageBox(plat::fromUtf8("Cannot read the picture \"" + path + "\": " + error + "."), Caption);
}

void TForm1::Button1Click() { startChosen(Button1.installer); }
void TForm1::Button2Click() { startChosen(Button2.installer); }

void TForm1::startChosen(Installer which) {
    InstallOutcome outcome = startInstaller(folder, which);
    // Only success closes the form. After a failure it stays open with the message, and another
    // try replaces that text.
    if (outcome.ok()) isClosed = true;
    statusText = failureText(outcome, which);
    repaint = true;
}

// 0, meaning no button, does nothing.
void TForm1::click(int number) {
    if (number == 1) Button1Click();
    if (number == 2) Button2Click();
}

int TForm1::buttonAt(int x, int y) const {
    if (Button1.bounds.contains(x, y)) return 1;
    if (Button2.bounds.contains(x, y)) return 2;
    return 0;
}

void TForm1::handle(const plat::LauncherEvent& event) {
    using Kind = plat::LauncherEvent::Kind;
    // Compared at the end, so mouse movement within the same button causes no repaint.
    const int before[3] = {hovered, pressed, focused};
    switch (event.kind) {
    case Kind::Close:
        isClosed = true;
        break;
    case Kind::Redraw:
        repaint = true;
        break;
    case Kind::MouseMove:
        hovered = buttonAt(event.x, event.y);
        break;
    case Kind::MouseLeave:
        hovered = 0;
        // Leaving the window drops the press: coming back and releasing over the button starts
        // nothing.
        pressed = 0;
        break;
    case Kind::MouseDown:
        if (event.button != 1) break;
        hovered = pressed = buttonAt(event.x, event.y);
        // A press beside the buttons leaves the focus where it was.
        if (pressed) focused = pressed;
        break;
    case Kind::MouseUp:
        if (event.button != 1) break;
        hovered = buttonAt(event.x, event.y);
        // As with any button, a press counts only when released over the same button.
        if (pressed && pressed == hovered) click(pressed);
        pressed = 0;
        break;
    case Kind::Key:
        switch (event.key) {
        case plat::LauncherKey::Tab:
        case plat::LauncherKey::Up:
        case plat::LauncherKey::Down:
            // Swaps 1 and 2. This relies on focused never being 0: it starts at 1 and otherwise
            // takes only a nonzero button number.
            focused = 3 - focused;
            break;
        case plat::LauncherKey::Enter:
        case plat::LauncherKey::Space:
            click(focused);
            break;
        case plat::LauncherKey::Escape:
            isClosed = true;
            break;
        case plat::LauncherKey::Other:
            break;
        }
        break;
    case Kind::None:
        break;
    }
    if (before[0] != hovered || before[1] != pressed || before[2] != focused) repaint = true;
}

// Reads and clears the flag in one step, so a second call returns false until something sets it
// again.
bool TForm1::takeRepaint() { return std::exchange(repaint, false); }

} // namespace launcher
