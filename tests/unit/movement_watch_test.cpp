/*
 * Feeds the shared movement cases to the watch through JudgeWatchCase, where an empty string is a
 * pass, and then tests a long run and the rounding.
 */
#include "saver_window/movement_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "movement_watch_cases.h"

namespace quorvan {
namespace {

using testing::WatchCase;

class MovementWatchTable : public ::testing::TestWithParam<WatchCase> {};

TEST_P(MovementWatchTable, JudgesTheLastMove) { EXPECT_EQ(testing::JudgeWatchCase(GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Table, MovementWatchTable, ::testing::ValuesIn(testing::MovementWatchCases()),
                         [](const auto& testInfo) { return testInfo.param.name; });

// No step exceeds 3 on either axis. Neither coordinate ever lands on 0, which would disarm the
// watch, so the run keeps testing an armed one.
TEST(MovementWatch, LongRunOfSmallStepsNeverEnds) {
  MovementWatch watch;
  float x = 10;
  float y = 10;
  for (int i = 0; i < 10000; ++i) {
    x += (i % 2 == 0) ? 3.0f : -1.0f;
    y += (i % 3 == 0) ? 3.0f : -3.0f;
    ASSERT_FALSE(watch.MoveEndsSaver(x, y)) << i;
  }
}

TEST(RoundToInt16, ClampsOutOfRangeAndNotANumber) {
  EXPECT_EQ(RoundToInt16(40000.0f), 32767);
  EXPECT_EQ(RoundToInt16(-40000.0f), -32768);
  EXPECT_EQ(RoundToInt16(std::nanf("")), 0);
  EXPECT_EQ(RoundToInt16(32767.4f), 32767);
}

}  // namespace
}  // namespace quorvan
