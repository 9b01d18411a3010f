#pragma once
// What the saver repaints on each tick, from the DAMAGE rectangles on the
// root, against what changes on the screen, from consecutive expected
// screens.

#include <vector>

#include "tests/e2e/expected_screen.h"
#include "tests/e2e/harness/damage_recorder.h"
#include "tests/e2e/harness/geometry.h"

namespace quorvan::bench {

struct TickRepaint {
  long long summedArea = 0;  // the rectangles' areas added up
  long long unionArea = 0;   // the pixels that any of them covered
  int rectangles = 0;
};

// Sorts damage into ticks 0 to lastTick by the server's time. The first
// rectangle is taken as tick 0 (the window's first paint, right after its
// timer started); each later one belongs to the tick nearest its time,
// since the timer fires once a second without drift and the repaint
// follows it within milliseconds. Rectangles are clipped to the screen.
std::vector<TickRepaint> RepaintByTick(const std::vector<e2e::DamagedArea>& areas, e2e::ScreenSize screen,
                                       int lastTick);

struct ScreenChange {
  long long changedPixels = 0;  // exactly the pixels whose colour differs
  long long boundingArea = 0;   // the smallest rectangle holding them all
};

// Throws std::invalid_argument for screens of different sizes.
ScreenChange ChangeBetween(const e2e::ExpectedScreen& before, const e2e::ExpectedScreen& after);

}  // namespace quorvan::bench
