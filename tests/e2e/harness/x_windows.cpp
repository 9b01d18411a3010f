#include "tests/e2e/harness/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "tests/e2e/harness/x_connection.h"

namespace quorvan::e2e {

namespace {

struct XFreer {
  void operator()(void* data) const {
    if (data) {
      XFree(data);
    }
  }
};

std::optional<std::string> Utf8Property(Display* display, Window window, const char* name) {
  const Atom property = XInternAtom(display, name, False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* raw = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, utf8, &type, &format, &count,
                         &remaining, &raw) != Success) {
    return std::nullopt;
  }
  std::unique_ptr<unsigned char, XFreer> data(raw);
  if (type != utf8 || format != 8 || !data) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(data.get()), count);
}

std::string TitleOf(Display* display, Window window) {
  if (auto title = Utf8Property(display, window, "_NET_WM_NAME")) {
    return *title;
  }
  char* raw = nullptr;
  if (XFetchName(display, window, &raw) && raw) {
    std::unique_ptr<char, XFreer> name(raw);
    return name.get();
  }
  return {};
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const TopLevelWindow& window) {
  return out << "X window 0x" << std::hex << window.id << std::dec << " \"" << window.title << "\" class \""
             << window.instanceName << "\" \"" << window.className << "\" at " << window.geometry
             << (window.mapped ? " mapped" : " unmapped");
}

std::optional<TopLevelWindow> DescribeWindow(Display* display, Window window) {
  XErrorTrap trap(display);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes) || trap.Failed()) {
    return std::nullopt;
  }
  TopLevelWindow described;
  described.id = window;
  described.geometry = {attributes.x, attributes.y, attributes.x + attributes.width,
                        attributes.y + attributes.height};
  described.mapped = attributes.map_state == IsViewable;
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint)) {
    std::unique_ptr<char, XFreer> instance(hint.res_name);
    std::unique_ptr<char, XFreer> name(hint.res_class);
    described.instanceName = instance ? instance.get() : "";
    described.className = name ? name.get() : "";
  }
  described.title = TitleOf(display, window);
  if (trap.Failed()) {
    return std::nullopt;
  }
  return described;
}

std::vector<TopLevelWindow> ListTopLevelWindows(Display* display) {
  Window root = 0;
  Window parent = 0;
  Window* rawChildren = nullptr;
  unsigned int count = 0;
  std::vector<TopLevelWindow> windows;
  {
    XErrorTrap trap(display);
    if (!XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &rawChildren, &count)) {
      return windows;
    }
  }
  std::unique_ptr<Window, XFreer> children(rawChildren);
  for (unsigned int i = 0; i < count; ++i) {
    if (auto window = DescribeWindow(display, children.get()[i])) {
      windows.push_back(std::move(*window));
    }
  }
  return windows;
}

namespace {

void AppendTree(Display* display, Window window, std::vector<TopLevelWindow>& windows) {
  Window root = 0;
  Window parent = 0;
  Window* rawChildren = nullptr;
  unsigned int count = 0;
  {
    XErrorTrap trap(display);
    if (!XQueryTree(display, window, &root, &parent, &rawChildren, &count) || trap.Failed()) {
      return;  // gone meanwhile
    }
  }
  std::unique_ptr<Window, XFreer> children(rawChildren);
  for (unsigned int i = 0; i < count; ++i) {
    const Window child = children.get()[i];
    auto described = DescribeWindow(display, child);
    if (!described) {
      continue;
    }
    XErrorTrap trap(display);
    int x = 0;
    int y = 0;
    Window unused = 0;
    XTranslateCoordinates(display, child, root, 0, 0, &x, &y, &unused);
    if (trap.Failed()) {
      continue;
    }
    described->geometry = {x, y, x + described->geometry.Width(), y + described->geometry.Height()};
    windows.push_back(std::move(*described));
    AppendTree(display, child, windows);
  }
}

}  // namespace

std::vector<TopLevelWindow> ListAllWindows(Display* display) {
  std::vector<TopLevelWindow> windows;
  AppendTree(display, XDefaultRootWindow(display), windows);
  return windows;
}

std::optional<Window> WindowProperty(Display* display, Window window, const char* name) {
  XErrorTrap trap(display);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* raw = nullptr;
  const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &remaining, &raw);
  std::unique_ptr<unsigned char, XFreer> data(raw);
  if (status != Success || trap.Failed() || type != XA_WINDOW || format != 32 || count != 1 || !data) {
    return std::nullopt;
  }
  // Xlib hands 32-bit items in longs.
  const Window named = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data.get()));
  if (named == None) {
    return std::nullopt;
  }
  return named;
}

bool IsImeHelperWindow(const TopLevelWindow& window) {
  return window.title == "Default IME" && window.geometry.Width() <= 1 && window.geometry.Height() <= 1;
}

std::optional<TopLevelWindow> MappedWindowTitled(const std::vector<TopLevelWindow>& windows, std::string_view title) {
  for (const TopLevelWindow& window : windows) {
    if (window.mapped && window.title == title) {
      return window;
    }
  }
  return std::nullopt;
}

std::vector<TopLevelWindow> WindowsOfProgram(const std::vector<TopLevelWindow>& windows,
                                             std::string_view programClass) {
  std::vector<TopLevelWindow> mine;
  for (const TopLevelWindow& window : windows) {
    if (EqualIgnoringCase(window.className, programClass) && !IsImeHelperWindow(window)) {
      mine.push_back(window);
    }
  }
  return mine;
}

}  // namespace quorvan::e2e
