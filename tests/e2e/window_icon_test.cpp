// The saver window carries the program's icon: Wine publishes a window's
// icons on its X window as _NET_WM_ICON, and the 32 x 32 image there must be
// the stored icon file's image, pixel for pixel and wholly opaque.

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/stored_files.h"
#include "tests/e2e/harness/shared_session.h"
#include "tests/e2e/harness/x_connection.h"

namespace quorvan::e2e {
namespace {

constexpr int kIconSize = 32;

// The stored icon's colour image as 0xAARRGGBB, top row first: 4 bits a
// pixel into a 16-entry palette, bottom row stored first.
std::vector<std::uint32_t> StoredIconPixels() {
  const auto bytes = StoredIcon().Bytes();
  constexpr std::size_t kImage = 22;
  constexpr std::size_t kPalette = kImage + 40;
  constexpr std::size_t kColours = kPalette + 16 * 4;
  constexpr std::size_t kRowBytes = kIconSize / 2;
  if (bytes.size() < kColours + kRowBytes * kIconSize) {
    return {};
  }
  std::vector<std::uint32_t> pixels(kIconSize * kIconSize);
  for (std::size_t y = 0; y < kIconSize; ++y) {
    const std::size_t row = kColours + (kIconSize - 1 - y) * kRowBytes;
    for (std::size_t x = 0; x < kIconSize; ++x) {
      const std::uint8_t pair = bytes[row + x / 2];
      const std::size_t index = (x % 2 == 0) ? (pair >> 4) : (pair & 0x0F);
      const std::size_t entry = kPalette + index * 4;
      pixels[y * kIconSize + x] = 0xFF000000u | (std::uint32_t{bytes[entry + 2]} << 16) |
                                  (std::uint32_t{bytes[entry + 1]} << 8) | bytes[entry];
    }
  }
  return pixels;
}

// Every image in a window's _NET_WM_ICON: width, height, then the pixels.
struct PublishedIcon {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

std::vector<PublishedIcon> PublishedIcons(Display* display, Window window) {
  std::vector<PublishedIcon> icons;
  const auto values = Format32Property(display, window, "_NET_WM_ICON", XA_CARDINAL, 1L << 20);
  if (!values) {
    return icons;
  }
  const std::size_t count = values->size();
  std::size_t i = 0;
  while (i + 2 <= count) {
    const auto width = static_cast<int>((*values)[i]);
    const auto height = static_cast<int>((*values)[i + 1]);
    const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || i + 2 + area > count) {
      break;
    }
    PublishedIcon icon{width, height, {}};
    for (std::size_t p = 0; p < area; ++p) {
      icon.pixels.push_back(static_cast<std::uint32_t>((*values)[i + 2 + p]));
    }
    icons.push_back(std::move(icon));
    i += 2 + area;
  }
  return icons;
}

TEST(WindowIcon, IsTheStoredIconImage) {
  Session& session = SharedSession({800, 600});
  const std::vector<std::uint32_t> expected = StoredIconPixels();
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kIconSize * kIconSize));

  WineProcess saver = session.Launch("/s");
  const auto window = session.WaitForSaverWindow();
  ASSERT_TRUE(window) << saver.Describe();
  XConnection x = OpenXConnection(session.DisplayName());
  ASSERT_TRUE(x);
  std::vector<PublishedIcon> icons;
  WaitUntil([&] { return !(icons = PublishedIcons(x.get(), window->id)).empty(); }, kStartTimeout);
  bool found = false;
  for (const PublishedIcon& icon : icons) {
    if (icon.width == kIconSize && icon.height == kIconSize) {
      found = true;
      EXPECT_EQ(icon.pixels, expected);
    }
  }
  EXPECT_TRUE(found) << icons.size() << " icons published, none of 32 x 32";
  session.Keyboard().Tap(XK_Escape);
  EXPECT_TRUE(saver.WaitForExit()) << saver.Describe();
}

}  // namespace
}  // namespace quorvan::e2e
