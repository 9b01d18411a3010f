// "/c": the setup message, a modal box with the program's title, its text,
// the information icon and one OK button; the program ends once the box is
// dismissed, whichever way.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "tests/e2e/harness/caption_buttons.h"
#include "tests/e2e/harness/icon_comparison.h"
#include "tests/e2e/scenario_support.h"

namespace quorvan::e2e {
namespace {

constexpr int kIdOk = 1;

// Waits for the box of a "/c" run and reads it through the probe; null,
// with the failure recorded, if it does not come.
std::optional<ProbedWindow> WaitForSetupBox(Session& session, WineProcess& setup) {
  const auto shown = session.WaitForProgramWindow(kSetupTitle);
  if (!shown) {
    ADD_FAILURE() << "no setup message: " << setup.Describe();
    return std::nullopt;
  }
  const auto boxes = session.ProbeWindowsTitled(kSetupTitle);
  if (boxes.size() != 1) {
    ADD_FAILURE() << boxes.size() << " windows titled \"" << kSetupTitle << "\"";
    return std::nullopt;
  }
  // Clicks are aimed with Windows' rectangles: X must place the box there.
  EXPECT_EQ(shown->geometry, boxes.front().rect) << boxes.front();
  return boxes.front();
}

std::vector<ProbedControl> VisibleButtons(const ProbedWindow& box) {
  std::vector<ProbedControl> buttons;
  for (const ProbedControl& control : box.VisibleControls()) {
    if (control.IsButton()) {
      buttons.push_back(control);
    }
  }
  return buttons;
}

TEST(SetupMessage, ShowsItsTextTheInformationIconAndOneOkButton) {
  Session& session = CleanScreen();
  WineProcess setup = session.Launch("/c");
  const auto box = WaitForSetupBox(session, setup);
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->visible) << *box;
  EXPECT_TRUE(setup.Running()) << "the program must wait for the box";
  EXPECT_TRUE(session.WaitForSteadyPointer(true));

  const auto buttons = VisibleButtons(*box);
  ASSERT_EQ(buttons.size(), 1u) << *box;
  EXPECT_EQ(buttons.front().text, "OK");
  EXPECT_EQ(buttons.front().id, kIdOk);

  int texts = 0;
  std::optional<ProbedControl> icon;
  for (const ProbedControl& control : box->VisibleControls()) {
    if (control.IsTextStatic() && !control.text.empty()) {
      ++texts;
      EXPECT_EQ(control.text, kSetupText);
    }
    if (control.IsIconStatic()) {
      EXPECT_FALSE(icon) << "a second icon: " << control;
      icon = control;
    }
  }
  EXPECT_EQ(texts, 1) << *box;
  ASSERT_TRUE(icon) << *box;

  // The icon is told by its pixels: it must be the information icon, and
  // the comparison must be able to tell the other standard icons from it.
  const ScreenSize iconSize{icon->client.Width(), icon->client.Height()};
  const Screenshot screen = session.CaptureScreen();
  const IconComparison information =
      CompareShownIcon(screen, icon->client, session.ProbeIcon(SystemIcon::Information, iconSize));
  EXPECT_TRUE(information.Matches()) << information;
  for (const SystemIcon other : {SystemIcon::Warning, SystemIcon::Error, SystemIcon::Question}) {
    EXPECT_FALSE(CompareShownIcon(screen, icon->client, session.ProbeIcon(other, iconSize)).Matches())
        << ProbeNameOf(other);
  }

  session.Keyboard().Tap(XK_Return);
  EXPECT_TRUE(setup.WaitForExit()) << setup.Describe();
}

struct Dismissal {
  std::string name;
  std::function<void(Session&, const ProbedWindow&)> dismiss;
};

void PrintTo(const Dismissal& dismissal, std::ostream* out) { *out << dismissal.name; }

class SetupMessageDismissed : public testing::TestWithParam<Dismissal> {};

TEST_P(SetupMessageDismissed, EndsTheProgram) {
  Session& session = CleanScreen();
  WineProcess setup = session.Launch("/c");
  const auto box = WaitForSetupBox(session, setup);
  ASSERT_TRUE(box);
  ASSERT_TRUE(setup.Running()) << setup.Describe();

  GetParam().dismiss(session, *box);
  if (HasFatalFailure()) {
    return;
  }
  EXPECT_TRUE(setup.WaitForExit()) << setup.Describe();
  EXPECT_TRUE(session.WaitUntilNoProgramWindows());
  EXPECT_TRUE(session.WaitForSteadyPointer(true));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SetupMessageDismissed,
    testing::Values(Dismissal{"ClickOnOk",
                              [](Session& session, const ProbedWindow& box) {
                                const auto buttons = VisibleButtons(box);
                                ASSERT_EQ(buttons.size(), 1u) << box;
                                session.Mouse().ClickAt(buttons.front().rect.Centre());
                              }},
                    Dismissal{"Enter", [](Session& session,
                                          const ProbedWindow&) { session.Keyboard().Tap(XK_Return); }},
                    Dismissal{"ClickOnCaptionCloseButton",
                              [](Session& session, const ProbedWindow& box) {
                                const Rect close = CloseButtonRect(box, session.ProbeMetrics());
                                session.Mouse().ClickAt(close.Centre());
                              }}),
    NamedAfterCase());

}  // namespace
}  // namespace quorvan::e2e
