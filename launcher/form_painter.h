// Draws the launcher's form: its picture, the two buttons in their hover, pressed and focus
// states, and the failure text under them.
#pragma once

#include "launcher/form.h"
#include "platform/launcher_font.h"

#include <memory>
#include <string>
#include <vector>

namespace launcher {

class FormPainter {
public:
    // Opens the fonts; captions get the largest size at which both fit their buttons.
    FormPainter();
    // Empty, or why a font could not be opened (the form is then drawn without words).
    const std::string& fontError() const { return error; }
    const plat::LauncherFont* captionFont() const { return caption.get(); }

    // The whole client area; frame must be TForm1::ClientWidth x ClientHeight.
    void paint(const TForm1& form, Image& frame) const;

    // The lines of a failure text as they are shown, in the largest font that holds them all;
    // what even the smallest font cannot hold is cut.
    struct StatusLayout {
        const plat::LauncherFont* font = nullptr;
        std::vector<std::string> lines;
    };
    StatusLayout layoutStatus(const std::string& text) const;

private:
    void paintButton(const TForm1& form, int number, Image& frame) const;
    void paintStatus(const std::string& text, Image& frame) const;

    std::unique_ptr<plat::LauncherFont> caption;
    std::vector<std::unique_ptr<plat::LauncherFont>> statusFonts; // largest first
    std::string error;
};

// The text broken at spaces into lines no wider than maxWidth (a longer word keeps its own line).
std::vector<std::string> wrapText(const std::string& text, int maxWidth, const plat::LauncherFont& font);

} // namespace launcher
