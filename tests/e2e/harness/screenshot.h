#pragma once
// The screen's pixels as the X server holds them (XGetImage of the root),
// as 8-bit red, green and blue.

#include <X11/Xlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/e2e/harness/geometry.h"

namespace quorvan::e2e {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);

class Screenshot {
 public:
  Screenshot(ScreenSize size, std::vector<Rgb> pixels);

  ScreenSize Size() const { return size_; }
  Rgb At(Point p) const;
  const std::vector<Rgb>& Pixels() const { return pixels_; }

  // The first pixel, row by row, for which the predicate holds, among those
  // at which select holds.
  std::optional<Point> FindPixel(const std::function<bool(Point)>& select,
                                 const std::function<bool(Rgb)>& predicate) const;

  bool SavePng(const std::filesystem::path& file) const;

 private:
  ScreenSize size_;
  std::vector<Rgb> pixels_;
};

// Throw std::runtime_error if the server refuses the image. An area's
// screenshot is of the area's size, its first pixel the area's top-left.
Screenshot CaptureScreen(Display* display);
Screenshot CaptureArea(Display* display, const Rect& area);

}  // namespace quorvan::e2e
