// The null services: every slot of every service table filled with a stand-in that does nothing
// (a machine without a window, sound, network or scene that plays alone). The slots themselves
// start empty, so that a slot that nobody fills is found by the slot test instead of quietly
// doing nothing. Tests and tools call this first and then install their fakes; the game calls it
// for the subsystems that are not built yet, before the main form fills the ones that are.
#pragma once

#include <typeinfo>

void installNullServices();
// A network slot's callable (its target_type()) is one of the null services' stand-ins: the
// network layer fills it, where a test's own fake stays.
bool isNullStandIn(const std::type_info& target);
