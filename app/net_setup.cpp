#include "app/net_setup.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/menu_dialogs.h"
#include "app/net_dialogs.h"
#include "app/trace_panel.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/net_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "engine/texts/rules_dialog.h"
#include "net/net_messages.h"
#include "net/net_session.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "platform/rounding.h"

#include <tuple>
#include <utility>

namespace {

constexpr float kChatWidth = 28; // glyph units before a chat line is cut
constexpr int kChatSlots = 200;  // the lines a list box holds
constexpr char kReady[] = " ~";  // the seat rows' marks
constexpr char kWaiting[] = " \x7f";
constexpr int kKindFree = 1, kKindComputer = 2;
constexpr std::size_t kSlotName = 20, kOwnName = 32;
constexpr double kUnitsPerGlyph = 12; // design units a glyph unit of text spans at scale 1 and 4:3

bool countdownRunning = false;

int position(Tglapp& form, int d, int e) {
    int i = 0;
    form.ReadTopIndex(d, e, i);
    return i;
}

// Every slot free again; the names and addresses stay for the player records to refill.
void resetSeats(TNetz& n) {
    plat::CArray<std::pair<std::string, std::string>, 1, 8> kept;
    for (int i = 1; i <= 8; ++i) kept[i] = {n.seats[i].name, n.seats[i].address};
    n.ResetSeats();
    for (int i = 1; i <= 8; ++i) std::tie(n.seats[i].name, n.seats[i].address) = kept[i];
}

// Element e and the `count` elements after it (a choice's arrows and text cell).
void showElements(Tglapp& form, int d, int e, int count, bool visible, bool enabled) {
    for (int k = e; k <= e + count; ++k) {
        form.SetVisible(d, k, visible ? 1 : 0);
        form.SetEnabled(d, k, enabled ? 1 : 0);
    }
}

// The rules a lobby server class fixes: the choice, its position and the lowest class that locks it.
struct TLock {
    const std::int32_t* list;
    int fixed;
    int fromClass;
};
const TLock kLocks[] = {{&i_nl_variante, 2, 1}, {&i_nl_zeit, 4, 2},       {&i_nl_einsatz, 1, 2}, {&i_nl_blinds, 1, 3},
                        {&i_nl_steigen, 3, 3},  {&i_nl_maxspieler, 5, 3}, {&i_nl_waehrung, 2, 3}};

// The rules column: editable on the chef only; the lobby's class locks some choices and moves the
// chef's to their fixed positions as if the player had clicked them.
void applyRuleLocks(Tglapp& form, int d, bool isChef) {
    const int serverClass = netUi.lobbyServerClass ? netUi.lobbyServerClass() : 0;
    for (int e = i_nl_einsatz - 1; e <= i_nl_zeit + 3; ++e) form.SetEnabled(d, e, isChef ? 1 : 0);
    for (const TLock& lock : kLocks) {
        if (serverClass < lock.fromClass || serverClass > 3) continue;
        for (int e = *lock.list; e <= *lock.list + 3; ++e) form.SetEnabled(d, e, 0);
        if (!isChef || position(form, d, *lock.list) == lock.fixed) continue;
        setChoice(form, d, *lock.list, lock.fixed);
        form.CreateClickEvent(d, *lock.list);
    }
}

// The chef's seats follow the dialog: its own seat, the kind choices of the seats within the
// player count, and the seats beyond it closed (a client there removed).
void chefSeats(Tglapp& form, TNetz& n, int d, int maxPlayers) {
    for (int i = 1; i <= 8; ++i) {
        TNetzSeat& slot = n.seats[i];
        if (i == n.ownSeat) {
            if (i > maxPlayers) leaveAfterKick(form, "", false);
            if (i <= maxPlayers) slot.state = n.isHost ? SeatHost : SeatClient;
            slot.substitute = false;
        } else if (i <= maxPlayers) {
            if (slot.state == SeatClient) continue;
            const int kind = position(form, d, i_nl_platz[i]);
            if (kind == kKindFree) slot.state = SeatFree;
            if (kind == kKindComputer) slot.state = SeatComputer;
            if (kind == kKindFree || kind == kKindComputer) slot.substitute = false;
        } else {
            if (slot.state == SeatClient) n.Kick(i);
            slot.state = SeatClosed;
        }
    }
}

std::string rowText(const TNetzSeat& slot, const std::string& name) {
    const std::string mark = slot.ready ? kReady : kWaiting;
    if (slot.state == SeatHost) return "Host: " + name + mark;
    if (slot.state == SeatClient) return (relayMode() ? name : "Client: " + name) + mark;
    return "";
}

// The row's text, its name cut short ("..") where the whole would run into the rules column
// beside it (a long name reached over the labels "Einsatz" and "Blinds").
std::string fittedRowText(Tglapp& form, int d, int i, const TNetzSeat& slot) {
    const double unit = kUnitsPerGlyph * (4.0 / 3.0) / form.appoptions.aspect; // wider screens draw narrower
    const double room =
        (form.ElementRecord(d, i_nl_einsatz - 1).x - form.ElementRecord(d, i_nl_name[i]).x) / unit - 0.5;
    std::string text = rowText(slot, slot.name);
    for (std::size_t n = slot.name.size(); n > 1 && form.charwidth(text) > room; --n)
        text = rowText(slot, slot.name.substr(0, n - 1) + "..");
    return text;
}

void showSeatRow(Tglapp& form, const TNetz& n, int d, int i, bool isChef) {
    const TNetzSeatState state = n.seats[i].state;
    const bool kind = state == SeatComputer || state == SeatFree || state == SeatDisconnected;
    showElements(form, d, i_nl_platz[i], 1, kind, isChef);
    showElements(form, d, i_nl_staerke[i], 3, state == SeatComputer, isChef);
    const std::string text = fittedRowText(form, d, i, n.seats[i]);
    form.SetVisible(d, i_nl_entfernen[i], !text.empty() && isChef && i != n.ownSeat && !countdownRunning ? 1 : 0);
    form.SetVisible(d, i_nl_name[i], text.empty() ? 0 : 1);
    form.SetEnabled(d, i_nl_name[i], text.empty() ? 0 : 1);
    form.SetCaption(d, i_nl_name[i], text);
    if (!text.empty())
        form.ElementRecord(d, i_nl_name[i]).width = plat::roundHalfEven(57 * (4.0 / 3.0) / form.appoptions.aspect);
    if (!isChef && state == SeatComputer) setChoice(form, d, i_nl_platz[i], kKindComputer);
    if (!isChef && state == SeatFree) setChoice(form, d, i_nl_platz[i], kKindFree);
}

bool allHumansReady(const TNetz& n) {
    for (int i = 1; i <= 8; ++i)
        if ((n.seats[i].state == SeatHost || n.seats[i].state == SeatClient) && !n.seats[i].ready) return false;
    return true;
}

int seatedSlots(const TNetz& n) {
    int count = 0;
    for (int i = 1; i <= 8; ++i) {
        const TNetzSeatState s = n.seats[i].state;
        count += s == SeatComputer || s == SeatClient || s == SeatHost;
    }
    return count;
}

// The money lists in the chosen currency.
void refillMoneyLists(Tglapp& form, int d) {
    const int caller = form.createin;
    form.SetCreateIn(d);
    const int amounts[] = {100, 200, 500}, bigBlinds[] = {2, 4, 10};
    form.DelStrings(d, i_nl_einsatz, 0);
    for (const int a : amounts) form.AddString(i_nl_einsatz, formatMoney(a), 0);
    form.DelStrings(d, i_nl_blinds, 0);
    for (const int b : bigBlinds) {
        std::string text;
        pk_blindsText(b, text);
        form.AddString(i_nl_blinds, text, 0);
    }
    form.SetCreateIn(caller);
    setChoice(form, d, i_nl_einsatz, position(form, d, i_nl_einsatz));
    setChoice(form, d, i_nl_blinds, position(form, d, i_nl_blinds));
}

} // namespace

void refreshSeatDialog(Tglapp& form, bool rebuild, bool reset) {
    const int d = netzlobbydi;
    if (!netz || d == 0 || i_nl_chat == 0) return;
    TNetz& n = *netz;
    if (rebuild && reset) {
        if (!relayMode()) n.isHost = true;
        resetSeats(n);
        for (int i = 1; i <= 8 && n.phase <= 1; ++i) {
            setChoice(form, d, i_nl_platz[i], kKindFree);
            setChoice(form, d, i_nl_staerke[i], 2);
        }
    }
    if (rebuild) {
        resetSeats(n);
        form.DelStrings(d, i_nl_chat, 1);
    }
    if (n.phase <= 1) {
        const int maxPlayers = position(form, d, i_nl_maxspieler) + 1;
        n.ownReady = form.isChecked(d, i_nl_bereit);
        if (n.ownSeat >= 1 && n.ownSeat <= 8) n.seats[n.ownSeat].ready = n.ownReady;
        const bool isChef = sessionIsChef();
        if (isChef) chefSeats(form, n, d, maxPlayers);
        applyRuleLocks(form, d, isChef);
        for (int i = 1; i <= 8; ++i) showSeatRow(form, n, d, i, isChef);
        form.SetVisible(d, i_nl_start, isChef && !countdownRunning ? 1 : 0);
        form.SetEnabled(d, i_nl_start, isChef && allHumansReady(n) && seatedSlots(n) >= 2 ? 1 : 0);
    }
    if (rebuild && reset && relayMode()) n.SendSpielInfo();
    gs.chipsatz = position(form, d, i_nl_waehrung);
    refillMoneyLists(form, d);
}

void followNameEdit(Tglapp& form) {
    const int d = netzlobbydi;
    if (!netz || d == 0 || i_nl_spielername == 0) return;
    TNetz& n = *netz;
    if (n.ownSeat < 1 || n.ownSeat > 8 || form.active != d || form.DialogRecord(d).editelement != i_nl_spielername)
        return;
    const std::string name = form.GetCaption(d, i_nl_spielername);
    if (name.substr(0, kSlotName) == n.seats[n.ownSeat].name) return;
    n.ownName = name.substr(0, kOwnName);
    n.seats[n.ownSeat].name = name.substr(0, kSlotName);
    refreshSeatDialog(form, false, false);
    n.SendPlayerInfo(gs.stimme[1]);
}

void showStartCountdown(Tglapp& form, int seconds) {
    const int d = netzlobbydi;
    if (d == 0 || i_nl_info == 0) return;
    const bool running = seconds != -1, changed = running != countdownRunning;
    countdownRunning = running;
    // The seat rows' removal icons follow the countdown at once.
    if (changed) refreshSeatDialog(form, false, false);
    const std::string text = running ? form.frag("f_gamestarts") + std::to_string(seconds) + form.frag("f_sek") : "";
    const bool internet = gs.internetspiel != 0, isChef = sessionIsChef();
    form.SetEnabled(d, i_nl_ip, running ? 0 : 1);
    form.SetVisible(d, i_nl_ip, internet ? 0 : 1);
    form.SetEnabled(d, i_nl_bereit, running ? 0 : 1);
    if (running) {
        // The ready box cannot be toggled during the countdown, not even by the keyboard.
        form.ElementRecord(d, i_nl_bereit).mousestate = 0;
        TTLMDialog& g = form.DialogRecord(d);
        if (g.focuselement == i_nl_bereit) g.focuselement = 0;
        if (g.keyelement == i_nl_bereit) g.keyelement = 0;
        form.kcEIndex = 0;
    }
    form.SetEnabled(d, i_nl_spielername - 1, running ? 0 : 1);
    for (int e = i_nl_spielername; e <= i_nl_geschlecht + 1; ++e) form.SetEnabled(d, e, running || internet ? 0 : 1);
    form.SetEnabled(d, i_nl_abbruch, !running || isChef ? 1 : 0);
    form.SetEnabled(d, i_nl_info, running ? 1 : 0);
    form.SetVisible(d, i_nl_info, running ? 1 : 0);
    form.SetCaption(d, i_nl_info, text);
    form.SetVisible(d, i_nl_start, !running && isChef ? 1 : 0);
}

bool startCountdownShown() { return countdownRunning; }

std::vector<std::string> splitChatLine(std::string_view text, const std::function<float(std::string_view)>& width) {
    float w = 0;
    std::size_t blank = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') blank = i;
        w += width(text.substr(i, 1));
        if (w <= kChatWidth) continue;
        const bool atBlank = blank != std::string_view::npos;
        const std::size_t split = atBlank ? blank : i;
        std::vector<std::string> lines = {std::string(text.substr(0, split))};
        const std::string rest(text.substr(atBlank ? split + 1 : split));
        if (!rest.empty()) lines.push_back(rest);
        return lines;
    }
    return {std::string(text)};
}

void addChatLine(Tglapp& form, const std::string& text) {
    const int d = netzlobbydi;
    if (d == 0 || i_nl_chat == 0) return;
    const int caller = form.createin;
    form.SetCreateIn(d);
    for (const std::string& line : splitChatLine(text, [&](std::string_view s) { return form.charwidth(s); })) {
        TTLMElement& list = form.ElementRecord(d, i_nl_chat);
        if (list.stringcount < kChatSlots) {
            form.AddString(i_nl_chat, line, 0);
            continue;
        }
        // A full list lets its oldest line go rather than overflow its text slots.
        for (int k = 1; k < list.stringcount; ++k)
            form.WriteElementLine(form.ReadElementLine(d, i_nl_chat, k + 1), d, i_nl_chat, k);
        form.AddString(i_nl_chat, line, -2);
    }
    form.SetCreateIn(caller);
    TTLMElement& list = form.ElementRecord(d, i_nl_chat);
    if (list.rows > list.span) {
        list.TopIndex = static_cast<std::int16_t>(list.rows - list.span);
        form.PlaceListThumb(d, i_nl_chat);
    }
}

void leaveAfterKick(Tglapp& form, const std::string& text, bool leave) {
    if (!netz) return;
    if (netz->phase <= 1) {
        if (!text.empty()) form.msgbox(text, netGameTitle(), 0);
        form.CreateClickEvent(netzlobbydi, i_nl_abbruch);
        return;
    }
    // At a running table only the relay server removes a player; outside relay mode the host's
    // kick message alone follows.
    if (!relayMode()) return;
    form.msgbox(text, netGameTitle(), 0);
    if (!leave || !pk_isNetworkGame()) return;
    // Closed first, so that leaving asks no question of a table this machine no longer sits at.
    netz->CloseClient();
    form.CreateClickEvent(spielmenuedi, i_gm_beenden);
}

void openChatInput(Tglapp& form) {
    const int d = chatpaneldi;
    if (d == 0 || i_ch_eingabe == 0) return;
    form.active = d;
    form.SetDIndex(d);
    form.kbcJumpTo(d, i_ch_eingabe);
    TTLMDialog& g = form.DialogRecord(d);
    g.keyelement = g.editelement = static_cast<std::int16_t>(i_ch_eingabe);
    TTLMElement& input = form.ElementRecord(d, i_ch_eingabe);
    input.inputactive = 1;
    input.SelIndex = static_cast<std::int16_t>(form.GetCaption(d, i_ch_eingabe).size());
    form.kcon = true;
    form.kcEIndex = i_ch_eingabe;
    form.kcDIndex = d;
}

void hideChatInput(Tglapp& form) {
    if (form.DialogRecord(chatpaneldi).visible) form.HideDialog(chatpaneldi);
}

void submitChatLine(Tglapp& form) {
    hideChatInput(form);
    form.kchandled = true;
    if (i_ch_eingabe == 0) return;
    const std::string text = form.GetCaption(chatpaneldi, i_ch_eingabe);
    form.SetCaption(chatpaneldi, i_ch_eingabe, "");
    form.SetSelIndex(chatpaneldi, i_ch_eingabe, 0);
    if (text.empty()) return;
    // Typed on this machine, word for word: received lines are only ever shown.
    if (text == "selfkick" && netz && netz->callbacks().leaveAfterKick) netz->callbacks().leaveAfterKick("", 0);
    if (text == "error" && netz) netz->SimulateConnectionError();
    if (text == "prot") showTracePanel(form);
    if (text == "shutdown") form.closeme();
    sendChat(text);
}

void showJoinError(Tglapp& form, const std::string& text) {
    form.edrop = true;
    const int d = teilnehmendi;
    if (d == 0 || i_te_host == 0) return;
    for (const int e : {i_te_host - 1, i_te_host, i_te_verbinden}) form.SetEnabled(d, e, 1);
    // An active lobby goes back to its list instead.
    if (!(netUi.lobbyJoinFailed && netUi.lobbyJoinFailed()))
        form.SetCaption(d, i_te_info, text.empty() ? form.frag("f_feldleer") : text);
    joinErrorShown = true;
}

void setJoinBusy(Tglapp& form, bool byHost) {
    form.edrop = false;
    const int d = teilnehmendi;
    if (d == 0 || i_te_host == 0) return;
    for (const int e : {i_te_host - 1, i_te_host, i_te_verbinden}) form.SetEnabled(d, e, 0);
    std::string host = form.GetCaption(d, i_te_host);
    if (host.starts_with(' ')) host.erase(0, 1); // the mark of a host taken from the LAN list
    form.SetCaption(d, i_te_info,
                    byHost || !host.empty() ? form.frag("f_verbindunghs") + host + ".." : form.frag("f_netzscan"));
    joinErrorShown = false;
}
