// A copy started while another runs ends at once, whatever its command line:
// no window, no message, no change to the pointer; of twenty copies started
// together exactly one runs the saver.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/scenario_support.h"

namespace quorvan::e2e {
namespace {

struct Copies {
  std::string first;
  std::string second;
};

void PrintTo(const Copies& copies, std::ostream* out) { *out << copies.second << " while " << copies.first << " runs"; }

class SecondCopy : public testing::TestWithParam<Copies> {};

TEST_P(SecondCopy, EndsAtOnceAndChangesNothing) {
  const bool saverRuns = GetParam().first == "/s";
  Session& session = CleanScreen();
  WineProcess first = session.Launch(GetParam().first);
  const auto firstWindow = session.WaitForProgramWindow(saverRuns ? kSaverWindowTitle : kSetupTitle);
  ASSERT_TRUE(firstWindow) << first.Describe();
  // Hidden while the saver runs, shown while the setup message does.
  ASSERT_TRUE(session.WaitForSteadyPointer(!saverRuns));

  ExpectEndsWithoutTrace(session, GetParam().second, !saverRuns);

  const auto windows = session.ProgramWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows.front().id, firstWindow->id);
  EXPECT_TRUE(first.Running()) << first.Describe();

  session.Keyboard().Tap(saverRuns ? XK_space : XK_Return);
  EXPECT_TRUE(first.WaitForExit()) << first.Describe();
}

INSTANTIATE_TEST_SUITE_P(CommandLines, SecondCopy,
                         testing::Values(Copies{"/s", "/s"}, Copies{"/s", "/c"}, Copies{"/c", "/s"},
                                         Copies{"/c", "/c"}),
                         [](const testing::TestParamInfo<Copies>& test) {
                           const auto word = [](const std::string& s) { return s == "/s" ? "Saver" : "Setup"; };
                           return std::string(word(test.param.second)) + "While" + word(test.param.first);
                         });

TEST(TwentyCopies, LeaveExactlyOneSaver) {
  constexpr int kCopies = 20;
  Session& session = CleanScreen();
  const auto mapped = session.RecordMappedWindows();
  std::vector<WineProcess> copies;
  for (int i = 0; i < kCopies; ++i) {
    copies.push_back(session.Launch("/s"));
  }
  const auto running = [&] {
    return std::count_if(copies.begin(), copies.end(), [](WineProcess& copy) { return copy.Running(); });
  };
  EXPECT_TRUE(WaitUntil([&] { return running() <= 1; }, kExitTimeout)) << running() << " copies still run";
  ASSERT_EQ(running(), 1);
  const auto window = session.WaitForSaverWindow();
  ASSERT_TRUE(window);

  const auto windows = session.ProgramWindows();
  EXPECT_EQ(windows.size(), 1u);
  std::set<Window> everMapped;
  for (const TopLevelWindow& shown : mapped->MappedOfProgramOrUnknown(session.ProgramClass())) {
    everMapped.insert(shown.id);
  }
  EXPECT_EQ(everMapped, std::set<Window>{window->id});
  EXPECT_TRUE(session.WaitForSteadyPointer(false));

  session.Keyboard().Tap(XK_Escape);
  for (WineProcess& copy : copies) {
    EXPECT_TRUE(copy.WaitForExit()) << copy.Describe();
  }
  EXPECT_TRUE(session.WaitForSteadyPointer(true));
}

}  // namespace
}  // namespace quorvan::e2e
