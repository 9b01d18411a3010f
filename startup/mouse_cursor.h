#pragma once
// Hiding and restoring the mouse pointer through the platform's pointer
// display counter. The pointer is drawn while that counter is 0 or more.

#include <cstdint>

namespace quorvan {

// Truth values as the platform's ShowCursor reads them.
inline constexpr std::int32_t kPlatformTrue = -1;
inline constexpr std::int32_t kPlatformFalse = 0;

// The one platform operation the pointer routines use: raise (true) or lower
// (false) the display counter by one and return its new value.
class PointerDisplay {
 public:
  virtual ~PointerDisplay() = default;
  virtual std::int32_t ShowCursor(std::int32_t show) = 0;
};

// The routines keep the counter in a 16-bit count. A counter beyond that
// range is clamped, never wrapped, so the count always lies on the same side
// of zero as the counter and no loop stops on the wrong side of its bound.
std::int16_t ToCount(std::int32_t counter);

// Lowers the counter until it is below 0 (at least one step).
void HideMouseCursor(PointerDisplay& display);
// Raises the counter until it is 0 or more (at least one step).
void RestoreMouseCursor(PointerDisplay& display);

}  // namespace quorvan
