/*
 * Runs openbox on a test screen of its own, so that programs can be tested where windows get
 * activated and focused. Start brings up the screen, then the window manager, and returns once
 * openbox has announced itself. StartFocusedApplication adds a program and waits until it is both
 * active and focused. The queries read the state afresh from the X server on each call, so two
 * calls in a row may differ.
 */
#include "tests/e2e/harness/desktop_session.h"

#include <sstream>
#include <stdexcept>

#include "tests/e2e/harness/diagnostics.h"
#include "tests/e2e/harness/wait.h"

namespace quorvan::e2e {

namespace {

// A window manager that follows the freedesktop conventions names a window
// of its own here once it has taken the screen.
bool WindowManagerRuns(Display* display) {
  return WindowProperty(display, XDefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK").has_value();
}

// Null when the input goes to no window or to the pointer's.
std::optional<Window> KeyboardFocusOf(Display* display) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == None || focus == PointerRoot) {
    return std::nullopt;
  }
  return focus;
}

// Lets a missing window pass through as a missing description, so callers can chain a lookup that
// may find nothing.
std::optional<TopLevelWindow> Described(Display* display, std::optional<Window> window) {
  if (!window) {
    return std::nullopt;
  }
  return DescribeWindow(display, *window);
}

std::optional<TopLevelWindow> ActiveWindowOf(Display* display) {
  return Described(display, WindowProperty(display, XDefaultRootWindow(display), "_NET_ACTIVE_WINDOW"));
}

}  // namespace

struct DesktopSession::Impl final : DiagnosticsSource {
  explicit Impl(TestScreen testScreen) : screen(std::move(testScreen)) {}

  void SaveDiagnostics(const std::string& label) const override;

  TestScreen screen;
  // Declared after the screen: it goes first.
  ChildProcess windowManager;
};

DesktopSession DesktopSession::Start(ScreenSize size) {
  // The screen comes first, since openbox needs its display name. If anything below throws, impl
  // goes out of scope and takes both down.
  auto impl = std::make_unique<Impl>(TestScreen::Start(size));
  // No session manager to register with; its own defaults otherwise.
  impl->windowManager = ChildProcess::Spawn({.argv = {"openbox", "--sm-disable"},
                                             .environment = {{"DISPLAY", impl->screen.DisplayName()}},
                                             .inheritedDescriptors = {}});
  // The wait also ends when openbox exits, so a failed start is reported without sitting out the
  // timeout. The second Running check tells that case from success.
  if (!WaitUntil([&] { return WindowManagerRuns(impl->screen.X()) || !impl->windowManager.Running(); },
                 kStartTimeout) ||
      !impl->windowManager.Running()) {
    throw std::runtime_error("openbox did not take the screen: " + DescribeEnd(impl->windowManager) + "\n" +
                             impl->windowManager.ErrorOutput());
  }
  return DesktopSession(std::move(impl));
}

// The constructor, moves and destructor are defined here, where Impl is complete, as unique_ptr
// needs the whole type to delete it.
DesktopSession::DesktopSession(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopSession::DesktopSession(DesktopSession&&) noexcept = default;
DesktopSession& DesktopSession::operator=(DesktopSession&&) noexcept = default;
DesktopSession::~DesktopSession() = default;

TestScreen& DesktopSession::Screen() { return impl_->screen; }

const TestScreen& DesktopSession::Screen() const { return impl_->screen; }

// The caller owns the returned process, which is killed when that object goes. On failure the
// exception does the same through the local object.
ChildProcess DesktopSession::StartFocusedApplication(const std::vector<std::string>& argv,
                                                     std::string_view windowClass) {
  ChildProcess application = ChildProcess::Spawn(
      {.argv = argv, .environment = {{"DISPLAY", Screen().DisplayName()}}, .inheritedDescriptors = {}});
  // Both signs are needed: the active window is what the window manager announces, the focus is
  // where the X server sends keys, and one can change before the other. An application that exits
  // ends the wait early.
  const bool focused = WaitUntil(
      [&] {
        const auto active = ActiveWindow();
        return (active && active->className == windowClass && FocusIsIn(windowClass)) || !application.Running();
      },
      kStartTimeout);
  if (!focused || !application.Running()) {
    throw std::runtime_error(argv.front() + " did not become the active window: " + DescribeEnd(application) +
                             "\n" + application.ErrorOutput());
  }
  return application;
}

std::optional<TopLevelWindow> DesktopSession::ActiveWindow() const { return ActiveWindowOf(Screen().X()); }

std::optional<TopLevelWindow> DesktopSession::FocusWindow() const {
  return Described(Screen().X(), KeyboardFocusOf(Screen().X()));
}

// Climbs from the focused window through its parents, because the focus may sit in an inner window
// that does not carry the program's class itself. Reaching the root without a match means the
// focus is elsewhere.
bool DesktopSession::FocusIsIn(std::string_view windowClass) const {
  Display* x = Screen().X();
  std::optional<Window> window = KeyboardFocusOf(x);
  while (window && *window != XDefaultRootWindow(x)) {
    const auto described = DescribeWindow(x, *window);
    if (!described) {
      return false;  // gone meanwhile
    }
    if (IsWindowOfProgram(*described, windowClass)) {
      return true;
    }
    // The window can vanish between two requests; with no parent to go on to, the answer is no.
    const auto place = QueryTree(x, *window);
    if (!place) {
      return false;
    }
    window = place->parent;
  }
  return false;
}

std::vector<TopLevelWindow> DesktopSession::WindowsOfClass(std::string_view windowClass) const {
  return WindowsOfProgram(ListAllWindows(Screen().X()), windowClass);
}

void DesktopSession::SaveDiagnostics(const std::string& label) const { impl_->SaveDiagnostics(label); }

void DesktopSession::Impl::SaveDiagnostics(const std::string& label) const {
  Display* x = screen.X();
  std::ostringstream header;
  // The active and the focused window are written side by side, since a disagreement between them
  // explains many a failed wait for focus.
  header << "desktop with openbox\nactive: " << ActiveWindowOf(x) << "\nfocus: " << Described(x, KeyboardFocusOf(x))
         << "\n";
  std::vector<TopLevelWindow> withClass;
  for (TopLevelWindow& window : ListAllWindows(x)) {
    // Windows without a class are left out, which keeps the list to those that can be matched to a
    // program.
    if (!window.className.empty()) {
      withClass.push_back(std::move(window));
    }
  }
  screen.SaveDiagnostics(label, header.str(), withClass);
}

}  // namespace quorvan::e2e
