/*
 * Turns screen damage and pixel differences into comparable areas. RepaintByTick groups damage by
 * its time since the first entry and gives each tick both the sum of its areas and the pixels
 * covered at least once; ChangeBetween counts the pixels that differ between two screens.
 * Rectangles exclude their right and bottom edges throughout.
 */
#include "tests/bench/repaint_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace quorvan::bench {

namespace {

constexpr double kTickMilliseconds = 1000.0;

// An area wholly off the screen collapses to no width or height: left -5 and right -2 both become
// 0.
e2e::Rect Clipped(const e2e::Rect& r, e2e::ScreenSize screen) {
  return {std::clamp(r.left, 0, screen.width), std::clamp(r.top, 0, screen.height),
          std::clamp(r.right, 0, screen.width), std::clamp(r.bottom, 0, screen.height)};
}

// Empty and inside-out rectangles count as 0. The cast comes before the product, so it is computed
// in long long.
long long AreaOf(const e2e::Rect& r) {
  return r.Width() > 0 && r.Height() > 0 ? static_cast<long long>(r.Width()) * r.Height() : 0;
}

}  // namespace

std::vector<TickRepaint> RepaintByTick(const std::vector<e2e::DamagedArea>& areas, e2e::ScreenSize screen,
                                       int lastTick) {
  // One entry for each tick from 0 to lastTick: 3 gives four entries, and a negative lastTick
  // gives none.
  std::vector<TickRepaint> ticks(static_cast<std::size_t>(std::max(lastTick, -1) + 1));
  if (areas.empty() || ticks.empty()) {
    return ticks;
  }
  // The first entry is tick 0's moment, so `areas` must begin with the first paint.
  const unsigned long start = areas.front().serverTime;
  const auto pixels = static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height);
  std::vector<std::vector<bool>> covered(ticks.size());
  for (const e2e::DamagedArea& damage : areas) {
    // Server time is 32-bit milliseconds: the difference survives a wrap.
    const auto since = static_cast<std::int32_t>(static_cast<std::uint32_t>(damage.serverTime - start));
    // Rounds to the nearest second, halves away from zero: tick 1 takes 500 to 1499 ms.
    const auto tick = static_cast<long long>(std::lround(since / kTickMilliseconds));
    if (tick < 0 || tick > lastTick) {
      continue;
    }
    const auto index = static_cast<std::size_t>(tick);
    const e2e::Rect r = Clipped(damage.area, screen);
    TickRepaint& repaint = ticks[index];
    ++repaint.rectangles;
    repaint.summedArea += AreaOf(r);
    std::vector<bool>& mask = covered[index];
    // A mask is allocated at a tick's first damage; ticks without any keep an empty one, which
    // counts as 0 below.
    if (mask.empty()) {
      mask.assign(pixels, false);
    }
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) + static_cast<std::size_t>(x)] =
            true;
      }
    }
  }
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    ticks[i].unionArea = std::count(covered[i].begin(), covered[i].end(), true);
  }
  return ticks;
}

ScreenChange ChangeBetween(const e2e::ExpectedScreen& before, const e2e::ExpectedScreen& after) {
  // Equal sizes let one index address both pixel arrays.
  if (before.width != after.width || before.height != after.height) {
    throw std::invalid_argument("screens of different sizes");
  }
  ScreenChange change;
  // The box starts inside out, so the first changed pixel sets all four sides: (1,0) gives 1, 0,
  // 2, 1. With no change it stays so, and AreaOf returns 0.
  int left = after.width;
  int top = after.height;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(after.width) + static_cast<std::size_t>(x);
      if (before.pixels[i] != after.pixels[i]) {
        ++change.changedPixels;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
    }
  }
  change.boundingArea = AreaOf({left, top, right, bottom});
  return change;
}

}  // namespace quorvan::bench
