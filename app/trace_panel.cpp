#include "app/trace_panel.h"

#include "app/glapp.h"
#include "app/lobby_wiring.h"
#include "engine/services/ui_services.h"
#include "net/net_session.h"
#include "net/net_wiring.h"
#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

constexpr int kWidth = 353, kCreatedHeight = 17, kFolded = 16, kUnfolded = 400;
constexpr int kRowHeight = 24;
constexpr float kTextScale = 0.5f, kMemoTextScale = 1.0f; // a list's lines are 24 apart above 0.9
constexpr int kMemoLines = 200;                           // the log's last lines the memo holds: a list box's lines
constexpr int kMassLines = 100000;
constexpr auto kMassText = plat::cp("..test very, very long enty hähä hoffentlich endlich mal Absturz!");

// What the memo shows: the log's size and its last line when it was filled.
struct TShownLog {
    std::size_t size = 0;
    std::string last;
};
TShownLog shown;

const std::vector<std::string>* traceLog() { return netz ? &netz->log : nullptr; }

int button(Tglapp& form, int x, int y, const char* caption, int width) {
    return form.CreateCustomObject(ekButton, x, y, caption, width, kRowHeight, 0.02f, kTextScale);
}

// As a panel cuts its controls: an element whose top lies below the panel's height is hidden.
void clipToHeight(Tglapp& form) {
    const TTLMDialog& g = form.DialogRecord(tracepaneldi);
    for (int e = 1; e <= g.count; ++e)
        form.SetVisibleAbsolute(tracepaneldi, e, form.ElementRecord(tracepaneldi, e).y < g.height ? 1 : 0);
}

std::string wholeLog() {
    std::string text;
    if (const auto* log = traceLog())
        for (const std::string& line : *log) text += line + "\r\n";
    return text;
}

void showConnectionEnds() {
    const TConnectionEnds ends = connectionEnds();
    uiServices.showMessage("LocalHost: " + ends.localHost + "\rLocalAddr: " + ends.localAddr +
                           "\rRemoteHost: " + ends.remoteHost + "\rRemoteAddr: " + ends.remoteAddr);
}

} // namespace

void buildTracePanel(Tglapp& form) {
    tracepaneldi = form.CreateCustomDialog(0, 0, kWidth, kCreatedHeight, 0, "#tracepanel", 0, 0, "", 1.0f);
    // The buttons are as high as the framework's button captions need; the second row and the
    // memo lie that much lower, so that only the top row shows while the panel is folded.
    i_tp_createhost = button(form, 0, 0, "CreateHost", 57);
    i_tp_showip = button(form, 56, 0, "ShowIp", 75);
    i_tp_copy = button(form, 136, 0, "COPY2Clpbrd", 75);
    i_tp_getip = button(form, 160, kRowHeight + 2, "Get_Ip", 75);
    i_tp_mass = button(form, 290, 0, "mass", 30);
    i_tp_fold = button(form, 320, 0, "!_", 17); // the painter skips an element captioned "_" alone
    i_tp_close = button(form, 336, 0, "X", 17);
    // The list's scroll bar stands inside the memo's width.
    const int memoTop = 2 * kRowHeight + 4;
    i_tp_memo = form.CreateCustomObject(ekListBox, 8, memoTop, "Trace", 337 - 27, kUnfolded - memoTop - 8, 0.0f,
                                        kMemoTextScale);
    shown = {};
    clipToHeight(form);
    form.InvsbDialog(tracepaneldi);
}

void showTracePanel(Tglapp& form) { form.VsbDialog(tracepaneldi, 1); }

void tracePanelClick(Tglapp& form, int e) {
    TTLMDialog& g = form.DialogRecord(tracepaneldi);
    if (e == i_tp_createhost) createVirtualHost();
    if (e == i_tp_close) form.InvsbDialog(tracepaneldi);
    if (e == i_tp_showip) showConnectionEnds();
    if (e == i_tp_fold) {
        g.height = g.height == kFolded ? kUnfolded : kFolded;
        clipToHeight(form);
    }
    if (e == i_tp_copy) plat::setClipboardText(wholeLog());
    if (e == i_tp_getip) lobbyGetOwnIp();
    if (e == i_tp_mass)
        for (int n = 1; n <= kMassLines; ++n) sessionLog(std::to_string(n) + std::string(kMassText.view()));
}

void refreshTracePanel(Tglapp& form) {
    if (!form.DialogRecord(tracepaneldi).visible) return;
    static const std::vector<std::string> none;
    const std::vector<std::string>& log = traceLog() ? *traceLog() : none;
    if (log.size() == shown.size && (log.empty() || log.back() == shown.last)) return;
    shown = {log.size(), log.empty() ? std::string() : log.back()};
    const int caller = form.createin;
    form.SetCreateIn(tracepaneldi);
    form.DelStrings(tracepaneldi, i_tp_memo, 1);
    const std::size_t first = log.size() - std::min<std::size_t>(log.size(), kMemoLines);
    for (std::size_t i = first; i < log.size(); ++i) form.AddString(i_tp_memo, log[i], 0);
    // Like a memo written at its end, the list shows its last lines.
    TTLMElement& memo = form.ElementRecord(tracepaneldi, i_tp_memo);
    memo.TopIndex = plat::checkedNarrow<std::int16_t>(std::max(0, memo.stringcount - memo.span));
    form.SetCreateIn(caller);
}
