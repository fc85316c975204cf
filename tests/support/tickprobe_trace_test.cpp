// The trace lines of the profiling hooks and the frequency they are calibrated with.

#include <gtest/gtest.h>

#include "support/tickprobe/trace.h"

namespace tickprobe {
namespace {

TEST(TraceLine, IndentsByDepthAndWritesStampsWithTheirSign) {
  const CallRecord call{.address = 0x0040108C, .t0 = 1000, .t1 = 1500, .t2 = 2400};
  EXPECT_EQ(EntryLine(1, 0x0040108C), "\tpenter: 0040108C");
  EXPECT_EQ(ExitLine(1, call), "\tpexit:  0040108C   1000  1500  2400");
  EXPECT_EQ(EntryLine(0, 0xAB), "penter: 000000AB");
  EXPECT_EQ(EntryLine(-1, 0xFFFFFFFF), "penter: FFFFFFFF");
  const CallRecord wide{.address = 1, .t0 = 4294967296, .t1 = -7, .t2 = 9000000000000000000};
  EXPECT_EQ(ExitLine(3, wide), "\t\t\tpexit:  00000001   4294967296 -7  9000000000000000000");
}

TEST(CallStack, KeepsTheOuterRecordsWhileItGrows) {
  CallStack calls;
  EXPECT_EQ(calls.depth(), -1);
  EXPECT_EQ(calls.Innermost(), nullptr);
  for (int32_t level = 0; level < 2000; ++level) calls.Open(static_cast<uint32_t>(level), level * 10).t1 = level;
  EXPECT_EQ(calls.depth(), 1999);
  for (int32_t level = 1999; level >= 0; --level) {
    ASSERT_NE(calls.Innermost(), nullptr);
    EXPECT_EQ(calls.Innermost()->address, static_cast<uint32_t>(level));
    EXPECT_EQ(calls.Innermost()->t0, level * 10);
    EXPECT_EQ(calls.Innermost()->t1, level);
    calls.Close();
  }
  EXPECT_EQ(calls.depth(), -1);
}

TEST(TicksPerSecond, ScalesByTheReferenceCounterAndRounds) {
  const struct {
    int64_t stamps, counter, frequency, expected;
  } cases[] = {
      {3'000'000'000, 10'000'000, 10'000'000, 3'000'000'000},  // a second of a 3 GHz counter
      {2'999'999'999, 2, 4, 5'999'999'998},
      {5, 2, 1, 3},  // 2.5 rounds away from zero
      {7, 3, 1, 2},
      {100, 0, 10, 0},  // the reference counter stood still
  };
  for (const auto& [stamps, counter, frequency, expected] : cases)
    EXPECT_EQ(TicksPerSecond(stamps, counter, frequency), expected) << stamps << " " << counter;
}

}  // namespace
}  // namespace tickprobe
