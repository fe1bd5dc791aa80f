// The program entry: the main form runs the whole game inside its first paint.
#include "app/glapp.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    plat::setCommandLine(argc, argv);
    Tglapp form;
    glapp = &form;
    form.Run();
    form.Destroy();
    glapp = nullptr;
    return 0;
}
