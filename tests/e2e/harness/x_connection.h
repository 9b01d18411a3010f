#pragma once
// An owned connection to an X display, and a scope that turns X protocol
// errors into a result instead of Xlib's default (ending the process):
// windows of other programs can vanish between two requests.

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace quorvan::e2e {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using XConnection = std::unique_ptr<Display, DisplayCloser>;

// Null when the display does not answer.
XConnection OpenXConnection(const std::string& displayName);

// Collects X errors raised on this thread while it lives. Call Failed()
// after the requests (it syncs with the server first).
class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
  ~XErrorTrap();

  bool Failed();

 private:
  Display* display_;
  int previousCount_;
};

}  // namespace quorvan::e2e
