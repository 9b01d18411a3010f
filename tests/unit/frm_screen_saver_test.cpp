/*
 * Drives the saver's form without a real window: timer ticks, keys, buttons and pointer moves go
 * in, and the effects are read from the form's visible elements, its paint plan and a recording
 * host. The host stands between the form and the platform, noting repaint requests and owning the
 * pointer counter. Ending the program becomes a ProgramEnded exception, so a test can look at the
 * host afterwards. Each host is declared before its form because the form calls back into it for
 * as long as it lives.
 */
#include "saver_window/frm_screen_saver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fake_pointer_display.h"

namespace quorvan {
namespace {

using testing::FakePointerDisplay;
using testing::ProgramEnded;
using enum Element;

class FakeWindowHost final : public SaverWindowHost {
 public:
  void InvalidateArea(const PixelRect& area) override { invalidated.push_back(area); }
  PointerDisplay& Pointer() override { return pointer; }
  // Being noreturn, this must not come back to the form; throwing leaves it and still hands
  // control to the test. The pointer's state is captured first, since that is the moment a real
  // program would be gone.
  [[noreturn]] void EndProgramNow() override {
    // The pointer must already be back when the program goes.
    pointerShownAtEnd = pointer.PointerShown();
    ++ends;
    throw ProgramEnded{};
  }

  // One step below zero is hidden, so a single showing call brings it to 0 and makes the pointer
  // visible.
  FakePointerDisplay pointer{-1};  // as HideMouseCursor leaves it
  std::vector<PixelRect> invalidated;
  int ends = 0;
  bool pointerShownAtEnd = false;
};

// Relies on the elements being numbered from 0 without gaps up to kElementCount. The result is a
// set, so it says nothing about drawing order.
std::set<Element> VisibleSet(const frmScreenSaver& form) {
  std::set<Element> visible;
  for (std::size_t i = 0; i < kElementCount; ++i) {
    if (form.IsVisible(static_cast<Element>(i))) {
      visible.insert(static_cast<Element>(i));
    }
  }
  return visible;
}

TEST(frmScreenSaver, CreatedWithOnlyTheMainPictureVisible) {
  FakeWindowHost host;
  frmScreenSaver form(host);
  EXPECT_EQ(VisibleSet(form), std::set<Element>{imgMain});
  EXPECT_EQ(form.SlideStep(), 0);
  EXPECT_EQ(form.Watch().LastX(), 0);
  EXPECT_EQ(form.Watch().LastY(), 0);
  EXPECT_TRUE(host.invalidated.empty());
}

TEST(frmScreenSaver, VisibleSetsOverTheFirstTwentyEightTicks) {
  // Fifteen rows are needed because the second cycle does not begin like the first: tick 13 keeps
  // five pictures on screen, whereas the form was created with one.
  const std::vector<std::set<Element>> afterTick{
      {imgMain},                                  // 1
      {Image3},                                   // 2
      {Image3, Image4},                           // 3
      {Image3, Image4, Image2},                   // 4
      {Image3, Image4, Image2, Image5},           // 5
      {imgMain, Image3, Image4, Image2, Image5},  // 6
      {imgMain},                                  // 7
      {Image1},                                   // 8
      {Image1, Image8},                           // 9
      {Image1, Image8, Image6},                   // 10
      {Image1, Image8, Image6, Image7},           // 11
      {imgMain, Image1, Image8, Image6, Image7},  // 12
      {imgMain, Image1, Image8, Image6, Image7},  // 13: step 0 holds step 12's screen
      {imgMain},                                  // 14
      {Image3},                                   // 15
  };
  FakeWindowHost host;
  frmScreenSaver form(host);
  // Twenty-eight ticks are two cycles of 13 and two more. Tick 16 looks up row 2, which is tick 3,
  // and tick 28 looks up row 14, which is tick 15.
  for (std::size_t tick = 1; tick <= 28; ++tick) {
    form.Timer1_Timer();
    // From tick 15 on, tick t shows what tick t - 13 did.
    const std::size_t row = tick <= 15 ? tick - 1 : tick - 14;
    EXPECT_EQ(VisibleSet(form), afterTick[row]) << "tick " << tick;
    EXPECT_EQ(form.SlideStep(), static_cast<std::int16_t>(tick % 13)) << "tick " << tick;
  }
}

TEST(frmScreenSaver, OnlyAChangedFlagAsksForARepaintOfItsOwnRectangle) {
  FakeWindowHost host;
  frmScreenSaver form(host);
  form.Timer1_Timer();  // step 1 hides eight pictures that are already hidden
  EXPECT_TRUE(host.invalidated.empty());
  form.Timer1_Timer();  // step 2: imgMain goes, Image3 comes
  // The rectangles are left, top, width and height, in the order the step writes its flags: the
  // main picture's first, then Image3's.
  const std::vector<PixelRect> expected{{208, 152, 409, 297}, {64, 32, 300, 210}};
  EXPECT_EQ(host.invalidated, expected);
  host.invalidated.clear();
  // Both writes repeat the value already held, -1 for visible and 0 for hidden, so neither may ask
  // for a repaint.
  form.SetVisible(Image3, -1);
  form.SetVisible(imgMain, 0);
  EXPECT_TRUE(host.invalidated.empty());
}

TEST(frmScreenSaver, EndScreenSaverRestoresThePointerThenEnds) {
  FakeWindowHost host;
  frmScreenSaver form(host);
  EXPECT_THROW(form.EndScreenSaver(), ProgramEnded);
  EXPECT_EQ(host.ends, 1);
  EXPECT_TRUE(host.pointerShownAtEnd);
  EXPECT_EQ(host.pointer.Counter(), 0);
}

TEST(frmScreenSaver, EveryKeyAndButtonEnds) {
  for (std::int16_t code : {std::int16_t{0x41}, std::int16_t{0x1B}, std::int16_t{0x10}, std::int16_t{0x12},
                            std::int16_t{0x79}, std::int16_t{-1}}) {
    // A fresh host and form for each code, because the previous pair has already ended.
    FakeWindowHost host;
    frmScreenSaver form(host);
    EXPECT_THROW(form.KeyDown(code, 0), ProgramEnded) << code;
    EXPECT_TRUE(host.pointerShownAtEnd);
  }
  for (std::int16_t button : {std::int16_t{1}, std::int16_t{2}, std::int16_t{4}, std::int16_t{8}, std::int16_t{16}}) {
    FakeWindowHost host;
    frmScreenSaver form(host);
    // The shift state and the far-off coordinates are arbitrary: a press ends the saver wherever
    // it is reported.
    EXPECT_THROW(form.MouseDown(button, 7, -5.0f, 1e9f), ProgramEnded) << button;
    EXPECT_TRUE(host.pointerShownAtEnd);
  }
}

TEST(frmScreenSaver, MoveEndsOnlyBeyondThreePixelsOnceArmed) {
  FakeWindowHost host;
  frmScreenSaver form(host);
  form.MouseMove(0, 0, 100, 100);
  form.MouseMove(1, 1, 103, 103);  // buttons and shift state are not read
  EXPECT_EQ(host.ends, 0);
  // The first move only recorded 100, and the second, exactly 3 away, recorded 103. 107 is 4 from
  // that, so it ends the saver and leaves 103 as the record.
  EXPECT_THROW(form.MouseMove(0, 0, 107, 103), ProgramEnded);
  EXPECT_EQ(host.ends, 1);
  EXPECT_EQ(form.Watch().LastX(), 103);
}

TEST(frmScreenSaver, MainPictureIsDrawnOverTheSmallOnes) {
  FakeWindowHost host;
  frmScreenSaver form(host);
  // Six ticks bring the main picture back while four small ones are still visible, which gives the
  // five items of the plan.
  for (int tick = 0; tick < 6; ++tick) {
    form.Timer1_Timer();
  }
  const std::vector<PaintItem> plan = form.PaintPlan({0, 0, 800, 600});
  ASSERT_EQ(plan.size(), 5u);
  // The plan is painted from front to back of the list, so its last item ends up on top.
  EXPECT_EQ(plan.back().element, imgMain);
  // A paint of the top-left corner only draws the picture that meets it.
  const std::vector<PaintItem> corner = form.PaintPlan({64, 32, 10, 10});
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_EQ(corner.front().element, Image3);
  EXPECT_TRUE(form.PaintPlan({730, 0, 70, 600}).empty());
}

}  // namespace
}  // namespace quorvan
