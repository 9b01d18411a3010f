#include "tests/bench/area_watch.h"

#include "saver_window/window_definition.h"
#include "tests/e2e/expected_screen.h"
#include "tests/e2e/harness/screenshot.h"

namespace quorvan::bench {

namespace {

// The tests' screens are at 96 dots per inch, 15 twips a pixel.
constexpr int kDotsPerInch = 96;

}  // namespace

AreaPicture SaverFirstFrame(e2e::ScreenSize screen) {
  const PixelRect main = TwipsToPixels(RecordOf(Element::imgMain).place, kDotsPerInch);
  const e2e::Rect area{main.left, main.top, main.left + main.width, main.top + main.height};
  const e2e::ExpectedScreen expected = e2e::ExpectedScreenAfterTicks(screen.width, screen.height, 0);
  AreaPicture picture{area, {}};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      picture.pixels.push_back(
          expected.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) + static_cast<std::size_t>(x)]);
    }
  }
  return picture;
}

AreaPicture PlainArea(const e2e::Rect& area, std::uint32_t colour) {
  return {area, std::vector<std::uint32_t>(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()),
                                           colour)};
}

bool Shows(Display* display, const AreaPicture& picture) {
  const e2e::Screenshot shot = e2e::CaptureArea(display, picture.area);
  const std::vector<e2e::Rgb>& shown = shot.Pixels();
  if (shown.size() != picture.pixels.size()) {
    return false;
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::uint32_t colour = (std::uint32_t{shown[i].red} << 16) | (std::uint32_t{shown[i].green} << 8) |
                                 shown[i].blue;
    if (colour != picture.pixels[i]) {
      return false;
    }
  }
  return true;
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
        elapsed = std::chrono::steady_clock::now() - since;
        return true;
      },
      timeout, e2e::Duration{0});
  return elapsed;
}

}  // namespace quorvan::bench
