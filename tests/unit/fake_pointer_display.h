#pragma once
// A pointer display counter that records every call made of it.

#include <cstdint>
#include <vector>

#include "startup/mouse_cursor.h"

namespace quorvan::testing {

class FakePointerDisplay final : public PointerDisplay {
 public:
  explicit FakePointerDisplay(std::int64_t counter = 0) : counter_(counter) {}

  std::int32_t ShowCursor(std::int32_t show) override {
    arguments.push_back(show);
    counter_ += show != 0 ? 1 : -1;
    const auto result = static_cast<std::int32_t>(counter_);
    results.push_back(result);
    return result;
  }

  std::int64_t Counter() const { return counter_; }
  bool PointerShown() const { return counter_ >= 0; }

  std::vector<std::int32_t> arguments;
  std::vector<std::int32_t> results;

 private:
  std::int64_t counter_;
};

// Raised by fakes in place of ending the process, so a test can see the end.
struct ProgramEnded {};

}  // namespace quorvan::testing
