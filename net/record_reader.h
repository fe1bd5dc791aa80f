// One connection's reassembly: the bytes a socket delivers cut back into 124-byte records. Each
// connection has its own buffer, so two joiners' bytes never mix.
#pragma once

#include "net/netz_msg.h"

#include <array>
#include <cstddef>
#include <functional>

class TRecordReader {
public:
    // Reads from `available` waiting bytes at most what completes one record, through `read`
    // (which answers the bytes it gave). Answers 1 with the record in `out`, else minus the
    // bytes now buffered. Unread bytes stay in the socket for its next read event.
    int receive(std::size_t available, const std::function<std::size_t(void*, std::size_t)>& read, TNetzMsg& out);
    std::size_t buffered() const { return fill_; }
    void clear() { fill_ = 0; }

private:
    std::array<std::uint8_t, kRecordSize> buffer_{};
    std::size_t fill_ = 0;
};

// The marks of a complete record: good, one of the relay server's notices, or broken.
enum class TMarkCheck { Good, RelayNotice, RelayText, RelayLog, Broken };
TMarkCheck checkMarks(const TNetzMsg& m);
