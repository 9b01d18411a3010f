#pragma once
// A screen like a user's desktop: a test screen of its own with a real
// window manager (openbox) running on it, where ordinary X applications are
// started and take the focus as they would for a user, and where whatever
// a test runs (a script, Wine) is watched and driven through X.
//
//   DesktopSession desktop = DesktopSession::Start({800, 600});
//   ChildProcess other = desktop.StartFocusedApplication({"xmessage", "hi"}, "Xmessage");
//   ...
//   desktop.Screen().Keyboard().Tap(XK_a);
//
// It knows nothing of Wine: what runs there brings its own prefix, and its
// owner ends it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/child_process.h"
#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/test_screen.h"
#include "tests/e2e/harness/x_windows.h"

namespace quorvan::e2e {

class DesktopSession {
 public:
  // Returns once the window manager has taken the screen; throws
  // std::runtime_error otherwise.
  static DesktopSession Start(ScreenSize size);

  DesktopSession(DesktopSession&&) noexcept;
  DesktopSession& operator=(DesktopSession&&) noexcept;
  ~DesktopSession();  // ends the window manager, then the screen

  TestScreen& Screen();
  const TestScreen& Screen() const;

  // Starts an X application on this screen and returns once the window
  // manager has made its window (found by its WM_CLASS class) the active
  // one and the keyboard's input goes there; throws std::runtime_error if
  // that does not happen.
  ChildProcess StartFocusedApplication(const std::vector<std::string>& argv, std::string_view windowClass);

  // The window the window manager calls active, and the one X gives the
  // keyboard's input to.
  std::optional<TopLevelWindow> ActiveWindow() const;
  std::optional<TopLevelWindow> FocusWindow() const;
  // True when the keyboard's input goes to a window of this class or to one
  // inside it. Input focus left at the pointer's window does not count: a
  // key would then reach whatever lies under the pointer.
  bool FocusIsIn(std::string_view windowClass) const;

  // Every window of a class (any case), managed or not, in screen
  // coordinates.
  std::vector<TopLevelWindow> WindowsOfClass(std::string_view windowClass) const;

  // Its screen and windows, the active and the focused one among them, in
  // the artifacts directory; also saved by itself when an assertion fails.
  void SaveDiagnostics(const std::string& label) const;

 private:
  struct Impl;
  explicit DesktopSession(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorvan::e2e
