#pragma once
// Input through the XTEST extension, which reaches Wine's windows as real
// keyboard and mouse input does. Every call is flushed to the server before
// it returns.

#include <X11/Xlib.h>

#include <string>

#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/x_connection.h"

namespace quorvan::e2e {

// A connection to the display, for driving it with XTEST; throws
// std::runtime_error if the display does not answer or lacks the extension.
XConnection ConnectForInput(const std::string& displayName);

class XTestKeyboard {
 public:
  explicit XTestKeyboard(Display* display) : display_(display) {}
  // Throws std::invalid_argument for a keysym that no key produces.
  void Press(KeySym key);
  void Release(KeySym key);
  void Tap(KeySym key);

 private:
  KeyCode CodeOf(KeySym key) const;
  Display* display_;
};

// Buttons 1 to 3 are left, middle and right, 4 and 5 the wheel, 8 and 9
// the side buttons (Windows' XBUTTON1 and XBUTTON2), where the server's
// pointer has that many.
class XTestMouse {
 public:
  explicit XTestMouse(Display* display) : display_(display) {}
  void MoveTo(Point to);
  Point Position() const;
  int ButtonCount() const;
  bool HasButton(unsigned button) const;
  // Throw std::invalid_argument for a button the pointer lacks.
  void Press(unsigned button);
  void Release(unsigned button);
  void Click(unsigned button);
  void ClickAt(Point at, unsigned button = 1);

 private:
  void CheckButton(unsigned button) const;
  Display* display_;
};

}  // namespace quorvan::e2e
