#include "saver_window/frm_screen_saver.h"

#include "saver_window/slide_cycle.h"

#include <cstdlib>

namespace quorvan {

namespace {

// The small pictures in the order of their records, then the main picture:
// where the main picture overlaps a small one it is drawn over it, so that
// at the steps that bring it back it stands whole in the middle of the grid.
constexpr std::array kPaintOrder{Element::Image8, Element::Image7, Element::Image6,
                                 Element::Image1, Element::Image5, Element::Image4,
                                 Element::Image3, Element::Image2, Element::imgMain};

}  // namespace

bool Intersects(const PixelRect& a, const PixelRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height && a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0;
}

frmScreenSaver::frmScreenSaver(SaverWindowHost& host, int dotsPerInch) : host_(host) {
  for (const ChildRecord& child : kScreenSaverDefinition.children) {
    if (child.element) {
      const std::size_t i = IndexOf(*child.element);
      rects_[i] = TwipsToPixels(child.place, dotsPerInch);
      visible_[i] = child.visibleAtCreation;
    }
  }
}

void frmScreenSaver::EndScreenSaver() {
  RestoreMouseCursor(host_.Pointer());
  host_.EndProgramNow();
  // A host whose end returned is broken; nothing of the saver may run on.
  std::abort();
}

void frmScreenSaver::KeyDown(std::int16_t, std::int16_t) { EndScreenSaver(); }

void frmScreenSaver::MouseDown(std::int16_t, std::int16_t, float, float) { EndScreenSaver(); }

void frmScreenSaver::MouseMove(std::int16_t, std::int16_t, float x, float y) {
  if (watch_.MoveEndsSaver(x, y)) {
    EndScreenSaver();
  }
}

void frmScreenSaver::Timer1_Timer() {
  slideStep_ = NextSlideStep(slideStep_);
  for (const VisibleWrite& write : StepRow(slideStep_)) {
    SetVisible(write.element, write.value);
  }
}

void frmScreenSaver::SetVisible(Element element, std::int16_t value) {
  const bool shown = value != 0;
  bool& flag = visible_[IndexOf(element)];
  if (flag == shown) {
    return;
  }
  flag = shown;
  host_.InvalidateArea(RectOf(element));
}

std::vector<PaintItem> frmScreenSaver::PaintPlan(const PixelRect& area) const {
  std::vector<PaintItem> plan;
  for (Element element : kPaintOrder) {
    if (IsVisible(element) && Intersects(RectOf(element), area)) {
      plan.push_back({element, RectOf(element)});
    }
  }
  return plan;
}

}  // namespace quorvan
