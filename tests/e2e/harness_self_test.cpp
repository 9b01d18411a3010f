// What the scenarios take for granted of the harness, checked against the
// real Xvfb and Wine.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/harness/shared_session.h"
#include "tests/e2e/scenario_support.h"

namespace quorvan::e2e {
namespace {

constexpr ScreenSize kScreen{1024, 768};

class CommandLineText : public testing::TestWithParam<std::string> {};

// The text has to arrive with its blanks as they stand; the non-empty texts below all begin with
// one.
TEST_P(CommandLineText, ReachesTheProgramUnsplit) {
  Session& session = SharedSession(kScreen);
  EXPECT_TRUE(ReachesAProgramExactly(session, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Texts, CommandLineText,
                         testing::Values("", " /s", " /p 1234", " /c:1234", " a b c", " C:\\dir\\file.scr /s"));

TEST(Screen, ShowsTheStippledRootBeforeAnyProgram) {
  // A black pixel then always means that a window drew black.
  Session& session = SharedSession(kScreen);
  const Screenshot screen = session.CaptureScreen();
  // One pixel that is not black within the 4 x 4 at the top left is enough.
  EXPECT_TRUE(screen.FindPixel([](Point p) { return p.x < 4 && p.y < 4; }, [](Rgb c) { return c != kBlack; }));
  EXPECT_TRUE(session.PointerVisible());
}

TEST(Mouse, MovesThePointerAndHasSideButtons) {
  Session& session = SharedSession(kScreen);
  session.Mouse().MoveTo({100, 200});
  EXPECT_EQ(session.Mouse().Position(), (Point{100, 200}));
  // Buttons 8 and 9 need a pointer with at least nine buttons; 0 is refused because X numbers
  // buttons from 1.
  EXPECT_TRUE(session.Mouse().HasButton(8)) << session.Mouse().ButtonCount() << " buttons";
  EXPECT_TRUE(session.Mouse().HasButton(9)) << session.Mouse().ButtonCount() << " buttons";
  EXPECT_FALSE(session.Mouse().HasButton(0));
}

TEST(Damage, RecordsWhatTheSaverDraws) {
  Session& session = SharedSession(kScreen);
  // Recording starts before the launch, so that the first paint cannot come too early for it.
  auto damage = session.RecordDamage();
  WineProcess saver = session.Launch("/s");
  ASSERT_TRUE(session.WaitForSaverWindow()) << saver.Describe();
  // The saver's first paint covers the screen.
  EXPECT_TRUE(WaitUntil(
      [&] {
        // One single area has to hold both the first and the last pixel, 0,0 and 1023,767; several
        // partial areas that cover the screen together do not count.
        for (const DamagedArea& area : damage->Areas()) {
          if (area.area.Contains({0, 0}) && area.area.Contains({kScreen.width - 1, kScreen.height - 1})) {
            return true;
          }
        }
        return false;
      },
      kStartTimeout));
  // The session is shared with the other tests, so the saver is ended here and its exit awaited.
  session.Keyboard().Tap(XK_Escape);
  EXPECT_TRUE(saver.WaitForExit()) << saver.Describe();
}

}  // namespace
}  // namespace quorvan::e2e
