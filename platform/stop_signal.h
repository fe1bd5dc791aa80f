// SIGTERM and SIGINT as a request to end the program. The handler only notes the request: the
// start-up looks at the note between its steps, and the message queue delivers it as one Close
// message, so the shut-down runs as for the window's close button.
#pragma once

namespace plat {

// Installs the handlers. Called once at the program's start, before the window system starts:
// it then keeps them instead of installing its own.
void catchStopSignals();

// True once SIGTERM or SIGINT arrived after catchStopSignals.
bool stopSignalled();

} // namespace plat
