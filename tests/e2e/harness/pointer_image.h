#pragma once
// The image of the pointer the X server shows, read through XFixes. A Wine
// program that hides the pointer (display counter below 0) gets an image
// with no opaque pixel over its windows.

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "tests/e2e/harness/wait.h"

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

// Waits until the pointer is shown (or hidden), then watches it for hold:
// true only if it stays so throughout. One look is not enough: when Wine
// maps a window under the pointer it shows an empty 1 x 1 pointer for a
// moment, before the window's own pointer applies.
bool WaitForSteadyPointer(Display* display, bool visible, Duration hold = kPointerHold,
                          Duration timeout = kStartTimeout);

}  // namespace quorvan::e2e
