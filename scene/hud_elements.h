// The framework elements that the scene reads and switches: the head-up panel's carriers and
// texts, the top panels and the in-game bar. Their ids stay 0 until the application has built
// the dialogs, and an element that does not exist (yet) is simply left alone.
#pragma once

#include "engine/texts/dialog_ids.h"
#include "talmu/application.h"

// The element, or nullptr when the dialog or the element does not exist.
inline TTLMElement* hudElement(TTLMApplication& form, int d, int e) {
    if (d < 1 || d > form.diags.count) return nullptr;
    TTLMDialog& dialog = form.DialogRecord(d);
    if (e < 1 || e > dialog.count) return nullptr;
    return &dialog.elements[e];
}

inline bool hudDialogExists(const TTLMApplication& form, int d) { return d >= 1 && d <= form.diags.count; }
inline bool hudDialogShown(TTLMApplication& form, int d) {
    return hudDialogExists(form, d) && form.DialogRecord(d).visible != 0;
}

// The element's fade value while it is shown or still fading out, else 0.
inline float shownFade(TTLMApplication& form, int d, int e) {
    TTLMElement* el = hudElement(form, d, e);
    return el && form.isVisible(d, e) ? el->fade.alpha : 0.0f;
}

inline void setHudVisible(TTLMApplication& form, int d, int e, bool visible) {
    if (hudElement(form, d, e)) form.SetVisible(d, e, visible ? 1 : 0);
}

// The seat's fade carriers in the head-up panel (its pile name plates 11..18 and 19..26).
inline int labelCarrier(int seat) { return ipanel.labels[10 + seat]; }
inline int panelCarrier(int seat) { return ipanel.labels[18 + seat]; }
