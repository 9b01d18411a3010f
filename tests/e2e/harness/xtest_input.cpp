/*
 * Drives a display's keyboard and pointer by sending fake XTEST events, over a connection that
 * ConnectForInput can open and check for the extension. Taps and clicks are built from a press and
 * a release, each followed by a round trip, so the server has processed one event before the next
 * is sent. The keyboard and mouse only borrow the Display, which must outlive them.
 */
#include "tests/e2e/harness/xtest_input.h"

#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <string>

namespace quorvan::e2e {

XConnection ConnectForInput(const std::string& displayName) {
  XConnection x = OpenXConnection(displayName);
  if (!x) {
    throw std::runtime_error("cannot connect to " + displayName);
  }
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(x.get(), &eventBase, &errorBase, &major, &minor)) {
    throw std::runtime_error("the display has no XTEST extension");
  }
  return x;
}

namespace {

void Flush(Display* display) { XSync(display, False); }

}  // namespace

// Finds the key that carries the symbol on any of its levels. XK_a and XK_A usually give the same
// key, and no Shift is pressed for the latter.
KeyCode XTestKeyboard::CodeOf(KeySym key) const {
  const KeyCode code = XKeysymToKeycode(display_, key);
  if (code == 0) {
    throw std::invalid_argument("no key produces keysym 0x" + std::to_string(key));
  }
  return code;
}

void XTestKeyboard::Press(KeySym key) {
  // The last argument is a delay in milliseconds; CurrentTime is 0, so the event happens at once.
  XTestFakeKeyEvent(display_, CodeOf(key), True, CurrentTime);
  Flush(display_);
}

void XTestKeyboard::Release(KeySym key) {
  XTestFakeKeyEvent(display_, CodeOf(key), False, CurrentTime);
  Flush(display_);
}

void XTestKeyboard::Tap(KeySym key) {
  Press(key);
  Release(key);
}

void XTestMouse::MoveTo(Point to) {
  XTestFakeMotionEvent(display_, XDefaultScreen(display_), to.x, to.y, CurrentTime);
  Flush(display_);
}

Point XTestMouse::Position() const {
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(display_, XDefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX, &windowY,
                &mask);
  return {rootX, rootY};
}

// A map length of 0 stores nothing; the return value is still the number of buttons.
int XTestMouse::ButtonCount() const { return XGetPointerMapping(display_, nullptr, 0); }

bool XTestMouse::HasButton(unsigned button) const {
  return button >= 1 && button <= static_cast<unsigned>(ButtonCount());
}

void XTestMouse::CheckButton(unsigned button) const {
  if (!HasButton(button)) {
    throw std::invalid_argument("the pointer has no button " + std::to_string(button));
  }
}

void XTestMouse::Press(unsigned button) {
  CheckButton(button);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Flush(display_);
}

void XTestMouse::Release(unsigned button) {
  CheckButton(button);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Flush(display_);
}

void XTestMouse::Click(unsigned button) {
  Press(button);
  Release(button);
}

void XTestMouse::ClickAt(Point at, unsigned button) {
  MoveTo(at);
  Click(button);
}

}  // namespace quorvan::e2e
