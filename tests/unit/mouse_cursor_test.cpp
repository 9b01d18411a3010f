/*
 * Runs the hiding and restoring routines against a counter that starts where a test chooses. The
 * fake moves the counter by one per call and keeps the arguments and results, so a case can check
 * the path as well as the final value. The pointer counts as shown from 0 upwards, which makes -1
 * the bound for hiding and 0 the bound for restoring. Further tests cover counters beyond 16 bits
 * and the clamping done by ToCount.
 */
#include "startup/mouse_cursor.h"

#include <gtest/gtest.h>

#include <limits>

#include "fake_pointer_display.h"

namespace quorvan {
namespace {

using testing::FakePointerDisplay;

enum class Routine { Hide, Restore };

struct CursorCase {
  const char* name;
  std::int32_t counterOnEntry;
  std::vector<Routine> calls;
  // The results of all the calls in one run, since a case's routines share one display.
  std::vector<std::int32_t> expectedResults;
  std::int32_t counterOnReturn;
};

class PointerRoutines : public ::testing::TestWithParam<CursorCase> {};

TEST_P(PointerRoutines, CallShowCursorUntilTheBound) {
  const CursorCase& c = GetParam();
  FakePointerDisplay display(c.counterOnEntry);
  for (Routine routine : c.calls) {
    if (routine == Routine::Hide) {
      HideMouseCursor(display);
    } else {
      RestoreMouseCursor(display);
    }
  }
  EXPECT_EQ(display.results, c.expectedResults);
  EXPECT_EQ(display.Counter(), c.counterOnReturn);
  for (std::int32_t argument : display.arguments) {
    EXPECT_TRUE(argument == kPlatformTrue || argument == kPlatformFalse) << argument;
  }
}

using enum Routine;

// Each routine calls before it tests the counter, so it makes at least one step even from its
// goal: hiding from -1 ends at -2, and restoring from 0 ends at 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerRoutines,
    ::testing::Values(
        CursorCase{"HideFromShown", 0, {Hide}, {-1}, -1},
        CursorCase{"HideFromHidden", -1, {Hide}, {-2}, -2},
        CursorCase{"HideFromThree", 3, {Hide}, {2, 1, 0, -1}, -1},
        CursorCase{"HideTwiceThenRestore", 0, {Hide, Hide, Restore}, {-1, -2, -1, 0}, 0},
        CursorCase{"RestoreAfterUsualHide", -1, {Restore}, {0}, 0},
        CursorCase{"RestoreFromShown", 0, {Restore}, {1}, 1},
        CursorCase{"RestoreFromMinusThree", -3, {Restore}, {-2, -1, 0}, 0},
        CursorCase{"HideThenRestoreFromTwo", 2, {Hide, Restore}, {1, 0, -1, 0}, 0},
        CursorCase{"HideThenRestoreFromHidden", -1, {Hide, Restore}, {-2, -1, 0}, 0}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(PointerRoutines, ArgumentsAreThePlatformTruthValues) {
  FakePointerDisplay display(0);
  HideMouseCursor(display);
  RestoreMouseCursor(display);
  EXPECT_EQ(display.arguments, (std::vector<std::int32_t>{0, -1}));
}

// A counter beyond 16 bits must not make either loop stop on the wrong side:
// wrapped, 32768 would read as -32768 and end the hiding with the pointer shown.
TEST(PointerRoutines, CounterBeyondSixteenBitsSaturates) {
  constexpr std::int32_t above = std::numeric_limits<std::int16_t>::max() + 2;  // 32769
  FakePointerDisplay high(above);
  HideMouseCursor(high);
  EXPECT_EQ(high.Counter(), -1);
  EXPECT_FALSE(high.PointerShown());
  // Going from 32769 down to -1 takes 32770 calls.
  EXPECT_EQ(high.results.size(), static_cast<std::size_t>(above) + 1);

  // The first call returns -32769, which would wrap to 32767 and stop the restoring with the
  // pointer still hidden.
  constexpr std::int32_t below = std::numeric_limits<std::int16_t>::min() - 2;  // -32770
  FakePointerDisplay low(below);
  RestoreMouseCursor(low);
  EXPECT_EQ(low.Counter(), 0);
  EXPECT_TRUE(low.PointerShown());
}

// Tries the last value that fits and the first that does not on both sides, then the 32-bit
// extremes.
TEST(ToCount, ClampsInsteadOfWrapping) {
  EXPECT_EQ(ToCount(5), 5);
  EXPECT_EQ(ToCount(-5), -5);
  EXPECT_EQ(ToCount(32767), 32767);
  EXPECT_EQ(ToCount(32768), 32767);
  EXPECT_EQ(ToCount(-32768), -32768);
  EXPECT_EQ(ToCount(-32769), -32768);
  EXPECT_EQ(ToCount(std::numeric_limits<std::int32_t>::max()), 32767);
  EXPECT_EQ(ToCount(std::numeric_limits<std::int32_t>::min()), -32768);
}

}  // namespace
}  // namespace quorvan
