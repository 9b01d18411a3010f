#pragma once
// Records every top-level X window that gets mapped while it lives, with
// its title and class read at once, so that a window which opens and
// closes between two looks of a scenario still shows.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/x_event_thread.h"
#include "tests/e2e/harness/x_windows.h"

namespace quorvan::e2e {

class MappedWindowRecorder {
 public:
  explicit MappedWindowRecorder(const std::string& displayName);

  // Every window mapped so far. A window that was gone before its title
  // could be read is listed with its id only.
  std::vector<TopLevelWindow> Mapped();
  // Those of one program (by X class), and those whose owner is unknown
  // because they had gone: a scenario that expects none counts both.
  std::vector<TopLevelWindow> MappedOfProgramOrUnknown(std::string_view programClass);

 private:
  std::mutex mutex_;
  std::vector<TopLevelWindow> mapped_;
  XEventThread events_;  // last: stops before the members it uses go
};

}  // namespace quorvan::e2e
