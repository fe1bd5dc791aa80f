#include "app/program_entry.h"

#include "app/glapp.h"
#include "engine/services/null_services.h"
#include "net/host_helpers.h"
#include "platform/process.h"
#include "platform/stop_signal.h"

int kestrovaMain(int argc, char** argv, const std::function<void(Tglapp&)>& started) {
    // First of all: a SIGTERM at any moment of the start-up then ends the program in order.
    plat::catchStopSignals();
    plat::setCommandLine(argc, argv);
    startWinsock();
    // Every slot does nothing until the main form fills it at start-up.
    installNullServices();
    Tglapp form;
    glapp = &form;
    if (started) started(form);
    form.Run();
    form.Destroy();
    glapp = nullptr;
    stopWinsock();
    return 0;
}
