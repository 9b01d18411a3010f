#pragma once
// One virtual screen of a test's own: an Xvfb (see xvfb_server.h), a
// connection for looking at it, and XTEST input on it. The Wine session and
// the desktop with a window manager are both built on one.

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/screenshot.h"
#include "tests/e2e/harness/wait.h"
#include "tests/e2e/harness/x_connection.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/harness/xtest_input.h"
#include "tests/e2e/harness/xvfb_server.h"

namespace quorvan::e2e {

class TestScreen {
 public:
  // Throws std::runtime_error if the screen cannot be brought up or lacks
  // XTEST.
  static TestScreen Start(ScreenSize size);

  TestScreen(TestScreen&&) noexcept = default;
  TestScreen& operator=(TestScreen&&) noexcept = default;

  ScreenSize Size() const { return xvfb_.Size(); }
  const std::string& DisplayName() const { return xvfb_.DisplayName(); }
  Display* X() const { return x_.get(); }

  Screenshot CaptureScreen() const;
  bool PointerVisible() const;
  // See the free function of that name (pointer_image.h).
  bool WaitForSteadyPointer(bool visible, Duration hold = kPointerHold, Duration timeout = kStartTimeout) const;
  XTestKeyboard& Keyboard() { return keyboard_; }
  XTestMouse& Mouse() { return mouse_; }

  // A screenshot (label.png) and a listing (label.txt: the header, the
  // windows, where the pointer is and whether it shows) in the artifacts
  // directory.
  void SaveDiagnostics(const std::string& label, const std::string& header,
                       const std::vector<TopLevelWindow>& windows) const;

 private:
  TestScreen(XvfbServer xvfb, XConnection x);

  // Declared in this order so that the connection closes before the server
  // goes.
  XvfbServer xvfb_;
  XConnection x_;
  XTestKeyboard keyboard_;
  XTestMouse mouse_;
};

}  // namespace quorvan::e2e
