// The install launcher: lets the user start the English or the German installer that lies
// in the current folder. It never starts the game.
#include "launcher/form.h"
#include "launcher/form_painter.h"
#include "launcher/run.h"
#include "platform/cp1252.h"
#include "platform/launcher_window.h"
#include "platform/message_box.h"
#include "platform/paths.h"

int main() {
    using launcher::TForm1;
    std::string folder = plat::currentDirectory();
    TForm1 Form1(folder.empty() ? "." : folder);
    Form1.FormCreate();

    plat::LauncherWindow window;
    if (!window.open(TForm1::Caption, TForm1::ClientWidth, TForm1::ClientHeight)) {
        plat::messageBox(plat::fromUtf8("The launcher window could not be opened: " + window.error()), TForm1::Caption);
        return 1;
    }
    launcher::FormPainter painter;
    if (!painter.fontError().empty())
        plat::messageBox(plat::fromUtf8(painter.fontError() + "\nThe buttons are shown without their captions."),
                         TForm1::Caption);
    launcher::runForm(window, Form1, painter);
    return 0;
}
