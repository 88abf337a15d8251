// The growable buffers' growth rules, which callers can observe through a MatchResult.
#include <gtest/gtest.h>

#include "regex/regex.h"

namespace vexora {
namespace {

TEST(BufferTest, PushDoublesFromEight) {
    IntBuffer buffer;
    EXPECT_EQ(buffer.Capacity(), 0);
    // The ninth push finds all 8 places taken and doubles them to 16.
    const int32_t expected[] = {8, 8, 8, 8, 8, 8, 8, 8, 16, 16};
    for (int32_t k = 0; k < 10; ++k) {
        buffer.Push(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(buffer.Capacity(), expected[k]);
    }
    while (buffer.Count() < 17) buffer.Push(0);
    EXPECT_EQ(buffer.Capacity(), 32);
}

TEST(BufferTest, ResizeRule) {
    struct Row {
        int32_t startCapacityPushes;  // elements pushed first (gives the capacity)
        int32_t n;
        int32_t capacity;
    };
    // A capacity that is too small becomes at least 8, then doubles once. If that is still short,
    // the result is a multiple of 8 above n: from 0, 17 gives 24. Nine pushes leave 16, so 20
    // gives 32, but 40 exceeds 32 and gives 48.
    const Row rows[] = {
        {0, 1, 8},   {0, 8, 8},   {0, 9, 16},    {0, 16, 16}, {0, 17, 24},
        {0, 18, 24}, {0, 33, 40}, {0, 100, 104}, {9, 20, 32}, {9, 40, 48},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.startCapacityPushes) + " then " + std::to_string(row.n));
        IntBuffer buffer;
        for (int32_t k = 0; k < row.startCapacityPushes; ++k) buffer.Push(7);
        buffer.Resize(row.n, -1);
        EXPECT_EQ(buffer.Capacity(), row.capacity);
        // Resize only raises the count, so the larger of the two numbers is expected.
        EXPECT_EQ(buffer.Count(),
                  row.n > row.startCapacityPushes ? row.n : row.startCapacityPushes);
        for (int32_t k = 0; k < buffer.Count(); ++k)
            EXPECT_EQ(buffer[k], k < row.startCapacityPushes ? 7 : -1);
        // GrowTo grows by the same rule, fills nothing and sets the count.
        IntBuffer grown;
        for (int32_t k = 0; k < row.startCapacityPushes; ++k) grown.Push(7);
        // Emptying keeps the capacity, so GrowTo starts from the same storage size as Resize did.
        // Only element 0 is written and read back, since the others have no set value.
        grown.Truncate(0);
        grown.GrowTo(row.n)[0] = 5;
        EXPECT_EQ(grown.Capacity(), row.capacity);
        EXPECT_EQ(grown.Count(), row.n);
        EXPECT_EQ(grown[0], 5);
    }
}

TEST(BufferTest, ResizeNeverShrinksAndTruncateKeepsStorage) {
    IntBuffer buffer;
    buffer.Resize(5, 3);
    // Asking for fewer elements than the count does nothing, and the fill value 9 goes unused.
    buffer.Resize(2, 9);
    EXPECT_EQ(buffer.Count(), 5);
    buffer.Truncate(1);
    EXPECT_EQ(buffer.Count(), 1);
    EXPECT_EQ(buffer.Capacity(), 8);
    buffer.Resize(3, 4);  // elements past the count are filled again, not kept
    EXPECT_EQ(buffer[1], 4);
    // Pop returns its argument only when the buffer is empty; here it removes the last 4.
    EXPECT_EQ(buffer.Pop(-5), 4);
    buffer.Truncate(0);
    EXPECT_EQ(buffer.Pop(-5), -5);
}

TEST(BufferTest, ValueAtGivesTheDefaultOutsideTheCount) {
    IntBuffer buffer;
    buffer.Push(10);
    buffer.Push(20);
    EXPECT_EQ(buffer.ValueAt(0, -1), 10);
    EXPECT_EQ(buffer.ValueAt(1, -1), 20);
    EXPECT_EQ(buffer.ValueAt(2, -1), -1);
    EXPECT_EQ(buffer.ValueAt(-1, -7), -7);
    EXPECT_EQ(IntBuffer().ValueAt(0, 42), 42);
}

TEST(BufferTest, AppendTerminatesWithoutCounting) {
    ByteBuffer bytes;
    const uint8_t abc[] = {'a', 'b', 'c'};
    bytes.Append(abc, 3, true);
    EXPECT_EQ(bytes.Count(), 3);
    EXPECT_EQ(bytes.Capacity(), 8);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.Data()), "abc");
    uint8_t many[20] = {};
    // The new bytes start at the count, 3, and so overwrite the earlier terminator; 3 + 5 and a
    // new terminator make 9.
    bytes.Append(many, 5, true);  // needs 9: 8 doubled
    EXPECT_EQ(bytes.Capacity(), 16);
    bytes.Append(many, 20, false);  // needs 28: 16 doubled
    EXPECT_EQ(bytes.Capacity(), 32);
    EXPECT_EQ(bytes.Count(), 28);
}

TEST(BufferTest, CopiesAreDeepAndMovesLeaveEmpty) {
    IntBuffer a;
    a.Push(1);
    IntBuffer b = a;
    b[0] = 2;
    EXPECT_EQ(a[0], 1);
    IntBuffer c = std::move(b);
    EXPECT_EQ(c[0], 2);
    // Reading the moved-from buffer is deliberate: being empty after a move is part of what it
    // promises.
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(b.ValueAt(0, -1), -1);
}

TEST(MatchResultTest, AllocatedOnceAtItsFinalSize) {
    struct Row {
        const char* pattern;
        int32_t groups;
        int32_t count;
        int32_t capacity;
    };
    // The count is 4 + 2 * groups, so 7 groups need 18 elements. Sizing once gives 24, whereas
    // pushing them one by one would double 8 to 16 and then 32; the last row tells the two apart.
    const Row rows[] = {
        {"a", 0, 4, 8},
        {"(a)(b)", 2, 8, 8},
        {"(a)(b)(c)(d)(e)(f)", 6, 16, 16},
        {"(a)(b)(c)(d)(e)(f)(g)", 7, 18, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        Regex regex(row.pattern);
        MatchResult result = regex.Match("abcdefg", 0);
        EXPECT_EQ(result.ValueAt(1, -1), row.groups);
        EXPECT_EQ(result.Count(), row.count);
        EXPECT_EQ(result.Capacity(), row.capacity);
    }
}

}  // namespace
}  // namespace vexora
