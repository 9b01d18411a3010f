#pragma once
// The image of the pointer the X server shows, read through XFixes. A Wine
// program that hides the pointer (display counter below 0) gets an image
// with no opaque pixel over its windows.

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace quorvan::e2e {

struct PointerImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // premultiplied, rows from the top

  int OpaquePixelCount() const;
  bool Visible() const { return OpaquePixelCount() > 0; }
};

// Throws std::runtime_error when the display lacks XFixes.
PointerImage ReadPointerImage(Display* display);

}  // namespace quorvan::e2e
