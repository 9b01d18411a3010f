/*
 * Collects windows as they are mapped: a callback on the event thread describes each one and
 * appends it to a list, and readers get a copy of that list. One mutex guards the list between the
 * two sides.
 */
#include "tests/e2e/harness/mapped_window_recorder.h"

namespace quorvan::e2e {

MappedWindowRecorder::MappedWindowRecorder(const std::string& displayName)
    : events_(
          displayName,
          [](Display* display) { XSelectInput(display, XDefaultRootWindow(display), SubstructureNotifyMask); },
          [this](Display* display, const XEvent& event) {
            if (event.type != MapNotify || event.xmap.event != XDefaultRootWindow(display)) {
              return;
            }
            TopLevelWindow window;
            // If the window has already gone, its class stays empty, which
            // MappedOfProgramOrUnknown takes as owner unknown.
            if (auto described = DescribeWindow(display, event.xmap.window)) {
              window = std::move(*described);
            }
            window.id = event.xmap.window;
            std::lock_guard lock(mutex_);
            mapped_.push_back(std::move(window));
          }) {}

std::vector<TopLevelWindow> MappedWindowRecorder::Mapped() {
  // Comes before the lock, because the callback needs the same mutex to add its window.
  events_.CatchUp();
  std::lock_guard lock(mutex_);
  return mapped_;
}

std::vector<TopLevelWindow> MappedWindowRecorder::MappedOfProgramOrUnknown(std::string_view programClass) {
  std::vector<TopLevelWindow> found;
  for (const TopLevelWindow& window : Mapped()) {
    if (window.className.empty() || IsWindowOfProgram(window, programClass)) {
      found.push_back(window);
    }
  }
  return found;
}

}  // namespace quorvan::e2e
