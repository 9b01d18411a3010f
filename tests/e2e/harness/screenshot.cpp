/*
 * Copies pixels of the X root window into 8-bit colours and offers lookup, search and PNG output
 * on the copy. A capture of the whole screen is a capture of the area that covers it. XGetImage
 * delivers the raw pixels, Channel extracts each colour through the image's masks, and the
 * resulting Screenshot keeps them row by row, with no further tie to the server.
 */
#include "tests/e2e/harness/screenshot.h"

#include <X11/Xutil.h>

#include <bit>
#include <iomanip>
#include <memory>
#include <stdexcept>

#include "tests/e2e/harness/png_writer.h"

namespace quorvan::e2e {

namespace {

struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// Scales the bits under the mask to 0..255, whatever their number: for mask 0xF800 and pixel
// 0x8000 the shift is 11, value 16 and maximum 31, which gives 16 * 255 / 31 = 131.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  // An empty mask would lead to a shift by the type's full width and a division by zero.
  if (mask == 0) {
    return 0;
  }
  const int shift = std::countr_zero(mask);
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long maximum = mask >> shift;
  return static_cast<std::uint8_t>(value * 255 / maximum);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
  const auto flags = out.flags();
  // The channels are widened to int because a uint8_t would print as a character.
  out << "#" << std::hex << std::setfill('0') << std::setw(2) << int{colour.red} << std::setw(2)
      << int{colour.green} << std::setw(2) << int{colour.blue};
  out.flags(flags);
  return out;
}

Screenshot::Screenshot(ScreenSize size, std::vector<Rgb> pixels) : size_(size), pixels_(std::move(pixels)) {}

Rgb Screenshot::At(Point p) const {
  // Rows follow one another without padding: at width 800, the point (3, 2) is index 1603. An
  // index past the last pixel throws std::out_of_range.
  return pixels_.at(static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size_.width) +
                    static_cast<std::size_t>(p.x));
}

std::optional<Point> Screenshot::FindPixel(const std::function<bool(Point)>& select,
                                           const std::function<bool(Rgb)>& predicate) const {
  for (int y = 0; y < size_.height; ++y) {
    for (int x = 0; x < size_.width; ++x) {
      const Point p{x, y};
      // select goes first, so pixels outside the chosen region never reach the predicate.
      if (select(p) && predicate(At(p))) {
        return p;
      }
    }
  }
  return std::nullopt;
}

bool Screenshot::SavePng(const std::filesystem::path& file) const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels_.size() * 3);
  for (const Rgb& p : pixels_) {
    bytes.insert(bytes.end(), {p.red, p.green, p.blue});
  }
  return WriteRgbPng(file, size_.width, size_.height, bytes);
}

Screenshot CaptureScreen(Display* display) {
  const int screen = XDefaultScreen(display);
  return CaptureArea(display, WholeScreen({XDisplayWidth(display, screen), XDisplayHeight(display, screen)}));
}

Screenshot CaptureArea(Display* display, const Rect& area) {
  const ScreenSize size{area.Width(), area.Height()};
  std::unique_ptr<XImage, ImageDestroyer> image(XGetImage(display, XDefaultRootWindow(display), area.left, area.top,
                                                          static_cast<unsigned>(size.width),
                                                          static_cast<unsigned>(size.height), AllPlanes, ZPixmap));
  if (!image) {
    throw std::runtime_error("XGetImage of the root failed");
  }
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const unsigned long pixel = XGetPixel(image.get(), x, y);
      pixels.push_back({Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                        Channel(pixel, image->blue_mask)});
    }
  }
  return Screenshot(size, std::move(pixels));
}

}  // namespace quorvan::e2e
