// The saver under load and odd input: many copies started at once, a long
// stream of small pointer movements, a fast burst of mixed input, and
// command lines that are very long or not ASCII.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/e2e/harness/shared_session.h"
#include "tests/e2e/saver_steps.h"
#include "tests/e2e/scenario_support.h"

namespace quorvan::e2e {
namespace {

constexpr ScreenSize kScreen{800, 600};

TEST(Load, FiftyCopiesAtOnceLeaveOneSaverWhoseEndShowsThePointer) {
  Session& session = SharedSession(kScreen);
  session.Mouse().MoveTo({100, 100});
  // Fifty Wine processes starting at once take a while on a small machine.
  auto survivor = StartCopiesAtOnce(session, 50, 120s);
  ASSERT_TRUE(survivor);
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
  ASSERT_TRUE(ReachesAProgramExactly(session, " " + text));

  if (GetParam().runsSaver) {
    WineProcess saver = StartSaver(session, {100, 100}, text);
    session.Keyboard().Tap(XK_a);
    ExpectEnded(session, saver);
  } else {
    session.Mouse().MoveTo({100, 100});
    WineProcess program = ExpectEndsWithoutTrace(session, text, true);
    EXPECT_EQ(program.ExitCode(), 0) << program.Describe();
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
    NamedAfterCase());

}  // namespace
}  // namespace quorvan::e2e
