// The screen's aspect class and the wide-screen re-layout of every dialog.
#include "talmu/application.h"

#include "platform/rounding.h"

#include <cmath>

namespace {
constexpr int kDesignWidth = 800; // the right edge of the screen in design units
}

TAspectClass aspectClassOf(int width, int height) {
    double r = static_cast<double>(height) / width;
    double d54 = std::fabs(r - 0.8), d1610 = std::fabs(r - 0.625), d43 = std::fabs(r - 0.75),
           d169 = std::fabs(r - 0.5625);
    if (d54 < d1610 && d54 < d43 && d54 < d169) return TAspectClass::a54;
    if (d1610 > d43 && d43 < d169) return TAspectClass::a43;
    if (d1610 <= d169) return TAspectClass::a1610;
    return TAspectClass::a169;
}

void TTLMApplication::RelayoutForAspect(bool store) {
    using plat::checkedNarrow;
    using plat::roundHalfEven;
    if (store) {
        for (int id = 1; id <= diags.count; ++id) {
            TTLMDialog& d = diags.items[static_cast<std::size_t>(id)];
            d.origx = d.x;
            d.origwidth = d.width;
            for (int e = 1; e <= d.count; ++e) {
                d.elements[e].origx = d.elements[e].x;
                d.elements[e].origwidth = d.elements[e].width;
            }
        }
        relayoutStored = true;
    }
    if (!relayoutStored) return;

    bool narrow = appoptions.is43 || appoptions.is54;
    double k = (4.0 / 3.0) / viewaspect;
    for (int id = 1; id <= diags.count; ++id) {
        TTLMDialog& d = diags.items[static_cast<std::size_t>(id)];
        if (narrow) {
            d.x = checkedNarrow<std::int16_t>(d.origx);
            d.width = checkedNarrow<std::int16_t>(d.origwidth);
            for (int e = 1; e <= d.count; ++e) {
                d.elements[e].x = checkedNarrow<std::int16_t>(d.elements[e].origx);
                d.elements[e].width = d.elements[e].origwidth;
            }
            continue;
        }
        double x0 = d.origx, w0 = d.origwidth;
        bool leftEdge = x0 <= 20 && x0 + w0 / 2 < 300;
        bool rightEdge = !leftEdge && x0 >= 20 && x0 + w0 / 2 > 500;
        if (leftEdge) {
            d.width = checkedNarrow<std::int16_t>(roundHalfEven(w0 * k * 1.1));
        } else if (rightEdge) {
            // Narrowed toward the screen's right edge: the dialog and its elements keep their
            // distance from that edge at the aspect's scale, so a right-hand menu that reaches past
            // the edge reaches no further past it than on a 4:3 screen and its buttons stay inside.
            d.width = checkedNarrow<std::int16_t>(roundHalfEven(w0 * k));
            d.x = checkedNarrow<std::int16_t>(kDesignWidth - roundHalfEven((kDesignWidth - x0) * k));
        } else {
            d.width = checkedNarrow<std::int16_t>(roundHalfEven(w0 * k));
            d.x = checkedNarrow<std::int16_t>(roundHalfEven(400 - d.width * 0.505));
        }
        for (int e = 1; e <= d.count; ++e) {
            TTLMElement& el = d.elements[e];
            double ex0 = el.origx, ew0 = el.origwidth;
            if (id <= 6)
                el.x = checkedNarrow<std::int16_t>(el.origx + roundHalfEven(ew0 - ew0 * k));
            else
                el.x = checkedNarrow<std::int16_t>(roundHalfEven(ex0 * k * (leftEdge ? 1.05 : 1.0)));
            if (el.kind != ekLabel) el.width = roundHalfEven(ew0 * k * (leftEdge && el.kind != ekSpecial ? 1.05 : 1.0));
        }
    }
    CallGameHook(hkRelayout, 0);
}
