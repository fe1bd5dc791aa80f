#include "platform/messages.h"

#include "platform/display.h"
#include "platform/headless.h"
#include "platform/keymap.h"
#include "platform/sdl_state.h"
#include "platform/stop_signal.h"
#include "platform/tcp.h"
#include "platform/window.h"

#include <algorithm>
#include <chrono>

#include <deque>
#include <mutex>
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

// Reads the window system's events into the queue as our own records.
void translate(const SDL_Event& e) {
    Message m;
    switch (e.type) {
    case SDL_QUIT:
        m.kind = MessageKind::Close;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        m.kind = e.type == SDL_MOUSEBUTTONDOWN ? MessageKind::MouseDown : MessageKind::MouseUp;
        m.button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 3;
        m.x = e.button.x;
        m.y = e.button.y;
        break;
    case SDL_MOUSEWHEEL:
        m.kind = MessageKind::MouseWheel;
        m.wheel = e.wheel.y * 120;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        m.kind = e.type == SDL_KEYDOWN ? MessageKind::KeyDown : MessageKind::KeyUp;
        m.key = virtualKeyFromScancode(e.key.keysym.scancode);
        m.repeat = e.key.repeat != 0;
        m.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        if (m.key == 0) return;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m.kind = MessageKind::Activate;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m.kind = MessageKind::Deactivate;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m.kind = MessageKind::Minimized;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            m.kind = MessageKind::Restored;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.kind = MessageKind::Resize;
            m.x = e.window.data1;
            m.y = e.window.data2;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m.kind = MessageKind::Close;
            break;
        default:
            return;
        }
        // The offscreen driver of headless runs reports no focus changes of its own.
        if (headless() && (m.kind == MessageKind::Activate || m.kind == MessageKind::Deactivate)) return;
        break;
    default:
        if (wakeEvent != 0 && e.type == wakeEvent) return; // only ended a wait
        return;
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
