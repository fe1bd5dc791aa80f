// Fills the session's slots of the engine's network services with the game's sessions `netz`
// and `vnetz` (the developer's virtual session), once at start-up.
#pragma once

#include "net/netz.h"
#include "platform/messages.h"

#include <memory>

// Alive from createSessions to freeSessions (the main form's life).
extern std::unique_ptr<TNetz> netz, vnetz;

void installNetServices();
// The main form's message hook hands every socket message to a running host probe and the sessions.
void netHandleSocketMessage(const plat::Message& m);
