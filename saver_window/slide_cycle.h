#pragma once
// The thirteen-step picture cycle: which visible flags each tick writes.

#include <cstdint>
#include <span>

#include "saver_window/picture_element.h"

namespace quorvan {

// Visible-flag values as the platform's Boolean: true is all bits set.
inline constexpr std::int16_t kShow = -1;
inline constexpr std::int16_t kHide = 0;

struct VisibleWrite {
  Element element;
  std::int16_t value;  // kShow or kHide
};

inline constexpr std::int16_t kStepCount = 13;

// The row of writes for a step value, in the row's order; empty for 0 and for
// any value outside 1 to 12.
std::span<const VisibleWrite> StepRow(std::int16_t step);

// The step after `step`: one more, with 13 turned into 0.
std::int16_t NextSlideStep(std::int16_t step);

}  // namespace quorvan
