#pragma once
// Ends the saver on a pointer movement of more than 3 pixels on either axis
// between two consecutive movement events.

#include <cstdint>

namespace quorvan {

class MovementWatch {
 public:
  // True when this movement must end the saver; nothing is recorded then.
  // Otherwise the position is recorded and false returned.
  bool MoveEndsSaver(float x, float y);

  std::int16_t LastX() const { return lastX_; }
  std::int16_t LastY() const { return lastY_; }

 private:
  // 0 at creation: the watch starts disarmed, so the first event only records.
  std::int16_t lastX_ = 0;
  std::int16_t lastY_ = 0;
};

// A single-precision coordinate as a 16-bit whole number: nearest, halves to
// even, clamped to the 16-bit range.
std::int16_t RoundToInt16(float value);

}  // namespace quorvan
