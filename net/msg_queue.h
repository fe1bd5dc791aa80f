// A fixed queue of up to 40 records with the socket each came from or is meant for: the received
// game inputs and the records held back while a substitute-host wait runs.
#pragma once

#include "net/netz_msg.h"
#include "platform/tcp.h"

#include <deque>

struct TQueuedMsg {
    TNetzMsg msg;
    plat::SocketHandle socket = 0;
};

class TNetzMsgQueue {
public:
    static constexpr std::size_t kCapacity = 40;

    // False (and the record lost) when the queue is full.
    bool push(const TNetzMsg& m, plat::SocketHandle socket) {
        if (items_.size() >= kCapacity) return false;
        items_.push_back({m, socket});
        return true;
    }
    bool empty() const { return items_.empty(); }
    // The oldest record, or none.
    const TQueuedMsg* front() const { return items_.empty() ? nullptr : &items_.front(); }
    std::size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }
    // The oldest record, removed; false when there is none.
    bool take(TQueuedMsg& out) {
        if (items_.empty()) return false;
        out = items_.front();
        items_.pop_front();
        return true;
    }

private:
    std::deque<TQueuedMsg> items_;
};
