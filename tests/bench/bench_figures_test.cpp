// The benchmark figures' own arithmetic: reading /proc, the trend of a long
// run, and sorting damage into ticks.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/bench/process_figures.h"
#include "tests/bench/repaint_figures.h"
#include "tests/bench/trend.h"

namespace quorvan::bench {
namespace {

// One stat line and the total it should give at 100 ticks a second; a null total means the line
// must be refused. PrintTo makes googletest show the case's name when it prints the parameter.
struct StatCase {
  const char* name;
  const char* line;
  std::optional<double> totalSeconds;
  friend void PrintTo(const StatCase& c, std::ostream* out) { *out << c.name; }
};

class StatLine : public testing::TestWithParam<StatCase> {};

TEST_P(StatLine, GivesUserPlusSystemTime) {
  const auto cpu = ParseStatCpuTime(GetParam().line, 100);
  // The assertion leaves the test on a mismatch, so the expected total is not dereferenced below
  // when it is null.
  ASSERT_EQ(cpu.has_value(), GetParam().totalSeconds.has_value());
  if (cpu) {
    EXPECT_DOUBLE_EQ(cpu->Total(), *GetParam().totalSeconds);
  }
}

// In Plain, 250 user ticks and 30 system ticks make 280, or 2.8 seconds. CutShort has 12 words
// after the name where 13 are needed, so the system time is absent; NotANumber has "1x" as its
// user time, and NoName has no ')' to count from.
INSTANTIATE_TEST_SUITE_P(
    Lines, StatLine,
    testing::Values(
        StatCase{"Plain", "123 (QuorvanSCR.exe) S 1 123 123 0 -1 4194560 100 0 0 0 250 30 0 0 20 0 1 0 5 0 0\n", 2.8},
        // A name may hold blanks and parentheses; the fields follow the last ')'.
        StatCase{"NameWithBlanksAndParentheses", "7 (a b) (c)) R 1 7 7 0 -1 0 0 0 0 0 1 2 0 0 20 0 1 0 5", 0.03},
        StatCase{"CutShort", "7 (x) R 1 7 7 0 -1 0 0 0 0 0 1", std::nullopt},
        StatCase{"NotANumber", "7 (x) R 1 7 7 0 -1 0 0 0 0 0 1x 2 0", std::nullopt},
        StatCase{"NoName", "7 x R 1 7 7 0 -1 0 0 0 0 0 1 2 0", std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SchedstatLine, GivesTheTimeOnTheCpu) {
  // The first of three words is the answer. Two words are refused although the first would read as
  // a number, and so is a first word that is not one.
  EXPECT_EQ(ParseSchedstatNanoseconds("206054 1171728 2\n"), 206054);
  EXPECT_EQ(ParseSchedstatNanoseconds("206054 1171728"), std::nullopt);
  EXPECT_EQ(ParseSchedstatNanoseconds("-x 1 2"), std::nullopt);
}

TEST(StatusText, ReadsTheKeyAskedForAndNoLongerOne) {
  // VmHWMx stands before VmHWM on purpose: a search by prefix alone would stop at the wrong line.
  const char* status = "Name:\tQuorvanSCR.exe\nVmHWMx:\t 1 kB\nVmHWM:\t   23916 kB\nVmRSS:\t   23588 kB\n";
  EXPECT_EQ(ParseStatusKb(status, "VmHWM"), 23916);
  EXPECT_EQ(ParseStatusKb(status, "VmRSS"), 23588);
  EXPECT_EQ(ParseStatusKb(status, "VmSwap"), std::nullopt);
  EXPECT_EQ(ParseStatusKb("VmRSS:\t lots kB\n", "VmRSS"), std::nullopt);
}

struct TrendCase {
  const char* name;
  std::vector<double> values;  // one a minute
  bool grew;
  friend void PrintTo(const TrendCase& c, std::ostream* out) { *out << c.name; }
};

class TrendOfRun : public testing::TestWithParam<TrendCase> {};

// Values are placed 60 seconds apart, and every case passes 1 as TrendOf's second argument, under
// which a swing between 10 and 11 is not growth.
TEST_P(TrendOfRun, GrowsOnlyWhenItKeepsRising) {
  std::vector<Sample> samples;
  for (std::size_t i = 0; i < GetParam().values.size(); ++i) {
    samples.push_back({60.0 * static_cast<double>(i), GetParam().values[i]});
  }
  EXPECT_EQ(TrendOf(samples, 1).grew, GetParam().grew);
}

// SettlesAfterStart climbs from 10 to 15 and then stays level, which must not count as growth;
// KeepsRising gains 2 a minute to the end, which must. A single sample has nothing to rise from.
INSTANTIATE_TEST_SUITE_P(Runs, TrendOfRun,
                         testing::Values(TrendCase{"Flat", {10, 10, 10, 10, 10}, false},
                                         TrendCase{"SettlesAfterStart", {10, 14, 15, 15, 15, 15, 15, 15, 15}, false},
                                         TrendCase{"NoiseWithinTolerance", {10, 11, 10, 11, 11}, false},
                                         TrendCase{"KeepsRising", {10, 12, 14, 16, 18}, true},
                                         TrendCase{"OneSample", {10}, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Trend, SlopeIsPerHourOnceSettled) {
  // A jump at start-up, then one more a minute.
  const Trend trend = TrendOf({{0, 50}, {60, 100}, {120, 101}, {180, 102}}, 0);
  // From 100 to 102 takes 120 seconds, which is 60 an hour. The jump from 50 stays out of the
  // slope, though `first` below still reports the 50.
  EXPECT_DOUBLE_EQ(trend.slopePerHour, 60);
  EXPECT_DOUBLE_EQ(trend.first, 50);
  EXPECT_DOUBLE_EQ(trend.last, 102);
  EXPECT_DOUBLE_EQ(trend.max, 102);
}

// Leaves the last member empty, since RepaintByTick reads just the area and the server time.
e2e::DamagedArea At(unsigned long serverTime, e2e::Rect area) { return {area, serverTime, {}}; }

TEST(RepaintByTick, SortsDamageToTheNearestTickFromTheFirstPaint) {
  constexpr e2e::ScreenSize screen{10, 10};
  // The server's clock wraps between the first paint and tick 1.
  const unsigned long start = 0xFFFFFF00UL;
  // Offsets of 1030 and 1032 ms round to tick 1, 2960 to tick 3 and 9000 to tick 9. Nothing falls
  // on tick 2, which must still have an entry, with zero area.
  const auto ticks = RepaintByTick({At(start, {0, 0, 10, 10}), At(start + 1030, {0, 0, 4, 4}),
                                    At(start + 1032, {2, 2, 6, 6}), At(start + 2960, {-5, -5, 2, 3}),
                                    At(start + 9000, {0, 0, 10, 10})},
                                   screen, 3);
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks[0].summedArea, 100);
  // Two overlapping squares: 16 + 16 added up, 28 pixels covered.
  EXPECT_EQ(ticks[1].summedArea, 32);
  // The squares share the 2 by 2 block from (2,2) to (4,4), so 32 - 4 = 28.
  EXPECT_EQ(ticks[1].unionArea, 28);
  EXPECT_EQ(ticks[1].rectangles, 2);
  EXPECT_EQ(ticks[2].summedArea, 0);
  // Clipped to the screen; the last area is past tick 3 and left out.
  EXPECT_EQ(ticks[3].summedArea, 6);
  // (-5,-5) to (2,3) is cut to (0,0) to (2,3), which is 2 by 3 pixels.
  EXPECT_EQ(ticks[3].unionArea, 6);
}

TEST(ChangeBetween, CountsChangedPixelsAndTheirBoundingRectangle) {
  e2e::ExpectedScreen before{4, 3, std::vector<std::uint32_t>(12, 0)};
  e2e::ExpectedScreen after = before;
  after.pixels[1] = 0xffffff;       // (1,0)
  after.pixels[2 * 4 + 3] = 0x10;   // (3,2)
  const ScreenChange change = ChangeBetween(before, after);
  EXPECT_EQ(change.changedPixels, 2);
  // The changes span columns 1 to 3 and rows 0 to 2, so two changed pixels give a box of nine.
  EXPECT_EQ(change.boundingArea, 3 * 3);
  const ScreenChange none = ChangeBetween(before, before);
  EXPECT_EQ(none.changedPixels, 0);
  EXPECT_EQ(none.boundingArea, 0);
}

}  // namespace
}  // namespace quorvan::bench
