#include "tests/e2e/harness/x_connection.h"

#include <cstdio>
#include <mutex>

namespace quorvan::e2e {

namespace {

// Xlib calls the handler on the thread whose request failed.
thread_local int tErrorsSeen = 0;
thread_local int tTrapsActive = 0;

int CountingHandler(Display* display, XErrorEvent* error) {
  if (tTrapsActive > 0) {
    ++tErrorsSeen;
    return 0;
  }
  // Xlib's own handler would end the test binary; an unexpected error is
  // reported and the scenario's checks decide.
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error outside a trap: %s (request %d.%d)\n", text, error->request_code,
               error->minor_code);
  return 0;
}

void InstallHandlerOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    XInitThreads();
    XSetErrorHandler(&CountingHandler);
  });
}

}  // namespace

XConnection OpenXConnection(const std::string& displayName) {
  InstallHandlerOnce();
  return XConnection(XOpenDisplay(displayName.c_str()));
}

XErrorTrap::XErrorTrap(Display* display) : display_(display), previousCount_(tErrorsSeen) {
  InstallHandlerOnce();
  XSync(display_, False);
  previousCount_ = tErrorsSeen;
  ++tTrapsActive;
}

XErrorTrap::~XErrorTrap() {
  XSync(display_, False);
  --tTrapsActive;
}

bool XErrorTrap::Failed() {
  XSync(display_, False);
  return tErrorsSeen != previousCount_;
}

}  // namespace quorvan::e2e
