/*
 * Works out a close button's rectangle from the window's frame and the system metrics.
 */
#include "tests/e2e/harness/caption_buttons.h"

namespace quorvan::e2e {

Rect CloseButtonRect(const ProbedWindow& window, const SystemMetrics& metrics) {
  const int frameRight = window.rect.right - window.client.right;
  // With bottoms at 200 and 197 the frame is 3, so a window top of 100 gives insideTop 103.
  const int frameTop = window.rect.bottom - window.client.bottom;  // a fixed frame is even
  const int insideRight = window.rect.right - frameRight;
  const int insideTop = window.rect.top + frameTop;
  constexpr int kMargin = 2;
  return {insideRight - metrics.captionButton.width, insideTop + kMargin, insideRight - kMargin,
          insideTop + metrics.captionButton.height - kMargin};
}

}  // namespace quorvan::e2e
