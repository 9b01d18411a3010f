/*
 * The window's layout is one constant table in twips, and linear searches over it find a picture's
 * record, the timer's record or an element's name. Conversion to pixels takes the dots per inch
 * from the caller, so the table holds for any display. A search without a match throws instead of
 * returning a substitute.
 */
#include "saver_window/window_definition.h"

#include <stdexcept>

namespace quorvan {

namespace {

// Sets the element, by which RecordOf finds the record, and an interval of 0.
constexpr ChildRecord Picture(std::string_view name, Element element, TwipsRect place, bool stretched,
                              bool visible) {
  return ChildRecord{name, ChildKind::Picture, 0, place, stretched, visible, element};
}

}  // namespace

// The records stand in their stored order; nothing but this order relates them.
const WindowDefinition kScreenSaverDefinition{
    WindowSettings{
        .title = u" ",
        .border = false,
        .minMaxButtons = false,
        .controlBox = false,
        .taskbarEntry = false,
        .backColor = 0x000000,
        .maximised = true,
        .restoredPlacement = {1005, 1710, 6795, 5790},
    },
    {{
        ChildRecord{"Timer1", ChildKind::Timer, 1000, {}, false, false, std::nullopt},
        Picture("imgMain", Element::imgMain, {3120, 2280, 6135, 4455}, true, true),
        Picture("Image8", Element::Image8, {6360, 4440, 4500, 3180}, false, false),
        Picture("Image7", Element::Image7, {6360, 480, 4500, 3180}, false, false),
        Picture("Image6", Element::Image6, {960, 4440, 4500, 3150}, false, false),
        Picture("Image1", Element::Image1, {960, 480, 4500, 3180}, false, false),
        Picture("Image5", Element::Image5, {6360, 480, 4500, 3150}, false, false),
        Picture("Image4", Element::Image4, {6360, 4440, 4500, 3180}, false, false),
        Picture("Image3", Element::Image3, {960, 480, 4500, 3150}, false, false),
        Picture("Image2", Element::Image2, {960, 4440, 4500, 3180}, false, false),
    }},
};

std::int32_t TwipsToPixels(std::int32_t twips, int dotsPerInch) {
  // Rounded to the nearest pixel so that a display of other than 96 dots an
  // inch keeps the layout's proportions; at 96 every value divides exactly.
  const std::int64_t scaled = static_cast<std::int64_t>(twips) * dotsPerInch;
  // Integer division drops the fraction, so half a divisor is added away from zero first: 1005
  // twips at 120 dots an inch give 120600, then 121320, then 84 for an exact 83.75.
  const std::int64_t half = kTwipsPerInch / 2;
  return static_cast<std::int32_t>((scaled >= 0 ? scaled + half : scaled - half) / kTwipsPerInch);
}

// Each field is rounded by itself, so a right edge can be a pixel off: at 144 dots an inch left
// 1005 and width 6795 give 101 + 680 = 781, while their sum converts to 780.
PixelRect TwipsToPixels(const TwipsRect& rect, int dotsPerInch) {
  return PixelRect{TwipsToPixels(rect.left, dotsPerInch), TwipsToPixels(rect.top, dotsPerInch),
                   TwipsToPixels(rect.width, dotsPerInch), TwipsToPixels(rect.height, dotsPerInch)};
}

const ChildRecord& RecordOf(Element e) {
  for (const ChildRecord& child : kScreenSaverDefinition.children) {
    // The timer's record has no element, and an empty optional equals no element value, so it is
    // passed over.
    if (child.element == e) {
      return child;
    }
  }
  throw std::logic_error("picture element missing from the window definition");
}

const ChildRecord& TimerRecord() {
  for (const ChildRecord& child : kScreenSaverDefinition.children) {
    if (child.kind == ChildKind::Timer) {
      return child;
    }
  }
  throw std::logic_error("timer missing from the window definition");
}

std::string_view NameOf(Element e) { return RecordOf(e).name; }

}  // namespace quorvan
