/*
 * Builds the picture an area should show and measures how long the screen takes to show it. A
 * picture pairs a screen rectangle with its expected pixels, row by row; Shows captures that
 * rectangle and compares, and TimeUntilShown repeats Shows until it holds or the time runs out.
 */
#include "tests/bench/area_watch.h"

#include <vector>

#include "saver_window/window_definition.h"
#include "tests/e2e/expected_screen.h"
#include "tests/e2e/harness/screenshot.h"

namespace quorvan::bench {

namespace {

// The tests' screens are at 96 dots per inch, 15 twips a pixel.
constexpr int kDotsPerInch = 96;

}  // namespace

// The main picture's rectangle must lie within `screen`, because its coordinates index the full
// screen's pixels directly.
AreaPicture SaverFirstFrame(e2e::ScreenSize screen) {
  const PixelRect main = TwipsToPixels(RecordOf(Element::imgMain).place, kDotsPerInch);
  const e2e::Rect area{main.left, main.top, main.left + main.width, main.top + main.height};
  const e2e::ExpectedScreen expected = e2e::ExpectedScreenAfterTicks(screen.width, screen.height, 0);
  AreaPicture picture{area, {area.Width(), area.Height(), {}}};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // Rows are a full screen width apart in the source, but packed to the area's width in the
      // result.
      picture.expected.pixels.push_back(
          expected.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) + static_cast<std::size_t>(x)]);
    }
  }
  return picture;
}

AreaPicture PlainArea(const e2e::Rect& area, std::uint32_t colour) {
  return {area,
          {area.Width(), area.Height(),
           std::vector<std::uint32_t>(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()),
                                      colour)}};
}

bool Shows(Display* display, const AreaPicture& picture) {
  return !e2e::Compare(picture.expected, e2e::CaptureArea(display, picture.area));
}

std::optional<std::chrono::steady_clock::duration> TimeUntilShown(Display* display, const AreaPicture& picture,
                                                                  std::chrono::steady_clock::time_point since,
                                                                  e2e::Duration timeout) {
  std::optional<std::chrono::steady_clock::duration> elapsed;
  e2e::WaitUntil(
      [&] {
        if (!Shows(display, picture)) {
          return false;
        }
        // Read after the capture and comparison, so the time of the successful look is part of the
        // result.
        elapsed = std::chrono::steady_clock::now() - since;
        return true;
      },
      timeout, e2e::Duration{0});
  return elapsed;
}

}  // namespace quorvan::bench
