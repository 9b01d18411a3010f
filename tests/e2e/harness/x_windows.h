#pragma once
// The X windows on the screen, as Wine's X11 driver makes them: one X
// window per top-level Windows window, titled with the window's text,
// classed with the program's file name in lower case. On the tests' bare
// screens (no window manager) they lie directly below the root; on a
// desktop a window manager may reparent them into frames of its own.

#include <X11/Xlib.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/geometry.h"

namespace quorvan::e2e {

struct TopLevelWindow {
  Window id = 0;
  std::string title;
  std::string instanceName;  // WM_CLASS, first part
  std::string className;     // WM_CLASS, second part
  Rect geometry;             // on the screen
  bool mapped = false;       // viewable
};

std::ostream& operator<<(std::ostream& out, const TopLevelWindow& window);
std::ostream& operator<<(std::ostream& out, const std::optional<TopLevelWindow>& window);

// Null if the window has gone.
std::optional<TopLevelWindow> DescribeWindow(Display* display, Window window);

// Where a window stands in the tree; null if it has gone.
struct TreePlace {
  Window root = None;
  Window parent = None;
  std::vector<Window> children;  // bottom to top in stacking order
};
std::optional<TreePlace> QueryTree(Display* display, Window window);

// Bottom to top in stacking order.
std::vector<TopLevelWindow> ListTopLevelWindows(Display* display);

// Every window on the screen, each parent before its children, with its
// geometry in screen coordinates: on a desktop a window manager reparents
// the windows it manages into frames of its own, so a program's windows
// need not lie directly below the root.
std::vector<TopLevelWindow> ListAllWindows(Display* display);

// A property of 32-bit items of the given type (say XA_CARDINAL), at most
// maxItems of them; null if it is missing, of another type, or the window
// has gone.
std::optional<std::vector<unsigned long>> Format32Property(Display* display, Window window, const char* name,
                                                           Atom type, long maxItems);

// The window that a window-valued property of window names (for example
// the root's _NET_ACTIVE_WINDOW, set by the window manager); null if the
// property is missing or names no window.
std::optional<Window> WindowProperty(Display* display, Window window, const char* name);

// Wine gives every thread with windows an input-method window of 1 x 1
// pixels titled "Default IME", never shown.
bool IsImeHelperWindow(const TopLevelWindow& window);

// The first mapped window with this title.
std::optional<TopLevelWindow> MappedWindowTitled(const std::vector<TopLevelWindow>& windows, std::string_view title);

// A window of one program, by its X class (e.g. "quorvanscr.exe") in any
// case, and not an input-method helper.
bool IsWindowOfProgram(const TopLevelWindow& window, std::string_view programClass);

// The windows of one program, by its X class (e.g. "quorvanscr.exe"),
// without the input-method helpers.
std::vector<TopLevelWindow> WindowsOfProgram(const std::vector<TopLevelWindow>& windows,
                                             std::string_view programClass);

}  // namespace quorvan::e2e
