// A framework form whose game hook records every call and can react to chosen codes.
#pragma once

#include "platform/messages.h"
#include "platform/process.h"
#include "platform/ticks.h"
#include "talmu/application.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

class RecordingForm : public TTLMApplication {
public:
    RecordingForm() {
        OnMouseWheelDown = [this](int x, int y) {
            calls.emplace_back(x, y);
            if (auto it = on.find(x); it != on.end()) it->second(y);
        };
    }
    ~RecordingForm() override { Destroy(); }

    // The hook calls other than mouse-over and mouse-out, which every mouse poll may send.
    std::vector<std::pair<int, int>> nonMouseCalls() const {
        std::vector<std::pair<int, int>> out;
        for (auto call : calls)
            if (call.first != hkElementOver && call.first != hkElementOut) out.push_back(call);
        return out;
    }
    // The codes of those calls, in order, with runs of one code folded into one entry.
    std::vector<int> foldedCodes() const {
        std::vector<int> out;
        for (auto [x, y] : nonMouseCalls())
            if (out.empty() || out.back() != x) out.push_back(x);
        return out;
    }
    int count(int code, int param) const {
        int n = 0;
        for (auto [x, y] : calls) n += x == code && y == param;
        return n;
    }

    std::vector<std::pair<int, int>> calls;
    std::map<int, std::function<void(int)>> on;
};

// Sets argv[1..] for one test.
inline void setArguments(std::vector<std::string> args) {
    std::vector<char*> argv;
    std::string self = "kestrova";
    argv.push_back(self.data());
    for (auto& a : args) argv.push_back(a.data());
    plat::setCommandLine(static_cast<int>(argv.size()), argv.data());
}

inline void postMessage(plat::MessageKind kind) {
    plat::Message m;
    m.kind = kind;
    plat::postMessage(m);
}

// Drops whatever earlier tests left in the message queue.
inline void drainMessages() {
    plat::Message m;
    while (plat::takeMessage(m)) {
    }
}

// The state of a fresh program for one test: no arguments, no message waiting.
inline void freshProgram() {
    setArguments({});
    drainMessages();
}
