/*
 * Reads the server's window tree into plain values and picks windows out of them. Tree queries
 * give window ids, each id is described with its geometry, class and title, and the filters at the
 * end work on those copies without asking the server again. Windows of other programs can vanish
 * between two requests, so the reading functions trap X errors and give null, and the lists leave
 * such windows out.
 */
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

// One property as the server holds it, of the asked type; null if it is
// missing, of another type or format, or the window has gone.
struct RawProperty {
  int format = 0;
  unsigned long count = 0;
  std::unique_ptr<unsigned char, XFreer> data;
};

std::optional<RawProperty> ReadProperty(Display* display, Window window, const char* name, Atom type,
                                        int format, long maxLongs) {
  XErrorTrap trap(display);
  Atom actualType = None;
  RawProperty property;
  unsigned long remaining = 0;
  unsigned char* raw = nullptr;
  const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, maxLongs, False,
                                        type, &actualType, &property.format, &property.count, &remaining, &raw);
  // Taken over before the checks, so that the buffer is freed on the early return too.
  property.data.reset(raw);
  if (status != Success || trap.Failed() || actualType != type || property.format != format || !property.data) {
    return std::nullopt;
  }
  return property;
}

std::optional<std::string> Utf8Property(Display* display, Window window, const char* name) {
  // The length is asked for in units of four bytes, so at most 16384 bytes of text are read.
  auto property = ReadProperty(display, window, name, XInternAtom(display, "UTF8_STRING", False), 8, 4096);
  if (!property) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(property->data.get()), property->count);
}

// Prefers the UTF-8 title and falls back to the older WM_NAME, which XFetchName reads; a window
// with neither has an empty title.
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

// The four-iterator form of std::equal also compares the lengths, so a mere prefix does not match.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const std::optional<TopLevelWindow>& window) {
  // The overload for a plain window has to be declared before this point, as the header does;
  // otherwise *window would turn back into an optional and this operator would call itself without
  // end.
  return window ? out << *window : out << "no window";
}

std::ostream& operator<<(std::ostream& out, const TopLevelWindow& window) {
  // Switches back to decimal after the id, since std::hex stays set on the stream and would change
  // later numbers.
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
  // IsViewable needs all ancestors mapped too, so a mapped window inside an unmapped frame counts
  // as unmapped.
  described.mapped = attributes.map_state == IsViewable;
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint)) {
    std::unique_ptr<char, XFreer> instance(hint.res_name);
    std::unique_ptr<char, XFreer> name(hint.res_class);
    described.instanceName = instance ? instance.get() : "";
    described.className = name ? name.get() : "";
  }
  described.title = TitleOf(display, window);
  // The error count only grows, so this also catches errors that the nested trap in ReadProperty
  // saw while the title was read.
  if (trap.Failed()) {
    return std::nullopt;
  }
  return described;
}

std::optional<TreePlace> QueryTree(Display* display, Window window) {
  XErrorTrap trap(display);
  Window root = None;
  Window parent = None;
  Window* rawChildren = nullptr;
  unsigned int count = 0;
  const bool queried = XQueryTree(display, window, &root, &parent, &rawChildren, &count) != 0;
  std::unique_ptr<Window, XFreer> children(rawChildren);
  if (!queried || trap.Failed()) {
    return std::nullopt;
  }
  TreePlace place{root, parent, {}};
  if (children) {
    place.children.assign(children.get(), children.get() + count);
  }
  return place;
}

std::vector<TopLevelWindow> ListTopLevelWindows(Display* display) {
  std::vector<TopLevelWindow> windows;
  if (const auto place = QueryTree(display, XDefaultRootWindow(display))) {
    for (const Window child : place->children) {
      if (auto window = DescribeWindow(display, child)) {
        windows.push_back(std::move(*window));
      }
    }
  }
  return windows;
}

namespace {

// Works depth first: a window is added before the recursion into its children, and one that
// vanishes is skipped together with its subtree. The starting window itself is not added.
void AppendTree(Display* display, Window window, std::vector<TopLevelWindow>& windows) {
  const auto place = QueryTree(display, window);
  if (!place) {
    return;  // gone meanwhile
  }
  for (const Window child : place->children) {
    auto described = DescribeWindow(display, child);
    if (!described) {
      continue;
    }
    XErrorTrap trap(display);
    int x = 0;
    int y = 0;
    Window unused = 0;
    XTranslateCoordinates(display, child, place->root, 0, 0, &x, &y, &unused);
    if (trap.Failed()) {
      continue;
    }
    // DescribeWindow gives the position relative to the parent. A 200 x 150 window at 4,24 in a
    // frame at 100,80 is described as {4, 24, 204, 174} and becomes {104, 104, 304, 254}; width
    // and height stay.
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

std::optional<std::vector<unsigned long>> Format32Property(Display* display, Window window, const char* name,
                                                           Atom type, long maxItems) {
  auto property = ReadProperty(display, window, name, type, 32, maxItems);
  if (!property) {
    return std::nullopt;
  }
  // Xlib hands 32-bit items in longs, whatever their width.
  const auto* items = reinterpret_cast<const unsigned long*>(property->data.get());
  return std::vector<unsigned long>(items, items + property->count);
}

std::optional<Window> WindowProperty(Display* display, Window window, const char* name) {
  // Asking for one item means that a longer list yields its first window; an empty property gives
  // a size of 0 and thus null.
  const auto items = Format32Property(display, window, name, XA_WINDOW, 1);
  if (!items || items->size() != 1 || items->front() == None) {
    return std::nullopt;
  }
  return static_cast<Window>(items->front());
}

bool IsImeHelperWindow(const TopLevelWindow& window) {
  return window.title == "Default IME" && window.geometry.Width() <= 1 && window.geometry.Height() <= 1;
}

// Compares the title exactly, case included, and gives a copy of the first match in list order. In
// a list from ListTopLevelWindows that is the lowest one in the stacking.
std::optional<TopLevelWindow> MappedWindowTitled(const std::vector<TopLevelWindow>& windows, std::string_view title) {
  for (const TopLevelWindow& window : windows) {
    if (window.mapped && window.title == title) {
      return window;
    }
  }
  return std::nullopt;
}

bool IsWindowOfProgram(const TopLevelWindow& window, std::string_view programClass) {
  return EqualIgnoringCase(window.className, programClass) && !IsImeHelperWindow(window);
}

std::vector<TopLevelWindow> WindowsOfProgram(const std::vector<TopLevelWindow>& windows,
                                             std::string_view programClass) {
  std::vector<TopLevelWindow> mine;
  for (const TopLevelWindow& window : windows) {
    if (IsWindowOfProgram(window, programClass)) {
      mine.push_back(window);
    }
  }
  return mine;
}

}  // namespace quorvan::e2e
