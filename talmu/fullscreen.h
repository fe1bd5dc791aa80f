// The display-mode list and the full-screen switcher.
#pragma once

#include "platform/checked_array.h"
#include "platform/display.h"
#include "platform/window.h"

#include <cstdint>
#include <vector>

struct TDisplayMode {
    std::int32_t width = 0, height = 0, bits = 0;
    bool operator==(const TDisplayMode&) const = default;
};

// Keeps, in enumeration order, the 16- and 32-bit modes 512..3000 pixels wide, dropping a mode
// equal to the one kept just before it (the display reports each once per refresh rate).
std::vector<TDisplayMode> filterDisplayModes(const std::vector<plat::DisplayMode>& enumerated);

class tFullScreen {
public:
    tFullScreen(); // lists this display's modes
    explicit tFullScreen(std::vector<TDisplayMode> modes);
    ~tFullScreen(); // restores the desktop mode when switched
    tFullScreen(const tFullScreen&) = delete;
    tFullScreen& operator=(const tFullScreen&) = delete;

    std::int32_t resolutionscount() const { return static_cast<std::int32_t>(modes_.size()); }
    // 1-based; an index outside the list is the range error.
    const TDisplayMode& mode(int index) const;
    int IndexOf(int width, int height, int bits) const; // 1-based, 0 when not listed
    bool FindMode(const TDisplayMode& m, int& index) const;
    static TDisplayMode MakeMode(int width, int height, int bits) { return {width, height, bits}; }
    bool SwitchTo(const TDisplayMode& m, bool hideCursor);
    void Restore();
    bool switched() const { return switched_ != 0; }

private:
    std::uint8_t switched_ = 0;
    std::vector<TDisplayMode> modes_;
    plat::Rect savedRect_;
};
