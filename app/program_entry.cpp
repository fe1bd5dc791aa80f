#include "app/program_entry.h"

#include "app/glapp.h"
#include "engine/services/null_services.h"
#include "net/host_helpers.h"
#include "platform/process.h"

int kestrovaMain(int argc, char** argv, const std::function<void(Tglapp&)>& started) {
    plat::setCommandLine(argc, argv);
    startWinsock();
    // The subsystems that are not built yet stay null; the main form fills every other slot.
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
