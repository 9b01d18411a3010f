#pragma once
// The saver window's own behaviour, free of any window system: its state, its
// event handlers and the one public operation. The Win32 layer turns
// messages into calls on it and carries out what it asks of its host.

#include <array>
#include <cstdint>
#include <vector>

#include "saver_window/movement_watch.h"
#include "saver_window/picture_element.h"
#include "saver_window/window_definition.h"
#include "startup/mouse_cursor.h"

namespace quorvan {

// What the window's behaviour needs of the window service.
class SaverWindowHost {
 public:
  virtual ~SaverWindowHost() = default;
  // The area of an element whose visible flag changed needs repainting.
  virtual void InvalidateArea(const PixelRect& area) = 0;
  virtual PointerDisplay& Pointer() = 0;
  // Ends the process within the call.
  [[noreturn]] virtual void EndProgramNow() = 0;
};

struct PaintItem {
  Element element;
  PixelRect rect;
};

class frmScreenSaver {
 public:
  explicit frmScreenSaver(SaverWindowHost& host, int dotsPerInch = 96);

  // Restores the pointer, then ends the program; never returns.
  [[noreturn]] void EndScreenSaver();

  // Event handlers, reached only through the window's events.
  void KeyDown(std::int16_t keyCode, std::int16_t shift);
  void MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  void MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  void Timer1_Timer();

  // Picture elements.
  void SetVisible(Element element, std::int16_t value);
  bool IsVisible(Element element) const { return visible_[IndexOf(element)]; }
  const PixelRect& RectOf(Element element) const { return rects_[IndexOf(element)]; }
  // The visible elements that meet `area`, in the order they are drawn.
  std::vector<PaintItem> PaintPlan(const PixelRect& area) const;

  std::int16_t SlideStep() const { return slideStep_; }
  const MovementWatch& Watch() const { return watch_; }

 private:
  SaverWindowHost& host_;
  std::int16_t slideStep_ = 0;
  MovementWatch watch_;
  std::array<bool, kElementCount> visible_{};
  std::array<PixelRect, kElementCount> rects_{};
};

bool Intersects(const PixelRect& a, const PixelRect& b);

}  // namespace quorvan
