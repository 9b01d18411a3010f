#include "saver_window/movement_watch.h"

#include <cmath>
#include <limits>

namespace quorvan {

namespace {

constexpr float kThreshold = 3.0f;

bool MovedBeyondThreshold(float position, std::int16_t recorded) {
  // The difference is taken in single precision: 1 - 2^-24 against 4 is
  // exactly 3 there, and so not beyond. On the x87 target only this file is
  // compiled with -ffloat-store (top-level CMakeLists.txt), which rounds it
  // there too: float arithmetic moved elsewhere would lose that.
  const float difference = position - static_cast<float>(recorded);
  return std::fabs(difference) > kThreshold;
}

}  // namespace

std::int16_t RoundToInt16(float value) {
  constexpr float low = std::numeric_limits<std::int16_t>::min();
  constexpr float high = std::numeric_limits<std::int16_t>::max();
  if (std::isnan(value)) {
    return 0;
  }
  // nearbyint follows the default rounding mode, which is to nearest, ties to
  // even.
  const float rounded = std::nearbyint(value);
  if (rounded <= low) {
    return std::numeric_limits<std::int16_t>::min();
  }
  if (rounded >= high) {
    return std::numeric_limits<std::int16_t>::max();
  }
  return static_cast<std::int16_t>(rounded);
}

bool MovementWatch::MoveEndsSaver(float x, float y) {
  const bool armed = lastX_ > 0 && lastY_ > 0;
  const bool moved = MovedBeyondThreshold(x, lastX_) || MovedBeyondThreshold(y, lastY_);
  if (armed && moved) {
    return true;
  }
  lastX_ = RoundToInt16(x);
  lastY_ = RoundToInt16(y);
  return false;
}

}  // namespace quorvan
