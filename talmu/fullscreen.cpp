/*
 * Filters the display's modes into a 1-based list and switches the window between the desktop and
 * one of those modes. The list is fixed at construction, and SwitchTo takes a mode only if IndexOf
 * finds it there. Before leaving the desktop it saves the window rectangle, which Restore puts
 * back. The switched_ flag ties the two together and turns Restore, which the destructor also
 * runs, into a no-op when nothing is switched.
 */
#include "talmu/fullscreen.h"

std::vector<TDisplayMode> filterDisplayModes(const std::vector<plat::DisplayMode>& enumerated) {
    std::vector<TDisplayMode> kept;
    for (const auto& m : enumerated) {
        if ((m.bitsPerPixel != 16 && m.bitsPerPixel != 32) || m.width < 512 || m.width > 3000) continue;
        TDisplayMode mode{m.width, m.height, m.bitsPerPixel};
        if (!kept.empty() && kept.back() == mode) continue;
        kept.push_back(mode);
    }
    return kept;
}

tFullScreen::tFullScreen() : modes_(filterDisplayModes(plat::displayModes())) {}

tFullScreen::tFullScreen(std::vector<TDisplayMode> modes) : modes_(std::move(modes)) {}

tFullScreen::~tFullScreen() { Restore(); }

const TDisplayMode& tFullScreen::mode(int index) const {
    if (index < 1 || index > resolutionscount()) throw plat::ERangeError();
    return modes_[static_cast<std::size_t>(index - 1)];
}

int tFullScreen::IndexOf(int width, int height, int bits) const {
    for (std::size_t i = 0; i < modes_.size(); ++i)
        if (modes_[i] == TDisplayMode{width, height, bits}) return static_cast<int>(i) + 1;
    return 0;
}

bool tFullScreen::FindMode(const TDisplayMode& m, int& index) const {
    index = IndexOf(m.width, m.height, m.bits);
    return index != 0;
}

bool tFullScreen::SwitchTo(const TDisplayMode& m, bool hideCursor) {
    if (IndexOf(m.width, m.height, m.bits) == 0) {
        plat::beep();
        return false;
    }
    // Going from one full-screen mode straight to another must not replace the saved desktop
    // rectangle with a full-screen one.
    if (!switched_) savedRect_ = plat::windowRect();
    if (!plat::switchToFullscreen({m.width, m.height, m.bits})) {
        switched_ = 0;
        return false;
    }
    if (hideCursor) plat::showCursor(false);
    switched_ = 1;
    return true;
}

void tFullScreen::Restore() {
    if (!switched_) return;
    plat::restoreDesktopMode();
    plat::setWindowRect(savedRect_);
    plat::showWindow();
    plat::showCursor(true);
    switched_ = 0;
}
