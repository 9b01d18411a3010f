#include "saver_window/movement_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quorvan {
namespace {

struct Move {
  float x;
  float y;
};

struct WatchCase {
  const char* name;
  std::vector<Move> recorded;  // moves that must only record
  Move last;                   // the move judged
  bool ends;
  std::int16_t lastX = 0;      // recorded after `last`, when it does not end
  std::int16_t lastY = 0;
};

class MovementWatchTable : public ::testing::TestWithParam<WatchCase> {};

TEST_P(MovementWatchTable, JudgesTheLastMove) {
  const WatchCase& c = GetParam();
  MovementWatch watch;
  for (const Move& m : c.recorded) {
    ASSERT_FALSE(watch.MoveEndsSaver(m.x, m.y)) << m.x << "," << m.y;
  }
  const std::int16_t beforeX = watch.LastX();
  const std::int16_t beforeY = watch.LastY();
  EXPECT_EQ(watch.MoveEndsSaver(c.last.x, c.last.y), c.ends);
  if (c.ends) {
    // Nothing is recorded for the move that ends the saver.
    EXPECT_EQ(watch.LastX(), beforeX);
    EXPECT_EQ(watch.LastY(), beforeY);
  } else {
    EXPECT_EQ(watch.LastX(), c.lastX);
    EXPECT_EQ(watch.LastY(), c.lastY);
  }
}

const float kJustBelowOne = std::nextafter(1.0f, 0.0f);  // 1 - 2^-24

INSTANTIATE_TEST_SUITE_P(
    Table, MovementWatchTable,
    ::testing::Values(
        WatchCase{"FirstMoveFarAwayOnlyRecords", {}, {700, 500}, false, 700, 500},
        WatchCase{"ThreeAcross", {{100, 100}}, {103, 100}, false, 103, 100},
        WatchCase{"ThreeUp", {{100, 100}}, {100, 97}, false, 100, 97},
        WatchCase{"ThreeOnBothAxes", {{100, 100}}, {103, 103}, false, 103, 103},
        WatchCase{"FourAcross", {{100, 100}}, {104, 100}, true},
        WatchCase{"FourUp", {{100, 100}}, {100, 96}, true},
        WatchCase{"FourLeftThreeDown", {{100, 100}}, {96, 103}, true},
        WatchCase{"SamePosition", {{100, 100}}, {100, 100}, false, 100, 100},
        WatchCase{"Staircase", {{100, 100}, {103, 100}, {106, 103}, {109, 106}, {112, 109}},
                  {115, 112}, false, 115, 112},
        WatchCase{"AlongColumnZero", {{0, 100}, {0, 300}, {0, 10}}, {0, 500}, false, 0, 500},
        WatchCase{"AlongRowZero", {{100, 0}, {400, 0}}, {50, 0}, false, 50, 0},
        WatchCase{"FirstMoveOffTheEdgeOnlyRecords", {{0, 200}}, {300, 200}, false, 300, 200},
        WatchCase{"NextMoveOffTheEdgeEnds", {{0, 200}, {300, 200}}, {304, 200}, true},
        WatchCase{"SmallMoveIntoColumnZeroDisarms", {{2, 100}}, {0, 100}, false, 0, 100},
        WatchCase{"DisarmedStaysDisarmed", {{2, 100}, {0, 100}}, {0, 400}, false, 0, 400},
        WatchCase{"LargeMoveIntoColumnZeroEnds", {{10, 100}}, {0, 100}, true},
        WatchCase{"FractionBeyondThree", {{10, 100}}, {13.25f, 100}, true},
        WatchCase{"HalfRoundsToEven", {{10, 100}}, {12.5f, 100}, false, 12, 100},
        WatchCase{"ComparedWithTheRoundedRecord", {{10, 100}, {12.5f, 100}}, {15.25f, 100}, true},
        WatchCase{"HalfToZeroDisarms", {{2, 100}}, {0.5f, 100}, false, 0, 100},
        WatchCase{"SinglePrecisionDifferenceIsThree", {{4, 100}}, {kJustBelowOne, 100}, false, 1, 100},
        WatchCase{"NegativeHalfRoundsToZero", {{2, 100}}, {-0.5f, 100}, false, 0, 100},
        WatchCase{"OneAndAHalfRoundsUp", {{0, 100}}, {1.5f, 100}, false, 2, 100},
        WatchCase{"ThirteenAndAHalfRoundsUp", {{12, 100}}, {13.5f, 100}, false, 14, 100}),
    [](const auto& testInfo) { return testInfo.param.name; });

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
