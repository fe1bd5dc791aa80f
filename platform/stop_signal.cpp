/*
 * Turns SIGTERM and SIGINT into one process-wide atomic flag that the handler sets and ordinary
 * code polls.
 */
#include "platform/stop_signal.h"

#include <atomic>
#include <csignal>

namespace plat {

namespace {

std::atomic<bool> signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void noteStop(int) { signalled.store(true); }

} // namespace

void catchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopSignalled() { return signalled.load(); }

} // namespace plat
