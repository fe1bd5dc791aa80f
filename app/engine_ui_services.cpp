/*
 * Connects the engine to the main form by filling the shared uiServices table with small functions
 * that forward to it. The engine names dialogs and elements by plain numbers; isDialog and
 * isElement check these before a forwarded call uses them, so that an unknown number does nothing
 * or yields a neutral value. installEngineUiServices fills the table in five groups, each setting
 * its own entries, so their order does not matter. Every function that uses the form holds a
 * reference to it, so the form must outlive any use of the table.
 */
#include "app/engine_ui_services.h"

#include "app/glapp.h"
#include "engine/services/ui_services.h"
#include "platform/checked_array.h"
#include "platform/message_box.h"

namespace {

// An id outside the built dialogs and their elements (the engine's 0 for none) never touches
// the framework's records.
bool isDialog(const Tglapp& form, int d) { return d >= 1 && d <= form.diags.count; }

// Element numbers start at 1. The dialog is tested first because its record supplies the element
// count and may only be read for a valid d.
bool isElement(Tglapp& form, int d, int e) { return isDialog(form, d) && e >= 1 && e <= form.DialogRecord(d).count; }

// Positions and dialog sizes are 16-bit fields in the records, so the engine's int values pass
// through a checked conversion here.
std::int16_t designUnits(int v) { return plat::checkedNarrow<std::int16_t>(v); }

void installBoxes(Tglapp& form) {
    uiServices.msgboxi = [&form](int id, const std::string& p1, const std::string& p2, const std::string& p3,
                                 const std::string& p4) { return form.msgboxi(id, p1, p2, p3, p4); };
    uiServices.msgbox = [&form](const std::string& text, const std::string& title, int kind, const std::string& button,
                                int layout,
                                bool modeless) { return form.msgbox(text, title, kind, button, layout, modeless); };
    uiServices.customMsgbox = [&form](int d, int e, const std::string& text) {
        // The test is on the element after e: in a dialog of 5 elements, e may run from 0 to 4,
        // and 5 is refused.
        if (isElement(form, d, e + 1)) form.custommsgbox(d, e, text);
    };
    uiServices.exceptme = [&form](const std::string& text) { form.exceptme(text); };
    // This one goes to the platform's message box with the program's name as title, not to the
    // form's own msgbox.
    uiServices.showMessage = [&form](const std::string& text) { plat::messageBox(text, form.exename); };
    uiServices.messageBoxVisible = [&form] { return form.DialogRecord(form.diMsgBox).visible != 0; };
    uiServices.endWait = [&form] { form.dowait = false; };
    uiServices.logError = [&form](const std::string& text) { form.AppendErrorLog(text); };
}

void installSwitches(Tglapp& form) {
    uiServices.frag = [&form](const std::string& key) { return form.frag(key); };
    uiServices.beta = [&form] { return form.beta; };
    uiServices.debugFlag = [&form](int index) { return form.appoptions.debug(index); };
    uiServices.lowestEffects = [&form] { return form.appoptions.lowEffects(); };
    uiServices.frozen = [&form] { return form.info.freeze != 0; };
    uiServices.fps = [&form] { return static_cast<double>(form.info.fps); };
    uiServices.is169 = [&form] { return form.appoptions.is169 != 0; };
    uiServices.is1610 = [&form] { return form.appoptions.is1610 != 0; };
    uiServices.aspect = [&form] { return static_cast<double>(form.appoptions.aspect); };
    uiServices.charwidth = [&form](const std::string& text) { return form.charwidth(text); };
    uiServices.skipFrame = [&form] { form.kflag = true; };
}

void installDialogs(Tglapp& form) {
    uiServices.setDialogVisible = [&form](int d, bool visible) {
        if (!isDialog(form, d)) return;
        // Showing and hiding are separate routines of the form, so the flag selects the call and
        // is not passed on.
        if (visible)
            form.VsbDialog(d, 1);
        else
            form.InvsbDialog(d);
    };
    uiServices.showDialog = [&form](int d) {
        if (isDialog(form, d)) form.ShowDialog(d);
    };
    uiServices.callDialog = [&form](int d) {
        if (isDialog(form, d)) form.CallDialog(d);
    };
    uiServices.isDialogVisible = [&form](int d) { return isDialog(form, d) && form.DialogRecord(d).visible != 0; };
    uiServices.placeDialog = [&form](int d, int x, int y, int w, int h) {
        if (!isDialog(form, d)) return;
        TTLMDialog& g = form.DialogRecord(d);
        // A negative value leaves its field as it is: (-1, -1, 400, -1) changes only the width,
        // while 0 is a real position or size.
        if (x >= 0) g.x = designUnits(x);
        if (y >= 0) g.y = designUnits(y);
        if (w >= 0) g.width = designUnits(w);
        if (h >= 0) g.height = designUnits(h);
    };
    // 0 stands for "no caller" when d names no dialog, the same number the engine uses for none.
    uiServices.dialogCaller = [&form](int d) { return isDialog(form, d) ? form.DialogRecord(d).caller : 0; };
    uiServices.setDialogCaller = [&form](int d, int caller) {
        if (isDialog(form, d)) form.DialogRecord(d).caller = plat::checkedNarrow<std::int16_t>(caller);
    };
    uiServices.setKeyDialog = [&form](int d) {
        if (isDialog(form, d)) form.SetDIndex(d);
    };
    // Only an element number arrives here, without a dialog to check it against, so it is stored
    // as given.
    uiServices.setKeyElement = [&form](int e) { form.kcEIndex = e; };
    uiServices.callHook = [&form](int d, int e) {
        if (isElement(form, d, e)) form.CallGameHook(d, e);
    };
    // An id that names no dialog has no record: nothing is stored or loaded.
    uiServices.dialogRecord = [&form](int d) {
        if (!isDialog(form, d)) return std::string();
        const TTLMDialog& g = form.DialogRecord(d);
        // The text is a byte copy of the whole record and may contain zero bytes, so its length
        // must be kept with it. The bytes follow the memory layout of TTLMDialog; changing that
        // type changes what loadDialogRecord is given to read.
        return std::string(reinterpret_cast<const char*>(&g), sizeof g);
    };
    uiServices.loadDialogRecord = [&form](int d, std::string_view bytes) {
        // An id that names no dialog counts as success, matching the empty string dialogRecord
        // returns for it. Otherwise the result is that of the form's LoadDialogRecord.
        return !isDialog(form, d) || form.LoadDialogRecord(d, bytes);
    };
    uiServices.clickElement = [&form](int d, int e) {
        if (isElement(form, d, e)) form.CreateClickEvent(d, e);
    };
}

void installElements(Tglapp& form) {
    uiServices.setCaption = [&form](int d, int e, const std::string& text) {
        if (isElement(form, d, e)) form.SetCaption(d, e, text);
    };
    uiServices.setHint = [&form](int d, int e, const std::string& text) {
        if (isElement(form, d, e)) form.SetHint(d, e, text);
    };
    uiServices.setHighlight = [&form](int d, int e, const std::string& text) {
        if (isElement(form, d, e)) form.SetHighlight(d, e, text);
    };
    uiServices.setVisible = [&form](int d, int e, bool visible) {
        if (isElement(form, d, e)) form.SetVisible(d, e, visible ? 1 : 0);
    };
    // What SetVisible last asked for, not the fade, so a layout right after it sees the change.
    uiServices.isVisible = [&form](int d, int e) {
        return isElement(form, d, e) && form.ElementRecord(d, e).visible != 0;
    };
    uiServices.setEnabled = [&form](int d, int e, bool enabled) {
        if (isElement(form, d, e)) form.SetEnabled(d, e, enabled ? 1 : 0);
    };
    uiServices.setTexture = [&form](int d, int e, int ti) {
        if (isElement(form, d, e)) form.SetTi(d, e, ti);
    };
    uiServices.setSpecial = [&form](int d, int e, int cell) {
        // The cell is written straight into the record, whose field has only 8 bits, hence the
        // checked conversion.
        if (isElement(form, d, e)) form.ElementRecord(d, e).special = plat::checkedNarrow<std::uint8_t>(cell);
    };
    uiServices.setScale = [&form](int d, int e, float scale) {
        if (isElement(form, d, e)) form.ElementRecord(d, e).scale = scale;
    };
    // This is the row count in the list's record; listVisibleLines below reads span, the field
    // that setListShape writes.
    uiServices.listLines = [&form](int d, int e) { return isElement(form, d, e) ? form.ElementRecord(d, e).rows : 0; };
    uiServices.listVisibleLines = [&form](int d, int e) {
        return isElement(form, d, e) ? form.ElementRecord(d, e).span : 0;
    };
    uiServices.setListShape = [&form](int d, int e, int columns, int visibleLines) {
        if (!isElement(form, d, e)) return;
        TTLMElement& list = form.ElementRecord(d, e);
        list.columns = plat::checkedNarrow<std::int16_t>(columns);
        list.span = plat::checkedNarrow<std::int16_t>(visibleLines);
    };
    uiServices.childElement = [&form](int d, int e, int n) {
        if (!isElement(form, d, e)) return 0;
        const TTLMElement& list = form.ElementRecord(d, e);
        // Callers count children from 1, the array from 0: n = 1 reads children[0]. With no such
        // child the result is 0, which names no element.
        return n >= 1 && n <= list.childcount ? static_cast<int>(list.children[n - 1]) : 0;
    };
    uiServices.placeElement = [&form](int d, int e, int x, int width) {
        if (!isElement(form, d, e)) return;
        // Unlike placeBox, this writes both values as they come, so a negative x or width is
        // stored and does not mean "keep".
        form.ElementRecord(d, e).x = designUnits(x);
        form.ElementRecord(d, e).width = width;
    };
    uiServices.lowerUnplacedElements = [&form](int d, int y) {
        if (!isDialog(form, d)) return;
        // A y of 0 marks an element as not yet placed, so one meant to sit at 0 is moved too.
        // After a call with another y, a second call finds none of these elements again.
        for (int e = 1; e <= form.DialogRecord(d).count; ++e)
            if (form.ElementRecord(d, e).y == 0) form.ElementRecord(d, e).y = designUnits(y);
    };
    uiServices.placeBox = [&form](int d, int e, int x, int y, int w, int h) {
        if (!isElement(form, d, e)) return;
        TTLMElement& el = form.ElementRecord(d, e);
        // Negative values keep the present field, as in placeDialog. Width and height are assigned
        // without the 16-bit conversion that x and y need.
        if (x >= 0) el.x = designUnits(x);
        if (y >= 0) el.y = designUnits(y);
        if (w >= 0) el.width = w;
        if (h >= 0) el.height = h;
    };
}

void installLists(Tglapp& form) {
    // An id that names no list reads as its first line.
    uiServices.readTopIndex = [&form](int d, int e) {
        if (!isElement(form, d, e)) return 1;
        // ReadTopIndex hands its result back through i, which starts at 0 in case the call leaves
        // it alone.
        int i = 0;
        form.ReadTopIndex(d, e, i);
        return i;
    };
    uiServices.setTopIndex = [&form](int d, int e, int i) {
        if (isElement(form, d, e)) form.SetTopIndex(d, e, i);
    };
    uiServices.isChecked = [&form](int d, int e) { return isElement(form, d, e) && form.isChecked(d, e); };
    uiServices.setBoolean = [&form](int d, int e, bool flag) {
        if (isElement(form, d, e)) form.SetBoolean(d, e, flag ? 1 : 0);
    };
    uiServices.delStrings = [&form](int d, int e, bool reset) {
        if (isElement(form, d, e)) form.DelStrings(d, e, reset ? 1 : 0);
    };
    // AddString works in the create-in dialog: the list's dialog receives the line.
    uiServices.addString = [&form](int d, int e, const std::string& text) {
        if (!isElement(form, d, e)) return;
        // The create-in dialog stays at d afterwards. Code that goes on to create elements
        // elsewhere must select its own dialog first, as buildRows does.
        form.SetCreateIn(d);
        form.AddString(e, text, 0);
    };
}

} // namespace

void installEngineUiServices(Tglapp& form) {
    installBoxes(form);
    installSwitches(form);
    installDialogs(form);
    installElements(form);
    installLists(form);
}
