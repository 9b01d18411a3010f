/*
 * Copies the current pointer image from XFixes into 32-bit pixels, and polls fresh copies to tell
 * whether the pointer settles as shown or hidden.
 */
#include "tests/e2e/harness/pointer_image.h"

#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace quorvan::e2e {

int PointerImage::OpaquePixelCount() const {
  // The top byte is alpha. Any value but 0 counts, so partly transparent pixels do as well.
  return static_cast<int>(std::count_if(argb.begin(), argb.end(), [](std::uint32_t p) { return (p >> 24) != 0; }));
}

PointerImage ReadPointerImage(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
    throw std::runtime_error("the display has no XFixes extension");
  }
  struct Freer {
    void operator()(XFixesCursorImage* image) const { XFree(image); }
  };
  // Owned from here on, so the image is also freed if the copying below throws.
  std::unique_ptr<XFixesCursorImage, Freer> image(XFixesGetCursorImage(display));
  if (!image) {
    throw std::runtime_error("XFixesGetCursorImage failed");
  }
  PointerImage pointer;
  pointer.width = image->width;
  pointer.height = image->height;
  const std::size_t count = std::size_t{image->width} * std::size_t{image->height};
  pointer.argb.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Xlib hands each 32-bit pixel in an unsigned long.
    pointer.argb.push_back(static_cast<std::uint32_t>(image->pixels[i]));
  }
  return pointer;
}

bool WaitForSteadyPointer(Display* display, bool visible, Duration hold, Duration timeout) {
  // Takes a new image at each call; comparing with visible lets the same test serve for a shown
  // and a hidden pointer.
  const auto shown = [&] { return ReadPointerImage(display).Visible() == visible; };
  // The hold begins only after this wait has succeeded, so a call can last for about timeout and
  // hold together.
  if (!WaitUntil(shown, timeout)) {
    return false;
  }
  // Steady: no look within the hold finds it otherwise.
  return !WaitUntil([&] { return !shown(); }, hold, 10ms);
}

}  // namespace quorvan::e2e
