/*
 * Checks the table of visibility writes for each slide step and the counter that walks through it.
 * StepRow gives the writes of a step, and NextSlideStep gives the step that follows.
 */
#include "saver_window/slide_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace quorvan {
namespace {

using enum Element;

// Copies a row into pairs, which can be compared with a literal list; the order of the writes is
// kept.
std::vector<std::pair<Element, std::int16_t>> Row(std::int16_t step) {
  std::vector<std::pair<Element, std::int16_t>> row;
  for (const VisibleWrite& w : StepRow(step)) {
    row.emplace_back(w.element, w.value);
  }
  return row;
}

TEST(StepTable, RowsInTheirOrder) {
  using Writes = std::vector<std::pair<Element, std::int16_t>>;
  // The index is the step. Order within a row counts, because the form makes its repaint requests
  // in that order.
  const std::vector<Writes> expected{
      {},
      {{Image2, 0}, {Image3, 0}, {Image4, 0}, {Image5, 0}, {Image1, 0}, {Image6, 0}, {Image7, 0}, {Image8, 0}},
      {{imgMain, 0}, {Image3, -1}},
      {{Image4, -1}},
      {{Image2, -1}},
      {{Image5, -1}},
      {{imgMain, -1}},
      {{Image2, 0}, {Image3, 0}, {Image4, 0}, {Image5, 0}},
      {{imgMain, 0}, {Image1, -1}},
      {{Image8, -1}},
      {{Image6, -1}},
      {{Image7, -1}},
      {{imgMain, -1}},
  };
  for (std::int16_t step = 0; step < kStepCount; ++step) {
    EXPECT_EQ(Row(step), expected[static_cast<std::size_t>(step)]) << "step " << step;
  }
}

TEST(StepTable, ValuesOutsideTheTableSelectNothing) {
  // Covers the values next to both ends of the table, 0 to 12, and the 16-bit extremes.
  for (std::int16_t step : {std::int16_t{-1}, std::int16_t{13}, std::int16_t{32767}, std::int16_t{-32768}}) {
    EXPECT_TRUE(StepRow(step).empty()) << step;
  }
}

TEST(NextSlideStep, RunsOneToTwelveThenZero) {
  std::int16_t step = 0;
  std::vector<std::int16_t> seen;
  // Twenty-seven ticks are two full cycles of 13 and one more, so the return from 0 to 1 is seen
  // twice.
  for (int tick = 0; tick < 27; ++tick) {
    step = NextSlideStep(step);
    seen.push_back(step);
  }
  const std::vector<std::int16_t> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0,
                                           1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace quorvan
