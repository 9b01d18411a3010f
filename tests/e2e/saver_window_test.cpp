// "/s": the pointer is hidden and a black window titled " " covers the whole
// screen, at every screen size; a key ends the program and the pointer shows
// again.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/e2e/scenario_support.h"

namespace quorvan::e2e {
namespace {

// The pictures stand in 64..723 x 32..507 from the window's top-left corner
// (724 x 508 pixels at 96 dots per inch), at every screen size; whatever
// lies outside that is the window's black background.
bool OutsidePictureLayout(Point p) { return p.x < 64 || p.y < 32 || p.x >= 724 || p.y >= 508; }

std::string FirstNonBlackOutsideLayout(const Screenshot& screen) {
  const auto found = screen.FindPixel(OutsidePictureLayout, [](Rgb c) { return c != kBlack; });
  if (!found) {
    return {};
  }
  std::ostringstream text;
  text << *found << " is " << screen.At(*found);
  return text.str();
}

class SaverWindow : public testing::TestWithParam<ScreenSize> {};

TEST_P(SaverWindow, HidesThePointerAndCoversTheScreenInBlack) {
  const ScreenSize size = GetParam();
  Session& session = CleanScreen(size);
  ASSERT_TRUE(session.PointerVisible());
  // The stippled root shows through wherever no window covers it.
  ASSERT_NE(FirstNonBlackOutsideLayout(session.CaptureScreen()), "");

  WineProcess saver = session.Launch("/s");
  const auto window = session.WaitForSaverWindow();
  ASSERT_TRUE(window) << saver.Describe();
  EXPECT_EQ(window->geometry, WholeScreen(size)) << *window;
  EXPECT_EQ(session.ProgramWindows().size(), 1u);
  EXPECT_TRUE(session.WaitForSteadyPointer(false)) << "the pointer is shown";

  std::string nonBlack;
  EXPECT_TRUE(WaitUntil(
      [&] {
        nonBlack = FirstNonBlackOutsideLayout(session.CaptureScreen());
        return nonBlack.empty();
      },
      kStartTimeout))
      << "not black outside the pictures: " << nonBlack;

  // Maximised, and all client area: no border, no caption, no control box.
  const auto probed = session.ProbeWindowsTitled(kSaverWindowTitle);
  ASSERT_EQ(probed.size(), 1u);
  const ProbedWindow& saverWindow = probed.front();
  EXPECT_TRUE(saverWindow.zoomed) << saverWindow;
  EXPECT_EQ(saverWindow.rect, WholeScreen(size)) << saverWindow;
  EXPECT_EQ(saverWindow.client, WholeScreen(size)) << saverWindow;
  EXPECT_EQ(saverWindow.style & (kStyleSysMenu | kStyleMinimizeBox | kStyleMaximizeBox), 0u) << saverWindow;

  EXPECT_TRUE(saver.Running()) << saver.Describe();
  session.Keyboard().Tap(XK_a);
  EXPECT_TRUE(saver.WaitForExit()) << saver.Describe();
  EXPECT_TRUE(session.WaitForSteadyPointer(true)) << "the pointer stays hidden";
  EXPECT_TRUE(session.WaitUntilNoProgramWindows());
}

INSTANTIATE_TEST_SUITE_P(Screens, SaverWindow,
                         testing::Values(ScreenSize{640, 480}, ScreenSize{800, 600}, ScreenSize{1024, 768}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quorvan::e2e
