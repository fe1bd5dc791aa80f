// The program's message queue: window, input, socket, music and thread events as our own
// records, delivered on the main thread in arrival order (also inside nested frames).
#pragma once

#include <cstdint>

namespace plat {

enum class MessageKind : std::uint8_t {
    MouseDown, // button 1 left, 2 right, 3 middle
    MouseUp,
    MouseMove,  // only injected in headless runs; real runs read the cursor position
    MouseWheel, // wheel: +120 per notch away from the user
    KeyDown,    // key: Windows virtual-key code of a German keyboard; repeat set for auto-repeat
    KeyUp,
    Activate,   // the window gained the input focus
    Deactivate, // the window lost it
    Minimized,
    Restored,
    Resize,     // x, y: new client width and height
    Close,      // window close button, SIGINT or SIGTERM
    Socket,     // param1: socket handle, param2: event code (network layer)
    MusicEnd,   // the music player reached the end of its track
    ThreadDone, // a worker thread finished; param1 tells which
    Wake,       // no content: only ends a wait
};

struct Message {
    MessageKind kind = MessageKind::Wake;
    int button = 0;
    int x = 0, y = 0; // client position for mouse messages
    int wheel = 0;
    int key = 0;
    bool repeat = false;
    bool shift = false;
    std::int64_t param1 = 0, param2 = 0;
};

// Thread-safe: any thread may post; the main thread takes them.
void postMessage(const Message& m);
// The next message, if any; real window events are read in first.
bool takeMessage(Message& out);
// Blocks until a message is waiting (or timeoutMs passed when >= 0).
void waitMessage(int timeoutMs = -1);

// State kept from the delivered messages.
bool windowActive();
bool keyIsDown(int vk);                             // GetAsyncKeyState for the keys the program asks about
void injectMousePosition(int screenX, int screenY); // headless runs: where the cursor is
// A button message (button 1 left) at the pointer's place in the window, as the window system
// delivers one; headless runs and tests press this way.
Message mouseButtonAtPointer(bool down, int button = 1);

} // namespace plat
