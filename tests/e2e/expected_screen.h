#pragma once
// What the saver's screen must look like after a number of ticks, composed
// natively from the stored pictures, the window's definition and the step
// table, for pixel-by-pixel comparison with a screenshot.

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/e2e/harness/screenshot.h"

namespace quorvan::e2e {

// Pixels row by row from the top, each 0x00RRGGBB.
struct ExpectedScreen {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The screen of a saver whose timer has ticked `ticks` times since the window
// opened, on a screen of width x height pixels.
ExpectedScreen ExpectedScreenAfterTicks(int width, int height, int ticks);
// The screens after 0, 1, ... count - 1 ticks, from one run of the timer
// rather than one per screen.
std::vector<ExpectedScreen> ExpectedScreensForTicks(int width, int height, int count);

// The first pixel, row by row, where a screenshot's colours differ from the
// expected ones; none when they are the same throughout.
struct ScreenDifference {
  int x;
  int y;
  std::uint32_t expected;
  std::uint32_t shown;
  int differingPixels;
};
std::optional<ScreenDifference> Compare(const ExpectedScreen& expected, const Screenshot& shown);

}  // namespace quorvan::e2e
