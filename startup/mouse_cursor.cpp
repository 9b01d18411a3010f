/*
 * Steps the platform's counter one call at a time until its sign is the wanted one, judging by the
 * value each call returns. Hiding from a counter of 2 takes three calls, which return 1, 0 and -1.
 */
#include "startup/mouse_cursor.h"

#include <algorithm>
#include <limits>

namespace quorvan {

std::int16_t ToCount(std::int32_t counter) {
  constexpr std::int32_t low = std::numeric_limits<std::int16_t>::min();
  constexpr std::int32_t high = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(std::clamp(counter, low, high));
}

void HideMouseCursor(PointerDisplay& display) {
  std::int16_t count = ToCount(display.ShowCursor(kPlatformFalse));
  while (count > -1) {
    count = ToCount(display.ShowCursor(kPlatformFalse));
  }
}

void RestoreMouseCursor(PointerDisplay& display) {
  std::int16_t count = ToCount(display.ShowCursor(kPlatformTrue));
  while (count < 0) {
    count = ToCount(display.ShowCursor(kPlatformTrue));
  }
}

}  // namespace quorvan
