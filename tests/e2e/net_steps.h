// What the whole-program runs of network play share: a field's text replaced by typed text, a
// seat's row in the set-up dialog, the first steps to the network game types, and a running
// program's progress lines collected by a thread of their own while several programs run side by
// side.
#pragma once

#include "program_run.h"
#include "script_steps.h"

#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "app/net_dialogs.h"
#include "app/net_setup.h"
#include "engine/texts/dialog_ids.h"
#include "net/net_wiring.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// Each program's steps run within 150 s of its game's clock.
inline constexpr int kStepFrames = 3000;

// A field's text replaced by typed text: the field clicked, End, a Backspace per character.
inline std::vector<TStep> typeInto(const std::int32_t& d, const std::int32_t& e, std::string text) {
    return {click(d, e),
            [&d, &e](Tglapp& form, int) {
                std::vector<int> keys = {kVkEnd};
                keys.resize(1 + form.GetCaption(d, e).size(), kVkBackspace);
                pressKeys(keys);
                return true;
            },
            typeText(std::move(text))};
}

// A seat's row of the set-up dialog as it shows, empty while hidden.
inline std::string setupRow(Tglapp& form, int seat) {
    return form.ElementRecord(netzlobbydi, i_nl_name[seat]).visible ? form.GetCaption(netzlobbydi, i_nl_name[seat])
                                                                    : "";
}

// The start menu's "Spiel starten", then the game type `offset` places after "Einzelspiel"
// (2 "Netzwerkspiel", 3 "Internetspiel"); boxes wait for their buttons to be clicked.
inline std::vector<TStep> toGameType(int offset) {
    return {[](Tglapp& form, int) {
                if (!isOpen(form, startmenuedi)) return false;
                form.boxanswer = {};
                return true;
            },
            click(startmenuedi, i_sm_starten),
            [offset](Tglapp& form, int) {
                return isOpen(form, spielstartendi) && pointer(form, spielstartendi, i_ss_einzelspiel + offset);
            }};
}

// "Verbinden" until the client sits at seat 2 in the set-up dialog: a join before the host
// listens fails and is clicked again.
inline TStep joinSeat2(std::string line) {
    return [line](Tglapp& form, int progress) {
        if (isOpen(form, netzlobbydi) && netz->ownSeat == 2) {
            say(progress, line + setupRow(form, 2));
            return true;
        }
        if (pointer.phase > 0 || (isOpen(form, teilnehmendi) && joinErrorShown))
            pointer(form, teilnehmendi, i_te_verbinden);
        return false;
    };
}

// A running program's progress lines, collected by a thread of their own.
struct TMachine {
    explicit TMachine(std::string who) : name(std::move(who)) {}
    std::string name;
    TStarted started;
    std::vector<std::string> lines;
    std::thread reader;
    std::mutex lock;
    bool ended = false;

    void read() {
        reader = std::thread([this] {
            char line[256];
            while (std::fgets(line, sizeof line, started.progress)) {
                std::string text(line);
                text.pop_back();
                std::fprintf(stderr, "  %s: %s\n", name.c_str(), text.c_str());
                std::lock_guard<std::mutex> hold(lock);
                lines.push_back(text);
            }
            std::lock_guard<std::mutex> hold(lock);
            ended = true;
        });
    }
    // The script stopped (stuck) or the program ended.
    bool stopped() {
        std::lock_guard<std::mutex> hold(lock);
        return ended || (!lines.empty() && lines.back().starts_with("stuck"));
    }
    bool said(const std::string& text) {
        std::lock_guard<std::mutex> hold(lock);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    int finish() {
        kill(started.pid, SIGKILL);
        const int status = waitProgram(started.pid);
        reader.join();
        std::fclose(started.progress);
        return status;
    }
};

// The host's and the client's programs started in their folders, the client on the second X
// server of a real-pointer run, then their readers: a child forked while a reader thread held a
// lock (its output stream's, say) would wait for it for good.
inline bool startHostAndClient(TMachine& h, TMachine& c, const fs::path& hostFolder, const fs::path& clientFolder,
                               Script& host, Script& client) {
    h.started = startProgram(
        hostFolder, [&](Tglapp& form, int progress) { host(form, progress); }, {}, true);
    if (!h.started.progress) return false;
    const char* clientDisplay = std::getenv("KESTROVA_E2E_CLIENT_DISPLAY");
    c.started = startProgram(
        clientFolder, [&](Tglapp& form, int progress) { client(form, progress); }, {}, true,
        [clientDisplay] {
            if (clientDisplay && realPointer()) ::setenv("DISPLAY", clientDisplay, 1);
        });
    if (!c.started.progress) return false;
    h.read();
    c.read();
    return true;
}

} // namespace e2e
