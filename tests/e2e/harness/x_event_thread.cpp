/*
 * Sets up an X connection on the caller's thread, then leaves it to a second thread that drains
 * its events into the handler until the destructor stops and joins it. CatchUp and the loop meet
 * through two counters under one mutex: a caller takes a ticket and sleeps until the loop has
 * published a number at least as high, or is stopping.
 */
#include "tests/e2e/harness/x_event_thread.h"

#include <poll.h>

#include <stdexcept>

namespace quorvan::e2e {

XEventThread::XEventThread(const std::string& displayName, const Setup& setup, Handler handler)
    : connection_(OpenXConnection(displayName)), handler_(std::move(handler)) {
  if (!connection_) {
    throw std::runtime_error("cannot open display " + displayName);
  }
  setup(connection_.get());
  XSync(connection_.get(), False);
  thread_ = std::thread([this] { Run(); });
}

XEventThread::~XEventThread() {
  stop_ = true;
  thread_.join();
}

void XEventThread::CatchUp() {
  std::unique_lock lock(mutex_);
  const unsigned long ticket = ++catchUpRequested_;
  caughtUp_.wait(lock, [&] { return catchUpDone_ >= ticket || stop_; });
}

void XEventThread::Run() {
  Display* display = connection_.get();
  while (!stop_) {
    unsigned long requested = 0;
    {
      std::lock_guard lock(mutex_);
      requested = catchUpRequested_;
    }
    if (requested > catchUpDone_) {
      // A round trip: afterwards every event sent before it is queued here.
      XSync(display, False);
    }
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      handler_(display, event);
    }
    // Published only after the queue is drained, as a caller woken earlier could miss events. A
    // ticket taken during this pass is higher than requested and waits for the next pass.
    if (requested > catchUpDone_) {
      std::lock_guard lock(mutex_);
      catchUpDone_ = requested;
      caughtUp_.notify_all();
      continue;
    }
    pollfd ready{XConnectionNumber(display), POLLIN, 0};
    ::poll(&ready, 1, 10);
  }
  std::lock_guard lock(mutex_);
  caughtUp_.notify_all();
}

}  // namespace quorvan::e2e
