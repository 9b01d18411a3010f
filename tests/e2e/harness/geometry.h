#pragma once
// Plain places and sizes on the test screen, in pixels, origin at the
// screen's top-left corner (where Windows' screen origin also lies).

#include <ostream>

namespace quorvan::e2e {

struct ScreenSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left and top inclusive, right and bottom exclusive, as Windows' RECT.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  Point Centre() const { return {left + Width() / 2, top + Height() / 2}; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect WholeScreen(ScreenSize size) { return {0, 0, size.width, size.height}; }

inline std::ostream& operator<<(std::ostream& out, const ScreenSize& s) {
  return out << s.width << "x" << s.height;
}
inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << "," << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "[" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ")";
}

}  // namespace quorvan::e2e
