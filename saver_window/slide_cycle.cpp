#include "saver_window/slide_cycle.h"

#include <array>

namespace quorvan {

namespace {

using enum Element;

constexpr VisibleWrite Hide(Element e) { return {e, kHide}; }
constexpr VisibleWrite Show(Element e) { return {e, kShow}; }

// Two half-cycles of one pattern: clear, hide the main picture and show the
// top-left one, fill bottom-right, bottom-left, top-right, bring the main
// picture back over them.
constexpr std::array kStep1{Hide(Image2), Hide(Image3), Hide(Image4), Hide(Image5),
                            Hide(Image1), Hide(Image6), Hide(Image7), Hide(Image8)};
constexpr std::array kStep2{Hide(imgMain), Show(Image3)};
constexpr std::array kStep3{Show(Image4)};
constexpr std::array kStep4{Show(Image2)};
constexpr std::array kStep5{Show(Image5)};
constexpr std::array kStep6{Show(imgMain)};
constexpr std::array kStep7{Hide(Image2), Hide(Image3), Hide(Image4), Hide(Image5)};
constexpr std::array kStep8{Hide(imgMain), Show(Image1)};
constexpr std::array kStep9{Show(Image8)};
constexpr std::array kStep10{Show(Image6)};
constexpr std::array kStep11{Show(Image7)};
constexpr std::array kStep12{Show(imgMain)};

constexpr std::array<std::span<const VisibleWrite>, kStepCount> kStepTable{
    std::span<const VisibleWrite>{},  // step 0 writes nothing
    kStep1, kStep2, kStep3, kStep4, kStep5, kStep6,
    kStep7, kStep8, kStep9, kStep10, kStep11, kStep12,
};

}  // namespace

std::span<const VisibleWrite> StepRow(std::int16_t step) {
  if (step < 1 || step >= kStepCount) {
    return {};
  }
  return kStepTable[static_cast<std::size_t>(step)];
}

std::int16_t NextSlideStep(std::int16_t step) {
  auto next = static_cast<std::int16_t>(step + 1);
  if (next == kStepCount) {
    next = 0;
  }
  return next;
}

}  // namespace quorvan
