#pragma once
// Records the areas of the screen that get drawn (the DAMAGE extension on
// the root, raw rectangles), with when each arrived. Wine flushes a
// window's drawing to X with (Shm)PutImage when its thread goes idle, so
// each repaint of the program shows up here as one or more rectangles.

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/x_event_thread.h"

namespace quorvan::e2e {

struct DamagedArea {
  Rect area;
  unsigned long serverTime = 0;  // X server milliseconds
  std::chrono::steady_clock::time_point received;
};

class DamageRecorder {
 public:
  // Throws std::runtime_error when the display lacks DAMAGE.
  explicit DamageRecorder(const std::string& displayName);

  std::vector<DamagedArea> Areas();
  void Clear();

 private:
  std::mutex mutex_;
  std::vector<DamagedArea> areas_;
  int eventBase_ = 0;
  XEventThread events_;  // last: stops before the members it uses go
};

}  // namespace quorvan::e2e
