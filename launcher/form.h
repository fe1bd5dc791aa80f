// The launcher's form: a picture and two buttons that start the English or the German
// installer. Holds the layout and the interaction state; painting is FormPainter's job.
#pragma once

#include "launcher/drawing.h"
#include "launcher/installer.h"
#include "platform/launcher_image.h"
#include "platform/launcher_window.h"

#include <filesystem>
#include <string>

namespace launcher {

struct FormButton {
    Box bounds;
    const char* caption;
    Installer installer;
};

class TForm1 {
public:
    static constexpr int ClientWidth = 197, ClientHeight = 312;
    static constexpr const char* Caption = "Installation";
    static constexpr FormButton Button1{{32, 192, 137, 25}, "Install (English)", Installer::English};
    static constexpr FormButton Button2{{32, 226, 137, 25}, "Installieren (Deutsch)", Installer::German};
    static constexpr Box StatusBounds{8, 257, 181, 50}; // where a failure is told, below the buttons

    // All files are looked for in folder.
    explicit TForm1(std::filesystem::path folder);

    // Loads pic.bmp into the picture; when it cannot be read, says so in a message box and
    // keeps the built-in picture.
    void FormCreate();
    void Button1Click();
    void Button2Click();

    // One input of the window: mouse, keys, close and repaint requests.
    void handle(const plat::LauncherEvent& event);

    const plat::Image& Image1() const { return picture; }
    const FormButton& button(int number) const { return number == 1 ? Button1 : Button2; } // 1 or 2
    int hoveredButton() const { return hovered; }                                          // 0 for none
    int pressedButton() const { return pressed; } // held down with the mouse, 0 for none
    int focusedButton() const { return focused; }
    const std::string& status() const { return statusText; }
    bool closed() const { return isClosed; }
    // True once after anything visible changed.
    bool takeRepaint();

private:
    void startChosen(Installer which);
    void click(int number);
    int buttonAt(int x, int y) const;

    std::filesystem::path folder;
    plat::Image picture;
    int hovered = 0, pressed = 0, focused = 1;
    std::string statusText;
    bool isClosed = false;
    bool repaint = true;
};

} // namespace launcher
