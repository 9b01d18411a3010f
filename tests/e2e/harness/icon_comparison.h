#pragma once
// Tells which icon a control shows by its pixels: X shows nothing else of
// it. The icon is opaque where the probe's renderings over black and over
// white agree; those pixels must appear on the screen unchanged.

#include <ostream>

#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/probed_windows.h"
#include "tests/e2e/harness/screenshot.h"

namespace quorvan::e2e {

struct IconComparison {
  int opaquePixels = 0;
  int matchingPixels = 0;
  bool sizeFits = false;

  // Every opaque pixel as rendered, and enough of them to tell icons apart.
  bool Matches() const { return sizeFits && opaquePixels >= 64 && matchingPixels == opaquePixels; }
};

std::ostream& operator<<(std::ostream& out, const IconComparison& comparison);

IconComparison CompareShownIcon(const Screenshot& screen, const Rect& shownAt, const IconRendering& icon);

}  // namespace quorvan::e2e
