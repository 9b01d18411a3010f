#pragma once
// What the scenarios share: the program's two faces (the saver window and
// the setup message) and a clean screen to start from.

#include <gtest/gtest.h>

#include <string_view>

#include "tests/e2e/harness/shared_session.h"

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
// checks that it mapped no window and left the pointer as it was.
inline void ExpectEndsWithoutTrace(Session& session, std::string_view commandLineText, bool pointerVisible) {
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
}

}  // namespace quorvan::e2e
