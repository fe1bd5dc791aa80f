// Chip types, denominations, ordinals, the type walks and the repeatable jitter.
#include "engine/services/chip_services.h"

#include <gtest/gtest.h>

TEST(ChipTypes, ValueAndOrdinalOfEveryType) {
    struct Row {
        int type, value, ordinal;
    };
    // Type 5 is no type and type 6 the marker, which has an ordinal but no value. Numbers outside
    // the range, such as 7 and -1, give 0 for both.
    const Row rows[] = {{0, 1, 1}, {1, 5, 2},  {2, 10, 3}, {3, 25, 4}, {4, 100, 5},
                        {5, 0, 0}, {6, 0, 10}, {7, 0, 0},  {-1, 0, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(chipValue(r.type), r.value) << "type " << r.type;
        EXPECT_EQ(chipOrdinal(r.type), r.ordinal) << "type " << r.type;
    }
}

TEST(ChipTypes, TypeOfOrdinalAndOfValue) {
    const std::pair<int, int> ordinals[] = {{1, 0},  {2, 1}, {3, 2}, {4, 3}, {5, 4},
                                            {10, 6}, {0, 5}, {6, 5}, {9, 5}, {11, 5}};
    for (auto [ordinal, type] : ordinals) EXPECT_EQ(chipTypeOfOrdinal(ordinal), type) << "ordinal " << ordinal;
    // This does not mirror chipValue for the marker: chipValue(6) is 0, yet 0 looks up no type,
    // and only -111 finds the marker. Amounts between denominations, such as 2 or 50, are not
    // rounded to a neighbour.
    const std::pair<int, int> values[] = {{1, 0},    {5, 1}, {10, 2}, {25, 3}, {100, 4},
                                          {-111, 6}, {0, 5}, {2, 5},  {50, 5}, {111, 5}};
    for (auto [value, type] : values) EXPECT_EQ(chipTypeOfValue(value), type) << "value " << value;
}

TEST(ChipTypes, WalksDownAndUpEndAtNoType) {
    int walk[6], n = 0;
    // The marker has a higher number than the 100 but belongs to neither walk: going up from 4
    // ends, and so does going down from the marker.
    for (int t = 4; t != kChipTypeNone; t = nextSmallerChipType(t)) walk[n++] = t;
    EXPECT_EQ(n, 5);
    EXPECT_EQ(walk[0], 4);
    EXPECT_EQ(walk[4], 0);
    EXPECT_EQ(nextSmallerChipType(0), kChipTypeNone);
    EXPECT_EQ(nextSmallerChipType(kChipTypeMarker), kChipTypeNone);
    EXPECT_EQ(nextLargerChipType(0), 1);
    EXPECT_EQ(nextLargerChipType(4), kChipTypeNone);
    EXPECT_EQ(nextLargerChipType(kChipTypeNone), kChipTypeNone);
}

TEST(ChipJitter, RepeatableValuesInUnitRange) {
    struct Row {
        int a, b, c, seventySevenths;
    };
    // Independently computed: (41237a + 23157b + 5171c + rint(2000 sin(a/10)) + rint(4000 sin(b/10))) mod 77.
    const Row rows[] = {{0, 0, 0, 0},    {1, 1, 0, 5},   {0, 1, 13, 73}, {5, 9, 0, 41},
                        {40, 6, 13, 74}, {0, 0, -1, 65}, {-3, 2, 7, 45}};
    for (const Row& r : rows) {
        const double j = chipJitter(r.a, r.b, r.c);
        EXPECT_DOUBLE_EQ(j, r.seventySevenths / 77.0) << r.a << "," << r.b << "," << r.c;
        EXPECT_GE(j, 0.0);
        EXPECT_LT(j, 1.0);
    }
}
