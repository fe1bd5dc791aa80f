/*
 * Accepts or rejects a dialog record without changing it, stopping at the first value out of
 * range: the dialog's own count and ids come first, then validElement tests each element in use.
 */
#include "talmu/raw_dialog.h"

#include <cmath>

namespace {

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool validElement(const TTLMElement& e, int count, std::int32_t slotcount) {
    if (e.kind > ekPages || !within(e.childcount, 0, 80) || !within(e.parent, 0, count)) return false;
    // Child ids start at 1, so 0 is refused here although it is accepted as a parent.
    for (int i = 0; i < e.childcount; ++i)
        if (!within(e.children[i], 1, count)) return false;
    // Every text offset 0..sconsize must be a reserved slot.
    if (e.sconsize < 0 || e.sconbase < e.sconsize || e.sconbase >= slotcount) return false;
    return finite({e.weight, e.scrollpos, e.scale, e.fade.alpha});
}

} // namespace

bool ValidDialogRecord(const TTLMDialog& d, std::int32_t slotcount, std::int32_t dialogcount) {
    const int count = d.count;
    // Must come first: count bounds the ids below and the loop over the elements.
    if (!within(count, 0, 132)) return false;
    if (!within(d.editelement, 0, count) || !within(d.keyelement, 0, count) || !within(d.focuselement, 0, count))
        return false;
    if (d.caller != -1 && !within(d.caller, 0, dialogcount)) return false;
    if (!finite({d.colour[0], d.colour[1], d.colour[2], d.colour[3], d.fade.alpha})) return false;
    for (int i = 1; i <= count; ++i)
        if (!validElement(d.elements[i], count, slotcount)) return false;
    return true;
}
