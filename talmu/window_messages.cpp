// Dispatch of the window's messages to the framework's handlers, each in its own error guard.
#include "talmu/application.h"

#include <stdexcept>

void TTLMApplication::ProcessMessages() {
    plat::Message m;
    while (plat::takeMessage(m)) guarded([&] { HandleMessage(m); });
}

void TTLMApplication::HandleMessage(const plat::Message& m) {
    using K = plat::MessageKind;
    switch (m.kind) {
    case K::MouseDown:
        FormMouseDownHandler(m.button, m.x, m.y);
        break;
    case K::MouseUp:
        FormMouseUpHandler(m.button, m.x, m.y);
        break;
    case K::MouseWheel:
        FormMouseWheelHandler(m.wheel);
        break;
    case K::KeyDown:
        AppMessageHandler(m.key, m.shift);
        FormKeyDownHandler(m.key, m.shift);
        break;
    case K::KeyUp:
        FormKeyUpHandler(m.key);
        break;
    case K::Resize:
        // The system resized the window; sizes the framework set itself are known already.
        if (m.x != Width() || m.y != Height()) {
            formRect.width = m.x;
            formRect.height = m.y;
            FormResizeHandler();
        }
        break;
    case K::Close:
        closeit();
        break;
    case K::Socket:
    case K::MusicEnd:
    case K::ThreadDone:
        if (onGameMessage) onGameMessage(m);
        break;
    default:
        break; // activation, cursor and wake-ups are kept by the platform layer
    }
}

void TTLMApplication::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        pException(e);
    } catch (...) {
        pException(std::runtime_error("Unbekannter Fehler"));
    }
}
