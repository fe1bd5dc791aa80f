#include "platform/messages.h"

#include "platform/display.h"
#include "platform/headless.h"
#include "platform/keymap.h"
#include "platform/sdl_events.h"
#include "platform/sdl_state.h"
#include "platform/stop_signal.h"
#include "platform/tcp.h"
#include "platform/window.h"

#include <algorithm>
#include <chrono>

#include <deque>
#include <mutex>
#include <optional>
#include <set>

namespace plat {

namespace {
// A thread still running at exit (a name lookup) may post after main returned: the queue and
// its lock are never destroyed.
std::mutex& queueLock = *new std::mutex;
std::deque<Message>& queue = *new std::deque<Message>;
std::set<int> keysDown;
bool active = true;
bool stopDelivered = false;
Uint32 wakeEvent = 0;
// A signal does not end the window system's wait: waits look at the stop note this often.
constexpr int kStopCheckMs = 100;

void pushLocked(const Message& m) {
    std::lock_guard<std::mutex> lock(queueLock);
    queue.push_back(m);
}

// The game's message for a window-system event, none for one it ignores (the pointer's moves
// among them: the frame polls the pointer).
std::optional<MessageKind> messageKind(sdl::EventKind kind) {
    using sdl::EventKind;
    switch (kind) {
    case EventKind::Close:
        return MessageKind::Close;
    case EventKind::MouseDown:
        return MessageKind::MouseDown;
    case EventKind::MouseUp:
        return MessageKind::MouseUp;
    case EventKind::MouseWheel:
        return MessageKind::MouseWheel;
    case EventKind::KeyDown:
        return MessageKind::KeyDown;
    case EventKind::KeyUp:
        return MessageKind::KeyUp;
    // The offscreen driver of headless runs reports no focus changes of its own.
    case EventKind::FocusGained:
        return headless() ? std::nullopt : std::optional(MessageKind::Activate);
    case EventKind::FocusLost:
        return headless() ? std::nullopt : std::optional(MessageKind::Deactivate);
    case EventKind::Minimized:
        return MessageKind::Minimized;
    case EventKind::Restored:
        return MessageKind::Restored;
    case EventKind::Resized:
        return MessageKind::Resize;
    default:
        return std::nullopt;
    }
}

// Reads a window-system event into the queue as our own record.
void translate(const SDL_Event& e) {
    const sdl::InputEvent in = sdl::decode(e);
    const std::optional<MessageKind> kind = messageKind(in.kind);
    if (!kind) return;
    Message m;
    m.kind = *kind;
    m.x = in.x;
    m.y = in.y;
    m.button = in.button;
    m.wheel = in.wheelSteps * 120;
    m.repeat = in.repeat;
    m.shift = in.shift;
    if (m.kind == MessageKind::KeyDown || m.kind == MessageKind::KeyUp) {
        m.key = virtualKeyFromScancode(in.scancode);
        if (m.key == 0) return;
    }
    pushLocked(m);
}

// A stop signal becomes one Close message, before the window's events.
void deliverStopSignal() {
    if (stopDelivered || !stopSignalled()) return;
    stopDelivered = true;
    Message m;
    m.kind = MessageKind::Close;
    pushLocked(m);
}

void pumpWindowEvents() {
    deliverStopSignal();
    if (!sdl::ensureVideo()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
}

// Keeps the state that the program reads between messages.
void track(const Message& m) {
    switch (m.kind) {
    case MessageKind::Activate:
        active = true;
        break;
    case MessageKind::Deactivate:
        active = false;
        break;
    case MessageKind::KeyDown:
        keysDown.insert(m.key);
        break;
    case MessageKind::KeyUp:
        keysDown.erase(m.key);
        break;
    case MessageKind::MouseMove:
        injectMousePosition(m.x, m.y);
        break;
    default:
        break;
    }
}
} // namespace

void postMessage(const Message& m) {
    pushLocked(m);
    if (sdl::ensureVideo()) {
        if (wakeEvent == 0) wakeEvent = SDL_RegisterEvents(1);
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    }
}

bool takeMessage(Message& out) {
    pumpSockets(0);
    pumpWindowEvents();
    std::lock_guard<std::mutex> lock(queueLock);
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    track(out);
    return true;
}

static bool queueEmpty() {
    std::lock_guard<std::mutex> lock(queueLock);
    return queue.empty();
}

// The next slice of a wait that ends at `end` (none when timeoutMs < 0), at most `slice` ms;
// 0 when the wait is over.
static int nextSlice(std::chrono::steady_clock::time_point end, int timeoutMs, int slice) {
    if (timeoutMs < 0) return slice;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, slice));
}

// With sockets open the wait watches them and the window in turns, so either wakes it.
static void waitWithSockets(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pumpWindowEvents();
        if (!queueEmpty()) return;
        const int slice = nextSlice(end, timeoutMs, 10);
        if (slice == 0) return;
        if (!pumpSockets(slice)) return;
    }
}

void waitMessage(int timeoutMs) {
    deliverStopSignal();
    if (!queueEmpty()) return;
    if (pumpSockets(0)) return waitWithSockets(timeoutMs);
    if (!sdl::ensureVideo()) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int slice = nextSlice(end, timeoutMs, kStopCheckMs);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, slice)) {
            translate(e);
            return;
        }
        if (slice == 0 || stopSignalled()) return;
    }
}

Message mouseButtonAtPointer(bool down, int button) {
    const Point pointer = globalMousePosition();
    const Rect window = windowRect();
    Message m;
    m.kind = down ? MessageKind::MouseDown : MessageKind::MouseUp;
    m.button = button;
    m.x = pointer.x - window.left;
    m.y = pointer.y - window.top;
    return m;
}

bool windowActive() { return active; }

bool keyIsDown(int vk) { return keysDown.count(vk) != 0; }

} // namespace plat
