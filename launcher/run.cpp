/*
 * Paints into one reused frame, and only when the form asks for a repaint, then blocks until the
 * next window event and hands it to the form.
 */
#include "launcher/run.h"

namespace launcher {

void runForm(plat::LauncherWindow& window, TForm1& form, const FormPainter& painter) {
    Image frame(TForm1::ClientWidth, TForm1::ClientHeight);
    while (!form.closed()) {
        if (form.takeRepaint()) {
            painter.paint(form, frame);
            window.present(frame);
        }
        form.handle(window.waitEvent());
    }
}

} // namespace launcher
