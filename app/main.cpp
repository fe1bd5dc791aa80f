// The program entry: the main form runs the whole game inside its first paint.
#include "app/glapp.h"
#include "engine/services/null_services.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    plat::setCommandLine(argc, argv);
    // The subsystems that are not built yet stay null; the main form fills every other slot.
    installNullServices();
    Tglapp form;
    glapp = &form;
    form.Run();
    form.Destroy();
    glapp = nullptr;
    return 0;
}
