// Element flags, indices, pages, children and paint callbacks.
#include "talmu/application.h"

#include <utility>

// Reads and writes single fields of an element's record, looked up anew by dialog and element
// number on each call. The plain setters only store the value; drawing reads it from the record
// when the element is next painted. Page switching relies on the parent and child links made while
// dialogs are built, and paint callbacks live apart from the records in a map keyed by the same
// two numbers.
bool TTLMApplication::isChecked(int d, int e) { return ElementRecord(d, e).checked != 0; }

bool TTLMApplication::isEnabled(int d, int e) { return ElementRecord(d, e).enabled != 0; }

bool TTLMApplication::isVisible(int d, int e) {
    // Same test as PaintElement: an element that is switched off but still fading out counts as
    // visible.
    const TTLMElement& el = ElementRecord(d, e);
    return el.visible != 0 || IsShownOrFading(el.fade);
}

void TTLMApplication::ReadBoolean(int d, int e, std::uint8_t& flag) { flag = ElementRecord(d, e).checked; }

void TTLMApplication::SetBoolean(int d, int e, std::uint8_t flag) { ElementRecord(d, e).checked = flag; }

void TTLMApplication::SetEnabled(int d, int e, std::uint8_t flag) { ElementRecord(d, e).enabled = flag; }

void TTLMApplication::SetVisible(int d, int e, std::uint8_t flag) { ElementRecord(d, e).visible = flag; }

// A running fade is stopped too, so the element is shown or gone in the very next frame.
void TTLMApplication::SetVisibleAbsolute(int d, int e, std::uint8_t flag) {
    TTLMElement& el = ElementRecord(d, e);
    el.visible = flag;
    el.fade.current = flag;
    el.fade.target = flag;
    el.fade.mode = 0;
    el.fade.alpha = flag ? 1.0f : 0.0f;
}

void TTLMApplication::ReadSelIndex(int d, int e, int& i) { i = ElementRecord(d, e).SelIndex; }

void TTLMApplication::ReadTopIndex(int d, int e, int& i) { i = ElementRecord(d, e).TopIndex; }

void TTLMApplication::SetSelIndex(int d, int e, int i) {
    ElementRecord(d, e).SelIndex = plat::checkedNarrow<std::int16_t>(i);
}

void TTLMApplication::SetTopIndex(int d, int e, int i) {
    ElementRecord(d, e).TopIndex = plat::checkedNarrow<std::int16_t>(i);
}

void TTLMApplication::SetTi(int d, int e, int i) { ElementRecord(d, e).ti = plat::checkedNarrow<std::int16_t>(i); }

void TTLMApplication::SetPageIndex(int d, int e, int page) {
    TTLMElement& el = ElementRecord(d, e);
    el.pageindex = plat::checkedNarrow<std::int16_t>(page);
    // For an ekPages element the index is the page on show; for others it is the page they belong
    // to, so storing it is all.
    if (el.kind != ekPages) return;
    for (int i = 0; i < el.childcount; ++i) {
        int c = el.children[i];
        int memberPage = ElementRecord(d, c).pageindex;
        // Page 0 marks a member that page changes leave as it is.
        if (memberPage == 0) continue;
        std::uint8_t shown = memberPage == page ? 1 : 0;
        SetVisible(d, c, shown);
        VsbChilds(d, c, shown);
    }
}

void TTLMApplication::AddChild(int e, int c) {
    TTLMElement& parent = ElementRecord(createin, e);
    int slot = parent.childcount + 1; // an 81st child is the range error
    // Checked before the first write, so a refused child leaves the parent as it was.
    if (slot > 80) throw plat::ERangeError();
    parent.children[slot - 1] = plat::checkedNarrow<std::int8_t>(c); // ids above 127 do not fit
    parent.childcount = static_cast<std::int8_t>(slot);
    ElementRecord(createin, c).parent = plat::checkedNarrow<std::int16_t>(e);
}

void TTLMApplication::SetPaintCall(int d, int e, TTLMPaintCall callback) {
    ElementRecord(d, e); // the element must exist
    paintcalls[{d, e}] = std::move(callback);
}

const TTLMApplication::TTLMPaintCall* TTLMApplication::PaintCall(int d, int e) const {
    auto it = paintcalls.find({d, e});
    // An empty callback counts as none, so setting one switches custom painting off again without
    // removing the map entry.
    return it == paintcalls.end() || !it->second ? nullptr : &it->second;
}
