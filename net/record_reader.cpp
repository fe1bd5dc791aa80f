/*
 * Collects a connection's bytes until a whole record can be copied out, and sorts complete records
 * by their marks.
 */
#include "net/record_reader.h"

#include <algorithm>
#include <cstring>

int TRecordReader::receive(std::size_t available, const std::function<std::size_t(void*, std::size_t)>& read,
                           TNetzMsg& out) {
    // With 100 bytes buffered and 50 waiting, 24 are asked for and 26 stay in the socket.
    const std::size_t wanted = std::min(available, kRecordSize - fill_);
    // The inner min keeps fill_ within the buffer whatever count `read` answers.
    if (wanted > 0) fill_ += std::min(wanted, read(buffer_.data() + fill_, wanted));
    if (fill_ < kRecordSize) return -static_cast<int>(fill_);
    std::memcpy(&out, buffer_.data(), kRecordSize);
    fill_ = 0;
    return 1;
}

TMarkCheck checkMarks(const TNetzMsg& m) {
    // Both marks must match; otherwise the first alone decides.
    if (m.magic1 == kMagic1 && m.magic2 == kMagic2) return TMarkCheck::Good;
    switch (m.magic1) {
    case 12342:
        return TMarkCheck::RelayNotice;
    case 12343:
        return TMarkCheck::RelayText;
    case 12344:
        return TMarkCheck::RelayLog;
    default:
        return TMarkCheck::Broken;
    }
}
