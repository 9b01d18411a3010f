#pragma once
// A connection of its own to the display, whose events a thread reads as
// they come, so that a recorder sees what happened even between a
// scenario's own steps. The setup (selecting events) runs before the
// constructor returns, so nothing after construction is missed.

#include <X11/Xlib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "tests/e2e/harness/x_connection.h"

namespace quorvan::e2e {

class XEventThread {
 public:
  using Setup = std::function<void(Display*)>;
  using Handler = std::function<void(Display*, const XEvent&)>;

  // Throws std::runtime_error when the display does not answer.
  XEventThread(const std::string& displayName, const Setup& setup, Handler handler);
  XEventThread(const XEventThread&) = delete;
  XEventThread& operator=(const XEventThread&) = delete;
  ~XEventThread();

  // Returns once every event that the server sent before this call has
  // gone through the handler.
  void CatchUp();

 private:
  void Run();

  XConnection connection_;
  Handler handler_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable caughtUp_;
  unsigned long catchUpRequested_ = 0;
  unsigned long catchUpDone_ = 0;
  std::thread thread_;
};

}  // namespace quorvan::e2e
