/*
 * Builds dialog elements from tables of rows. buildRows selects the dialog in the form and passes
 * each row to create, which maps its kind to a framework call, fills in defaults and returns the
 * new element's id for the row's global. The small row makers only fill in a TElementRow; nothing
 * exists in the form until buildRows runs. setChoice works on a list that has already been built.
 */
#include "app/element_rows.h"

#include "app/glapp.h"
#include "platform/cp1252.h"

#include <algorithm>

namespace {

constexpr float kAnimation = 0.02f; // hover-animation speed of labels and buttons
constexpr float kMenuScale = 1.3f;  // text scale of every menu button
constexpr float kEditLength = 24;   // maximum length of edit fields
constexpr float kStill = 0.000001f; // animation speed of pictures
constexpr std::uint8_t kNotHitTested = 9;

// Any negative extra means "not given", so an explicit 0 is kept and does not turn into the
// default.
float orDefault(float extra, float value) { return extra < 0 ? value : extra; }

int create(Tglapp& form, int d, const TElementRow& r) {
    auto custom = [&](std::uint8_t kind, float extra) {
        return form.CreateCustomObject(kind, r.x, r.y, r.caption, r.width, r.height, orDefault(r.extra, extra),
                                       r.scale);
    };
    switch (r.kind) {
    case TKind::menuButton:
        // The row's extra and scale have no effect on this kind; the text scale is always
        // kMenuScale.
        return form.CreateCustomSpecialObject(ekSpecial, r.x, r.y, r.width, r.height, 8, r.caption, "", 45, 40, 20, 5,
                                              kMenuScale);
    case TKind::button:
        return custom(ekButton, kAnimation);
    case TKind::label: {
        const int e =
            form.CreateCustomObject(ekLabel, r.x, r.y, r.caption, -1, -1, orDefault(r.extra, kAnimation), r.scale);
        TTLMElement& el = form.ElementRecord(d, e);
        // The label is created with -1 for both sizes, and only a size given in the row overwrites
        // the record. 0 counts as given.
        if (r.width >= 0) el.width = r.width;
        if (r.height >= 0) el.height = r.height;
        return e;
    }
    case TKind::edit:
        // A height left at -1 becomes input mode 0. The row's scale is not used here.
        return form.CreateCustomObject(ekEdit, r.x, r.y, r.caption, r.width, std::max(r.height, 0),
                                       orDefault(r.extra, kEditLength), 1.0f);
    case TKind::choice: {
        const int e = custom(ekHorList, 0.0f);
        // AddString takes no dialog number and works in the create-in dialog, which buildRows has
        // set to d.
        for (const std::string& line : r.lines) form.AddString(e, line, 0);
        return e;
    }
    case TKind::frame:
        return custom(ekFrame, 0.0f);
    case TKind::title:
    case TKind::picture: {
        const int e = custom(ekSpecial, kStill);
        TTLMElement& el = form.ElementRecord(d, e);
        el.special = kNotHitTested;
        if (r.kind == TKind::title) el.ti = static_cast<std::int16_t>(form.tititel);
        return e;
    }
    case TKind::checkBox:
        return custom(ekCheckBox, kAnimation);
    case TKind::listBox:
        return custom(ekListBox, 0.0f);
    case TKind::bigList:
        return custom(ekBigList, 1.0f);
    case TKind::pages:
        return custom(ekPages, 0.0f);
    case TKind::scrollText:
        return custom(ekScrollText, 0.0f);
    }
    return 0;
}

} // namespace

TElementRow menuButton(std::int32_t* id, std::string caption, int x, int y, int width) {
    return {TKind::menuButton, id, std::move(caption), x, y, width, 40};
}
TElementRow back(int x, int y, int width, std::int32_t* id) {
    return menuButton(id, text(plat::cp("Zurück")), x, y, width);
}
TElementRow label(std::string caption, int x, int y, std::int32_t* id) {
    return {TKind::label, id, std::move(caption), x, y};
}
TElementRow choice(std::int32_t* id, const char* style, int x, int y, int width, std::vector<std::string> lines) {
    // The style string travels in the caption field, and the list is always 20 high.
    return {TKind::choice, id, style, x, y, width, 20, std::move(lines)};
}

void buildRows(Tglapp& form, int d, const TRows& rows) {
    // This must come before the first create, whose calls do not name the dialog. The selection is
    // not put back afterwards.
    form.SetCreateIn(d);
    for (const TElementRow& r : rows) {
        const int e = create(form, d, r);
        if (r.id) *r.id = e;
    }
}

void setChoice(Tglapp& form, int d, int e, int position) {
    form.SetTopIndex(d, e, position);
    TTLMElement& list = form.ElementRecord(d, e);
    // A position outside 1 to stringcount leaves the old caption standing, so GetLine is never
    // asked for a line the list does not have.
    if (position >= 1 && position <= list.stringcount) list.caption = form.GetLine(d, e, position);
}
