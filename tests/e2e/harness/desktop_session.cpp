#include "tests/e2e/harness/desktop_session.h"

#include <fstream>
#include <stdexcept>

#include "tests/e2e/harness/pointer_image.h"
#include "tests/e2e/harness/wait.h"
#include "tests/e2e/harness/x_connection.h"
#include "tests/e2e/harness/xvfb_server.h"

namespace quorvan::e2e {

namespace {

// A window manager that follows the freedesktop conventions names a window
// of its own here once it has taken the screen.
bool WindowManagerRuns(Display* display) {
  return WindowProperty(display, XDefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK").has_value();
}

std::optional<TopLevelWindow> Described(Display* display, std::optional<Window> window) {
  if (!window) {
    return std::nullopt;
  }
  return DescribeWindow(display, *window);
}

}  // namespace

struct DesktopSession::Impl {
  Impl(XvfbServer server, XConnection connection)
      : xvfb(std::move(server)), x(std::move(connection)), keyboard(x.get()), mouse(x.get()) {}

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  ~Impl() {
    windowManager.Terminate(2s);
    x.reset();
    xvfb.Stop();
  }

  XvfbServer xvfb;
  XConnection x;
  XTestKeyboard keyboard;
  XTestMouse mouse;
  ChildProcess windowManager;
};

DesktopSession DesktopSession::Start(ScreenSize size) {
  XvfbServer xvfb = XvfbServer::Start(size);
  XConnection x = ConnectForInput(xvfb.DisplayName());
  auto impl = std::make_unique<Impl>(std::move(xvfb), std::move(x));
  // No session manager to register with; its own defaults otherwise.
  impl->windowManager = ChildProcess::Spawn({.argv = {"openbox", "--sm-disable"},
                                             .environment = {{"DISPLAY", impl->xvfb.DisplayName()}},
                                             .inheritedDescriptors = {}});
  if (!WaitUntil([&] { return WindowManagerRuns(impl->x.get()) || !impl->windowManager.Running(); },
                 kStartTimeout) ||
      !impl->windowManager.Running()) {
    throw std::runtime_error("openbox did not take the screen: " + DescribeEnd(impl->windowManager) + "\n" +
                             impl->windowManager.ErrorOutput());
  }
  return DesktopSession(std::move(impl));
}

DesktopSession::DesktopSession(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopSession::DesktopSession(DesktopSession&&) noexcept = default;
DesktopSession& DesktopSession::operator=(DesktopSession&&) noexcept = default;
DesktopSession::~DesktopSession() = default;

ScreenSize DesktopSession::Size() const { return impl_->xvfb.Size(); }

const std::string& DesktopSession::DisplayName() const { return impl_->xvfb.DisplayName(); }

Display* DesktopSession::X() const { return impl_->x.get(); }

ChildProcess DesktopSession::StartFocusedApplication(const std::vector<std::string>& argv,
                                                     std::string_view windowClass) {
  ChildProcess application = ChildProcess::Spawn(
      {.argv = argv, .environment = {{"DISPLAY", DisplayName()}}, .inheritedDescriptors = {}});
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

std::optional<TopLevelWindow> DesktopSession::ActiveWindow() const {
  return Described(X(), WindowProperty(X(), XDefaultRootWindow(X()), "_NET_ACTIVE_WINDOW"));
}

std::optional<TopLevelWindow> DesktopSession::FocusWindow() const {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(X(), &focus, &revert);
  if (focus == None || focus == PointerRoot) {
    return std::nullopt;
  }
  return Described(X(), focus);
}

bool DesktopSession::FocusIsIn(std::string_view windowClass) const {
  Window window = None;
  int revert = 0;
  XGetInputFocus(X(), &window, &revert);
  const Window root = XDefaultRootWindow(X());
  while (window != None && window != PointerRoot && window != root) {
    const auto described = DescribeWindow(X(), window);
    if (!described) {
      return false;  // gone meanwhile
    }
    if (!WindowsOfProgram({*described}, windowClass).empty()) {
      return true;
    }
    XErrorTrap trap(X());
    Window rootOfTree = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    const bool queried = XQueryTree(X(), window, &rootOfTree, &parent, &children, &count) != 0;
    if (children) {
      XFree(children);
    }
    if (!queried || trap.Failed()) {
      return false;
    }
    window = parent;
  }
  return false;
}

std::vector<TopLevelWindow> DesktopSession::WindowsOfClass(std::string_view windowClass) const {
  return WindowsOfProgram(ListAllWindows(X()), windowClass);
}

Screenshot DesktopSession::CaptureScreen() const { return quorvan::e2e::CaptureScreen(X()); }

bool DesktopSession::PointerVisible() const { return ReadPointerImage(X()).Visible(); }

XTestKeyboard& DesktopSession::Keyboard() { return impl_->keyboard; }

XTestMouse& DesktopSession::Mouse() { return impl_->mouse; }

void DesktopSession::SaveDiagnostics(const std::filesystem::path& directory, const std::string& label) const {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  const std::filesystem::path base = directory / label;
  try {
    CaptureScreen().SavePng(base.string() + ".png");
  } catch (const std::exception&) {
    // The listing below still helps.
  }
  std::ofstream listing(base.string() + ".txt");
  listing << "desktop " << DisplayName() << " " << Size() << "\n";
  const auto active = ActiveWindow();
  const auto focus = FocusWindow();
  listing << "active: ";
  active ? listing << *active : listing << "none";
  listing << "\nfocus: ";
  focus ? listing << *focus : listing << "none";
  listing << "\n";
  for (const TopLevelWindow& window : ListAllWindows(X())) {
    if (!window.className.empty() && !IsImeHelperWindow(window)) {
      listing << window << "\n";
    }
  }
  listing << "pointer " << (PointerVisible() ? "visible" : "hidden") << " at " << impl_->mouse.Position() << "\n";
}

}  // namespace quorvan::e2e
