#pragma once
// What the scenarios share: the program's two faces (the saver window and
// the setup message), a clean screen to start from, a program run that must
// leave no trace, a command line's way into a program, and test names.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/e2e/harness/probe_records.h"
#include "tests/e2e/harness/shared_session.h"
#include "tests/e2e/harness/wait.h"
#include "tests/e2e/harness/x_windows.h"

namespace quorvan::e2e {

inline constexpr std::string_view kSetupTitle = "Quorvan Screen Saver";
inline constexpr std::string_view kSetupText = "No setup necessary for this screen saver!";

inline constexpr ScreenSize kDefaultScreen{1024, 768};

// The binary's shared screen at this size, once no window of the program is
// left on it from an earlier scenario (whose processes have been killed).
inline Session& CleanScreen(ScreenSize size = kDefaultScreen) {
  Session& session = SharedSession(size);
  EXPECT_TRUE(session.WaitUntilNoProgramWindows()) << "windows of an earlier scenario stay";
  return session;
}

// Runs the program with a command line under which it is to end at once
// without a trace: waits for its end, watching the pointer meanwhile, and
// checks that it mapped no window and left the pointer as it was. Returns
// the ended program, for its exit code.
inline WineProcess ExpectEndsWithoutTrace(Session& session, std::string_view commandLineText, bool pointerVisible) {
  const auto mapped = session.RecordMappedWindows();
  WineProcess program = session.Launch(commandLineText);
  bool pointerChanged = false;
  EXPECT_TRUE(WaitUntil(
      [&] {
        pointerChanged = pointerChanged || session.PointerVisible() != pointerVisible;
        return !program.Running();
      },
      kExitTimeout))
      << program.Describe();
  EXPECT_FALSE(pointerChanged) << "the pointer changed while " << program.Describe();
  for (const TopLevelWindow& window : mapped->MappedOfProgramOrUnknown(session.ProgramClass())) {
    ADD_FAILURE() << program.Describe() << " showed " << window;
  }
  EXPECT_TRUE(session.WaitForSteadyPointer(pointerVisible));
  return program;
}

// Whether `text` reaches a Windows program exactly, as WinMain would
// receive it: the probe gets "command-line" followed by `text` (its first
// word selects the echo) and echoes all it got. A scenario that checks this
// first knows that what a program does with the text is its own doing, not
// Wine's.
inline testing::AssertionResult ReachesAProgramExactly(Session& session, std::string_view text) {
  const std::string commandLineText = "command-line" + std::string(text);
  WineProcess probe = session.LaunchWindowsProgram(session.ProbePath(), commandLineText);
  if (!probe.WaitForExit()) {
    return testing::AssertionFailure() << probe.Describe();
  }
  const auto answer = ParseProbeAnswer(probe.Output());
  if (!answer || answer->size() != 1) {
    return testing::AssertionFailure() << "the probe's answer does not fit: " << probe.Output().substr(0, 200);
  }
  const std::string& echoed = answer->front().Text("text");
  if (echoed != commandLineText) {
    return testing::AssertionFailure() << "the probe received \"" << echoed << "\"";
  }
  return testing::AssertionSuccess();
}

// Names a parameterised scenario after its case's `name`.
struct NamedAfterCase {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace quorvan::e2e
