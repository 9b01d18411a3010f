#pragma once
// Where Wine draws a caption's close button. Without a window manager
// Wine's own non-client code draws captions: the button stands in the
// caption's top-right corner, inside the frame, SM_CXSIZE wide and
// SM_CYSIZE high less a 2-pixel margin on the right, top and bottom.

#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/probed_windows.h"

namespace quorvan::e2e {

// The frame is read from the window itself (window rect against client
// rect, right and bottom), the button's size from the system metrics.
Rect CloseButtonRect(const ProbedWindow& window, const SystemMetrics& metrics);

}  // namespace quorvan::e2e
