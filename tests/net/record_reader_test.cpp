// Reassembly of records from bytes delivered in any split, one buffer per connection.
#include "net/netz_builders.h"
#include "net/record_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An in-memory connection: the bytes a socket would deliver, read in whatever pieces arrive.
struct Wire {
    // The stream and the read position together stand for the socket. The bytes behind pos are
    // what the reader has not fetched yet, which the tests check through left().
    std::vector<std::uint8_t> bytes;
    std::size_t pos = 0;

    // Appends the 124 raw bytes without any separator, so the reader has to find the record
    // boundary by counting.
    void put(const TNetzMsg& m) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&m);
        bytes.insert(bytes.end(), p, p + sizeof m);
    }
    // One read event: `arrived` bytes are in the socket; answers the reader's result.
    int event(TRecordReader& r, std::size_t arrived, TNetzMsg& out) {
        return r.receive(
            std::min(arrived, bytes.size() - pos),
            [&](void* to, std::size_t n) {
                // Clamps to the bytes left on the wire, not to the number announced as arrived. A
                // reader that asked for more than was announced would get it, and the partial
                // counts in the tests would no longer fit.
                n = std::min(n, bytes.size() - pos);
                std::memcpy(to, bytes.data() + pos, n);
                pos += n;
                return n;
            },
            out);
    }
    std::size_t left() const { return bytes.size() - pos; }
};

// Puts n in int1 and -n in int2, so a record can be told apart from its neighbours after
// reassembly.
TNetzMsg numbered(int n) { return buildGameInput({2, "A", false, 2}, 1, n, -n); }

} // namespace

TEST(RecordReader, AWholeRecordInOneRead) {
    Wire w;
    w.put(numbered(7));
    TRecordReader r;
    TNetzMsg out;
    ASSERT_EQ(w.event(r, 124, out), 1);
    EXPECT_EQ(out.int1, 7);
    EXPECT_EQ(r.buffered(), 0u);
}

TEST(RecordReader, HundredThenFortyEightBytesLeaveTheRestInTheSocket) {
    Wire w;
    w.put(numbered(1));
    w.put(numbered(2));
    TRecordReader r;
    TNetzMsg out;
    // An incomplete record is answered with the negated number of bytes held so far, here -100.
    EXPECT_EQ(w.event(r, 100, out), -100);
    // 100 bytes are held, so 24 complete the record. The other 24 of the 48 stay in the socket,
    // because reading them would mix the second record into the first.
    EXPECT_EQ(w.event(r, 48, out), 1) << "only 24 bytes are read";
    EXPECT_EQ(out.int1, 1);
    EXPECT_EQ(w.pos, 124u);
    // The 24 bytes left over and 100 new ones make up the second record.
    EXPECT_EQ(w.event(r, 24 + 100, out), 1);
    EXPECT_EQ(out.int1, 2);
}

TEST(RecordReader, TwoRecordsAtOnceComeOutOnePerEvent) {
    Wire w;
    w.put(numbered(1));
    w.put(numbered(2));
    TRecordReader r;
    TNetzMsg out;
    ASSERT_EQ(w.event(r, 248, out), 1);
    EXPECT_EQ(out.int1, 1);
    // The second record is not fetched along with the first; it takes another read event to get it
    // out.
    EXPECT_EQ(w.left(), 124u);
    ASSERT_EQ(w.event(r, 124, out), 1);
    EXPECT_EQ(out.int1, 2);
}

TEST(RecordReader, SingleBytesAndTwoJoinersInterleaved) {
    Wire a, b;
    a.put(numbered(10));
    b.put(numbered(20));
    TRecordReader ra, rb; // one reader per connection
    TNetzMsg out;
    std::vector<int> got;
    for (int i = 1; i <= 124; ++i) {
        // Both readers write to the same out, so its number has to be stored before the other
        // connection's event. Each reader holds i bytes after round i, and both finish in round
        // 124, the first connection before the second.
        const int ga = a.event(ra, 1, out);
        if (ga == 1)
            got.push_back(out.int1);
        else
            EXPECT_EQ(ga, -i);
        if (b.event(rb, 1, out) == 1) got.push_back(out.int1);
    }
    EXPECT_EQ(got, (std::vector<int>{10, 20}));
}

TEST(RecordReader, MarksTellGoodRelayNoticesAndBrokenRecords) {
    const std::pair<std::int32_t, TMarkCheck> cases[] = {{12345, TMarkCheck::Good},
                                                         {12342, TMarkCheck::RelayNotice},
                                                         {12343, TMarkCheck::RelayText},
                                                         {12344, TMarkCheck::RelayLog},
                                                         {0, TMarkCheck::Broken}};
    for (auto [magic, check] : cases) {
        TNetzMsg m = numbered(1);
        m.magic1 = magic;
        EXPECT_EQ(checkMarks(m), check) << magic;
    }
    // The start mark is right here, so the result depends on the end mark alone.
    TNetzMsg m = numbered(1);
    m.magic2 = 1;
    EXPECT_EQ(checkMarks(m), TMarkCheck::Broken) << "a wrong end mark";
}
