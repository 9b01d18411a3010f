#pragma once
// Watches one area of the screen for a picture: the first frame of a
// program is there once the area shows what the program paints first.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "tests/e2e/expected_screen.h"
#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/wait.h"

namespace quorvan::bench {

struct AreaPicture {
  e2e::Rect area;
  e2e::ExpectedScreen expected;  // of the area's size, its first pixel the area's top-left
};

// The saver's first frame where the main picture stands, from the expected
// screen of a saver that has not ticked yet.
AreaPicture SaverFirstFrame(e2e::ScreenSize screen);
// The same area in one colour.
AreaPicture PlainArea(const e2e::Rect& area, std::uint32_t colour);

bool Shows(Display* display, const AreaPicture& picture);

// The time from `since` until the area shows the picture, polled as fast
// as the server answers; null if it has not after `timeout`.
std::optional<std::chrono::steady_clock::duration> TimeUntilShown(Display* display, const AreaPicture& picture,
                                                                  std::chrono::steady_clock::time_point since,
                                                                  e2e::Duration timeout);

}  // namespace quorvan::bench
