// A copy started while another runs ends at once, whatever its command line:
// no window, no message, no change to the pointer; of twenty copies started
// together exactly one runs the saver.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/saver_steps.h"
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
  Session& session = CleanScreen();
  auto survivor = StartCopiesAtOnce(session, 20, kExitTimeout);
  ASSERT_TRUE(survivor);
  session.Keyboard().Tap(XK_Escape);
  ExpectEnded(session, *survivor);
}

}  // namespace
}  // namespace quorvan::e2e
