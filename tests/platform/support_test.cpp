/*
 * Small checks of text conversion, bounded strings, range-checked arrays and the tick clock, each
 * test standing on its own.
 */
#include "platform/checked_array.h"
#include "platform/cp1252.h"
#include "platform/short_string.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Cp1252, LiteralsBecomeSingleBytes) {
    constexpr auto t = cp("Zurück €");
    // Split after the escape, because \xFC followed by the letter c would be read as one longer
    // hex number.
    EXPECT_EQ(t.str(), std::string("Zur\xFC"
                                   "ck \x80"));
    EXPECT_EQ(toUtf8(t.str()), "Zurück €");
    EXPECT_EQ(fromUtf8("Änderungen übernehmen"), cp("Änderungen übernehmen").str());
    // One question mark per character, although each takes three bytes in UTF-8.
    EXPECT_EQ(fromUtf8("日本"), "??");
}

TEST(ShortString, CutsToCapacityAndNeverReadsPastIt) {
    ShortString<5> s;
    s = "abcdefgh";
    EXPECT_EQ(s.str(), "abcde");
    s.len = 200; // as a damaged file could hold it
    EXPECT_EQ(s.size(), 5u);
}

TEST(CheckedArray, OutOfRangeIndexIsTheRangeError) {
    CArray<int, 1, 3> a{};
    a[1] = 7;
    a[3] = 9;
    EXPECT_EQ(a.items[0], 7);
    EXPECT_EQ(a.items[2], 9);
    EXPECT_THROW(a[0], ERangeError);
    EXPECT_THROW(a[4], ERangeError);
    EXPECT_EQ(checkedNarrow<std::int16_t>(32767), 32767);
    EXPECT_THROW(checkedNarrow<std::int16_t>(40000), ERangeError);
    EXPECT_THROW(checkedNarrow<std::int8_t>(128), ERangeError);
}

TEST(Ticks, ManualClockWrapsInUnsignedArithmetic) {
    useManualClock(0xFFFFFF00u);
    std::uint32_t stamp = ticks();
    // 0xFFFFFF00 + 0x200 passes 2^32 and leaves 0x100, yet the unsigned difference is still 0x200.
    advanceManualClock(0x200);
    EXPECT_EQ(ticks(), 0x100u);
    EXPECT_EQ(ticksSince(stamp), 0x200u);
    // The clock is shared by the whole process, so later tests need the real one back.
    useRealClock();
    std::uint32_t a = ticks();
    EXPECT_GE(ticks() - a, 0u);
}
