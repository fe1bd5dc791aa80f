#include "app/net_setup_wiring.h"

#include "app/glapp.h"
#include "app/net_setup.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "net/net_messages.h"
#include "net/net_ui.h"

namespace {

// A slot a test has filled with a fake of its own keeps it.
template <class F, class G>
void fill(std::function<F>& slot, G ours) {
    if (!slot || isNullStandIn(slot.target_type())) slot = std::move(ours);
}

} // namespace

void installNetSetup(Tglapp& form) {
    netUi.refreshSeatDialog = [&form](bool rebuild, bool reset) { refreshSeatDialog(form, rebuild, reset); };
    netUi.showStartCountdown = [&form](int seconds) { showStartCountdown(form, seconds); };
    netUi.addChatLine = [&form](const std::string& line) { addChatLine(form, line); };
    netUi.followNameEdit = [&form] { followNameEdit(form); };
    joinDialogLine.show = [&form](const std::string& text) { showJoinError(form, text); };
    joinDialogLine.shown = [] { return joinErrorShown; };
    fill(netServices.refreshSeatDialog, [&form](bool rebuild, bool reset) { refreshSeatDialog(form, rebuild, reset); });
    fill(netServices.openChatInput, [&form] { openChatInput(form); });
    fill(netServices.submitChatLine, [&form] { submitChatLine(form); });
    fill(netServices.hideChatInput, [&form] { hideChatInput(form); });
}
