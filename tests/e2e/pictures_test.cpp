// What the saver shows: right after it opens, the screen is black but for
// the main picture, stretched to 409 x 297 at 208,152 in its own palette's
// colours; then the thirteen-step cycle, screen by screen.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include "tests/e2e/expected_screen.h"
#include "tests/e2e/harness/shared_session.h"
#include "tests/e2e/saver_steps.h"

namespace quorvan::e2e {
namespace {

using Clock = std::chrono::steady_clock;

std::string Explain(const std::optional<ScreenDifference>& d) {
  if (!d) {
    return "same";
  }
  std::ostringstream out;
  out << d->differingPixels << " pixels differ, the first at (" << d->x << "," << d->y << "): expected 0x" << std::hex
      << d->expected << ", shown 0x" << d->shown;
  return out.str();
}

// Without waiting for the pointer: the screen counts from the first moment.
WineProcess StartSaverOutOfTheWay(Session& session) {
  // A pointer resting still never ends the saver; keep it off the pictures
  // anyway so a stray first movement cannot matter.
  return LaunchSaverAt(session, {session.Size().width - 1, session.Size().height - 1});
}

void EndSaver(Session& session, WineProcess& saver) {
  session.Keyboard().Tap(XK_Escape);
  ExpectEnded(session, saver);
}

class MainPictureAtStart : public testing::TestWithParam<ScreenSize> {};

TEST_P(MainPictureAtStart, AloneOnBlackInItsOwnColours) {
  Session& session = SharedSession(GetParam());
  const ExpectedScreen expected = ExpectedScreenAfterTicks(GetParam().width, GetParam().height, 0);
  WineProcess saver = StartSaverOutOfTheWay(session);
  std::optional<ScreenDifference> difference;
  // The main picture stands alone until the second tick, two seconds after
  // the window opens.
  const bool shown = WaitUntil(
      [&] {
        difference = Compare(expected, session.CaptureScreen());
        return !difference;
      },
      kStartTimeout);
  EXPECT_TRUE(shown) << Explain(difference);
  if (!shown) {
    session.SaveDiagnostics("main-picture-at-start");
  }
  EndSaver(session, saver);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainPictureAtStart, testing::Values(ScreenSize{800, 600}, ScreenSize{640, 480}),
                         testing::PrintToStringParamName());

struct SeenScreen {
  int ticks;  // which expected screen: the one after this many ticks
  Clock::time_point firstSeen;
};

class PictureCycle : public testing::TestWithParam<ScreenSize> {};

// Watches the screen for 30 seconds and checks that it runs through the
// expected screens in order, each pixel for pixel, and nothing else.
TEST_P(PictureCycle, ShowsTheStepTableScreenByScreen) {
  const ScreenSize size = GetParam();
  constexpr int kTicksWatched = 30;
  // Consecutive ticks that leave the screen unchanged show as one screen.
  std::vector<int> distinct;
  std::vector<ExpectedScreen> screens;
  std::vector<ExpectedScreen> afterTicks = ExpectedScreensForTicks(size.width, size.height, kTicksWatched + 1);
  for (std::size_t tick = 0; tick < afterTicks.size(); ++tick) {
    if (screens.empty() || afterTicks[tick].pixels != screens.back().pixels) {
      distinct.push_back(static_cast<int>(tick));
      screens.push_back(std::move(afterTicks[tick]));
    }
  }

  Session& session = SharedSession(size);
  WineProcess saver = StartSaverOutOfTheWay(session);
  std::vector<SeenScreen> seen;
  std::size_t next = 0;
  int unexpectedInARow = 0;
  std::optional<ScreenDifference> lastDifference;
  const auto deadline = Clock::now() + std::chrono::seconds(kTicksWatched) + 5s;
  while (next < screens.size() && Clock::now() < deadline) {
    const Screenshot shot = session.CaptureScreen();
    const auto now = Clock::now();
    if (next > 0 && !Compare(screens[next - 1], shot)) {
      unexpectedInARow = 0;
    } else if (!(lastDifference = Compare(screens[next], shot))) {
      seen.push_back({distinct[next], now});
      ++next;
      unexpectedInARow = 0;
    } else if (next > 0) {
      // A capture may fall between the repaint of two areas; a screen that
      // stays unexpected is a fault.
      if (++unexpectedInARow > 5) {
        session.SaveDiagnostics("picture-cycle-unexpected");
        FAIL() << "after the screen of tick " << distinct[next - 1] << " the screen is neither it nor the one of tick "
               << distinct[next] << ": " << Explain(lastDifference);
      }
    }
    std::this_thread::sleep_for(40ms);
  }
  ASSERT_EQ(next, screens.size()) << "the screen of tick " << distinct[next] << " never came: "
                                  << Explain(lastDifference);

  // Each change comes about one tick after the one before; the screen of step
  // 12 stays for two ticks, since step 0 changes nothing.
  std::vector<double> held;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    held.push_back(std::chrono::duration<double>(seen[i].firstSeen - seen[i - 1].firstSeen).count());
  }
  std::vector<double> single;
  std::vector<double> doubled;
  for (std::size_t i = 0; i < held.size(); ++i) {
    const int ticksHeld = seen[i + 1].ticks - seen[i].ticks;
    // The first screen is seen only once the window has painted, some time
    // after the timer started: its length says nothing of the ticks.
    if (i > 0) {
      (ticksHeld == 1 ? single : doubled).push_back(held[i]);
    }
    std::cout << "screen of tick " << seen[i].ticks << " held " << held[i] << " s (" << ticksHeld << " ticks)\n";
  }
  ASSERT_FALSE(single.empty());
  ASSERT_FALSE(doubled.empty());
  std::sort(single.begin(), single.end());
  const double typical = single[single.size() / 2];
  for (double d : doubled) {
    EXPECT_GT(d, 1.5 * typical) << "a screen held for two ticks should last about twice as long as one";
  }
  EndSaver(session, saver);
}

// 640 first: it follows MainPictureAtStart's last size, so the binary's
// shared screen changes size only twice.
INSTANTIATE_TEST_SUITE_P(Screens, PictureCycle, testing::Values(ScreenSize{640, 480}, ScreenSize{800, 600}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quorvan::e2e
