#include "app/program_entry.h"

#include "app/glapp.h"
#include "engine/services/null_services.h"
#include "net/host_helpers.h"
#include "platform/process.h"

int kestrovaMain(int argc, char** argv, const std::function<void(Tglapp&)>& started) {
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
