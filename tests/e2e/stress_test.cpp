// The saver under load and odd input: many copies started at once, a long
// stream of small pointer movements, a fast burst of mixed input, and
// command lines that are very long or not ASCII.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/harness/probe_records.h"
#include "tests/e2e/harness/shared_session.h"
#include "tests/e2e/saver_steps.h"

namespace quorvan::e2e {
namespace {

constexpr ScreenSize kScreen{800, 600};

int MappedSaverWindows(Session& session) {
  int count = 0;
  for (const TopLevelWindow& window : session.ProgramWindows()) {
    count += window.mapped && window.title == kSaverWindowTitle ? 1 : 0;
  }
  return count;
}

TEST(Load, FiftyCopiesAtOnceLeaveOneSaverWhoseEndShowsThePointer) {
  constexpr int kCopies = 50;
  Session& session = SharedSession(kScreen);
  session.Mouse().MoveTo({100, 100});
  auto mapped = session.RecordMappedWindows();
  std::vector<WineProcess> copies;
  for (int i = 0; i < kCopies; ++i) {
    copies.push_back(session.Launch("/s"));
  }
  const auto stillRunning = [&] {
    return std::count_if(copies.begin(), copies.end(), [](WineProcess& p) { return p.Running(); });
  };
  // Fifty Wine processes starting at once take a while on a small machine.
  ASSERT_TRUE(WaitUntil([&] { return stillRunning() <= 1; }, 120s)) << stillRunning() << " copies still run";
  ASSERT_EQ(stillRunning(), 1);
  auto survivor = std::find_if(copies.begin(), copies.end(), [](WineProcess& p) { return p.Running(); });
  for (WineProcess& copy : copies) {
    if (&copy != &*survivor) {
      EXPECT_EQ(copy.ExitCode(), 0) << copy.Describe();
    }
  }
  ASSERT_TRUE(session.WaitForSaverWindow()) << survivor->Describe();
  EXPECT_EQ(MappedSaverWindows(session), 1);
  // None of the others ever showed a window of its own, however briefly.
  int saverWindowsEverMapped = 0;
  for (const TopLevelWindow& window : mapped->MappedOfProgramOrUnknown(session.ProgramClass())) {
    saverWindowsEverMapped += IsImeHelperWindow(window) ? 0 : 1;
  }
  EXPECT_EQ(saverWindowsEverMapped, 1);
  EXPECT_TRUE(session.WaitForSteadyPointer(false));

  session.Keyboard().Tap(XK_a);
  ExpectEnded(session, *survivor);
}

// A walk of steps of 1 to 3 pixels. Wine, like Windows, merges movements
// that the program has not read yet into one, so a fast walk would add up
// to longer steps; the walk therefore keeps, for a segment at a time, to a
// square of 4 x 4 pixels, inside which no two positions are more than 3
// apart, and only after a pause (when the saver has read the last
// position) moves on to a square that starts at the position reached.
std::vector<std::vector<Point>> SmallStepWalk(Point start, int segments, int stepsPerSegment) {
  std::minstd_rand random(20240613);
  std::vector<std::vector<Point>> walk;
  Point at = start;
  for (int s = 0; s < segments; ++s) {
    const Rect square{at.x, at.y, at.x + 4, at.y + 4};
    std::vector<Point>& segment = walk.emplace_back();
    for (int n = 0; n < stepsPerSegment; ++n) {
      // Any other place in the square is 1 to 3 pixels away on an axis.
      std::vector<Point> choices;
      for (int y = square.top; y < square.bottom; ++y) {
        for (int x = square.left; x < square.right; ++x) {
          if (Point{x, y} != at) {
            choices.push_back({x, y});
          }
        }
      }
      at = choices[random() % choices.size()];
      segment.push_back(at);
    }
  }
  return walk;
}

TEST(Load, TenThousandMovesOfThreePixelsOrLessLeaveItRunning) {
  Session& session = SharedSession(kScreen);
  const Point start{300, 200};
  WineProcess saver = StartSaver(session, start);
  const auto walk = SmallStepWalk(start, 50, 200);
  for (const std::vector<Point>& segment : walk) {
    for (const Point& p : segment) {
      session.Mouse().MoveTo(p);
    }
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(StillRunningAfterAWhile(saver)) << saver.Describe();
  EXPECT_FALSE(session.PointerVisible());
  session.Keyboard().Tap(XK_a);
  ExpectEnded(session, saver);
}

TEST(Load, FastBurstOfKeysButtonsAndLongMovesEndsItOnce) {
  Session& session = SharedSession(kScreen);
  WineProcess saver = StartSaver(session, {100, 100});
  constexpr KeySym kKeys[] = {XK_a, XK_Escape, XK_space, XK_Return, XK_F1, XK_Shift_L, XK_z};
  constexpr unsigned kButtons[] = {1, 3, 2};
  for (int i = 0; i < 300; ++i) {
    switch (i % 3) {
      case 0:
        session.Keyboard().Tap(kKeys[static_cast<std::size_t>(i / 3) % std::size(kKeys)]);
        break;
      case 1:
        session.Mouse().Click(kButtons[static_cast<std::size_t>(i / 3) % std::size(kButtons)]);
        break;
      default:
        session.Mouse().MoveTo({(i * 97) % (kScreen.width - 20) + 10, (i * 61) % (kScreen.height - 20) + 10});
        break;
    }
  }
  ExpectEnded(session, saver);
  // One restore from a hidden pointer: shown, and it stays so.
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(session.PointerVisible());
}

struct CommandLineCase {
  const char* name;
  std::string text;
  bool runsSaver;
  friend void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }
};

// 32,000 characters of words with near misses ("/S", "/x"), with `insert`
// put in at `position`, replacing what stood there.
std::string LongCommandLine(std::string_view insert = {}, std::size_t position = 0) {
  constexpr std::size_t kLength = 32000;
  std::string text;
  while (text.size() < kLength) {
    text += "w/S/x ";
  }
  text.resize(kLength);
  text.back() = 'e';  // no blank at the end
  text.replace(position, insert.size(), insert);
  return text;
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, IsSearchedWholeForTheTwoCharacters) {
  Session& session = SharedSession(kScreen);
  const std::string& text = GetParam().text;
  // First that the text reaches a program exactly: what follows is then
  // the saver's doing, not Wine's.
  WineProcess probe = session.LaunchWindowsProgram(session.ProbePath(), "command-line " + text);
  ASSERT_TRUE(probe.WaitForExit()) << probe.Describe();
  const auto answer = ParseProbeAnswer(probe.Output());
  ASSERT_TRUE(answer && answer->size() == 1) << probe.Output().substr(0, 200);
  ASSERT_EQ(answer->front().Text("text"), "command-line " + text);

  session.Mouse().MoveTo({100, 100});
  auto mapped = session.RecordMappedWindows();
  WineProcess saver = session.Launch(text);
  if (GetParam().runsSaver) {
    ASSERT_TRUE(session.WaitForSaverWindow()) << saver.Describe();
    EXPECT_TRUE(session.WaitForSteadyPointer(false));
    session.Keyboard().Tap(XK_a);
    ExpectEnded(session, saver);
  } else {
    ASSERT_TRUE(saver.WaitForExit()) << saver.Describe();
    EXPECT_EQ(saver.ExitCode(), 0) << saver.Describe();
    EXPECT_TRUE(mapped->MappedOfProgramOrUnknown(session.ProgramClass()).empty());
    EXPECT_TRUE(session.PointerVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CommandLine,
    testing::Values(CommandLineCase{"Long", LongCommandLine(), false},
                    CommandLineCase{"LongWithSwitchInTheMiddle", LongCommandLine(" /s ", 16000), true},
                    CommandLineCase{"LongWithSwitchAtTheEnd", LongCommandLine(" /s", 31997), true},
                    CommandLineCase{"AccentsAndHanAroundSwitch", "é中/sü", true},
                    CommandLineCase{"AccentsAndHanAlone", "é中ü", false},
                    CommandLineCase{"CyrillicEsAfterSlash", "/ѕ", false},
                    CommandLineCase{"FullwidthSolidus", "／s", false},
                    CommandLineCase{"SwitchBetweenSurrogatePairs", "🙂/s🙂", true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quorvan::e2e
