/*
 * Runs the saver's own window class without a display and paints its plan into a pixel array,
 * which a screenshot is then compared with. Timer calls step the form, PaintPlan says which
 * picture goes where, and the decoded pictures are copied in that order. The form is built on a
 * host that ignores invalidation and throws when asked for the pointer or for the program's end,
 * so a run that tries to end fails loudly.
 */
#include "expected_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "assets/dib_reader.h"
#include "assets/stored_files.h"
#include "saver_window/frm_screen_saver.h"

namespace quorvan::e2e {

namespace {

// A host that only lets the window's behaviour run: nothing here ends.
class ComposingHost final : public SaverWindowHost {
 public:
  void InvalidateArea(const PixelRect&) override {}
  PointerDisplay& Pointer() override { throw std::logic_error("the expected screen never ends the saver"); }
  [[noreturn]] void EndProgramNow() override { throw std::logic_error("the expected screen never ends"); }
};

// The cache is looked up by element alone, so the first rect asked for decides the size of a
// stretched picture for the rest of the run.
const DecodedPicture& DrawnPicture(Element element, const PixelRect& rect) {
  static std::array<std::optional<DecodedPicture>, kElementCount> cache;
  std::optional<DecodedPicture>& slot = cache[IndexOf(element)];
  if (!slot) {
    DibResult decoded = DecodeDib(StoredPicture(element).Bytes());
    if (!decoded.picture) {
      throw std::runtime_error("a stored picture does not decode");
    }
    slot = RecordOf(element).stretched ? StretchNearest(*decoded.picture, rect.width, rect.height)
                                       : std::move(*decoded.picture);
  }
  return *slot;
}

ExpectedScreen ScreenOf(const frmScreenSaver& form, int width, int height) {
  // Pixels start at 0, so whatever no item covers stays black.
  ExpectedScreen screen{width, height,
                        std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  // Later items overwrite earlier ones where they overlap, so the plan's order decides what is in
  // front.
  for (const PaintItem& item : form.PaintPlan({0, 0, width, height})) {
    const DecodedPicture& picture = DrawnPicture(item.element, item.rect);
    const int right = std::min(width, item.rect.left + picture.width);
    const int bottom = std::min(height, item.rect.top + picture.height);
    // Clipped to the screen on all sides: with rect.left at -10, x starts at 0 and reads the
    // picture's column 10.
    for (int y = std::max(0, item.rect.top); y < bottom; ++y) {
      for (int x = std::max(0, item.rect.left); x < right; ++x) {
        const auto source = static_cast<std::size_t>(y - item.rect.top) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x - item.rect.left);
        screen.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            picture.pixels[source];
      }
    }
  }
  return screen;
}

}  // namespace

ExpectedScreen ExpectedScreenAfterTicks(int width, int height, int ticks) {
  ComposingHost host;
  frmScreenSaver form(host);
  for (int i = 0; i < ticks; ++i) {
    form.Timer1_Timer();
  }
  return ScreenOf(form, width, height);
}

std::vector<ExpectedScreen> ExpectedScreensForTicks(int width, int height, int count) {
  ComposingHost host;
  frmScreenSaver form(host);
  std::vector<ExpectedScreen> screens;
  for (int ticks = 0; ticks < count; ++ticks) {
    // The first screen shows the form before any tick: a count of 3 gives the screens after 0, 1
    // and 2 ticks, from two timer calls.
    if (ticks > 0) {
      form.Timer1_Timer();
    }
    screens.push_back(ScreenOf(form, width, height));
  }
  return screens;
}

std::optional<ScreenDifference> Compare(const ExpectedScreen& expected, const Screenshot& shown) {
  // Sizes must match before pixels are compared by index; x and y of -1 mark a mismatch of size.
  if (shown.Size() != ScreenSize{expected.width, expected.height}) {
    return ScreenDifference{-1, -1, 0, 0, expected.width * expected.height};
  }
  std::optional<ScreenDifference> first;
  const std::vector<Rgb>& pixels = shown.Pixels();
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& c = pixels[i];
    const std::uint32_t colour = (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
    if (colour != expected.pixels[i]) {
      if (!first) {
        // On a screen 800 wide, index 1605 is x 5, y 2.
        const auto index = static_cast<int>(i);
        first = ScreenDifference{index % expected.width, index / expected.width, expected.pixels[i], colour, 0};
      }
      ++first->differingPixels;
    }
  }
  return first;
}

}  // namespace quorvan::e2e
