/*
 * Compares an icon's opaque pixels with what a screenshot shows at a given place and counts those
 * that agree. The check of size and bounds comes first because the pixel loop relies on it; when
 * it fails, both counts stay 0.
 */
#include "tests/e2e/harness/icon_comparison.h"

namespace quorvan::e2e {

std::ostream& operator<<(std::ostream& out, const IconComparison& comparison) {
  if (!comparison.sizeFits) {
    return out << "icon and control differ in size";
  }
  return out << comparison.matchingPixels << " of " << comparison.opaquePixels << " opaque pixels match";
}

IconComparison CompareShownIcon(const Screenshot& screen, const Rect& shownAt, const IconRendering& icon) {
  IconComparison result;
  const Rect onScreen = WholeScreen(screen.Size());
  // Right and bottom are exclusive, so a 32 x 32 icon at (10,10) has its last pixel at (41,41),
  // and that one must lie on the screen too.
  result.sizeFits = shownAt.Width() == icon.size.width && shownAt.Height() == icon.size.height &&
                    onScreen.Contains({shownAt.left, shownAt.top}) &&
                    onScreen.Contains({shownAt.right - 1, shownAt.bottom - 1});
  if (!result.sizeFits) {
    return result;
  }
  for (int y = 0; y < icon.size.height; ++y) {
    for (int x = 0; x < icon.size.width; ++x) {
      const auto i = static_cast<std::size_t>(y * icon.size.width + x);
      if (icon.onBlack[i] != icon.onWhite[i]) {
        continue;  // transparent or blended with what lies beneath
      }
      ++result.opaquePixels;
      if (screen.At({shownAt.left + x, shownAt.top + y}) == icon.onBlack[i]) {
        ++result.matchingPixels;
      }
    }
  }
  return result;
}

}  // namespace quorvan::e2e
