// Input as the window delivers it: the cursor put over an element and mouse buttons and keys
// posted as messages, for tests that drive the main loop the way a player does.
#pragma once

#include "app/glapp.h"
#include "platform/display.h"
#include "platform/messages.h"

// The cursor on the screen over the middle of element e of dialog d.
inline void cursorOver(Tglapp& form, int d, int e) {
    const TTLMDialog& g = form.DialogRecord(d);
    const TTLMElement& el = form.ElementRecord(d, e);
    const double x = g.x + el.x + el.width / 2.0, y = g.y + el.y + el.height / 2.0;
    plat::injectMousePosition(form.Left() + static_cast<int>(x / 807 * form.fwidth),
                              form.Top() + static_cast<int>(y / 607 * form.fheight));
}

// A key, or a mouse button at the cursor's place.
inline void postInput(plat::MessageKind kind, int key = 0) {
    using K = plat::MessageKind;
    if (kind == K::MouseDown || kind == K::MouseUp)
        return plat::postMessage(plat::mouseButtonAtPointer(kind == K::MouseDown));
    plat::Message m;
    m.kind = kind;
    m.key = key;
    plat::postMessage(m);
}
