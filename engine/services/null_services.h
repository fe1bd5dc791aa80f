// The null services: every slot of every service table filled with a stand-in that does nothing
// (a machine without a window, sound, network or scene that plays alone). The slots themselves
// start empty, so that a slot that nobody fills is found by the slot test instead of quietly
// doing nothing. Tests and tools call this first and then install their fakes; the game calls it
// before the main form fills every slot at start-up.
#pragma once

#include <functional>
#include <type_traits>
#include <typeinfo>

void installNullServices();
// A network slot's callable (its target_type()) is one of the null services' stand-ins: the
// network layer fills it, where a test's own fake stays.
bool isNullStandIn(const std::type_info& target);

// Fills a slot with a subsystem's callable unless a test has put a fake of its own there: an
// empty slot and a null stand-in give way, an empty callable fills nothing.
template <class F>
void fillUnlessFaked(std::function<F>& slot, std::type_identity_t<std::function<F>> ours) {
    if (ours && (!slot || isNullStandIn(slot.target_type()))) slot = std::move(ours);
}
