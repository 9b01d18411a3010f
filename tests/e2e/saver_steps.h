#pragma once
// Steps that most scenarios share: the saver started with the pointer
// resting at a given place, watched while it must go on running, and seen
// to have ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/session.h"
#include "tests/e2e/harness/wait.h"
#include "tests/e2e/harness/x_windows.h"

namespace quorvan::e2e {

// How long a scenario watches a saver that must go on running.
inline constexpr Duration kStillRunningFor = 1500ms;

// Its window up, without waiting for the pointer: for a scenario that must
// look at the screen from the first moment. The window's first movement
// event, which only records, then comes from where the pointer rests.
inline WineProcess LaunchSaverAt(Session& session, Point pointer, std::string_view commandLineText = "/s") {
  session.Mouse().MoveTo(pointer);
  WineProcess saver = session.Launch(commandLineText);
  EXPECT_TRUE(session.WaitForSaverWindow()) << saver.Describe();
  return saver;
}

// Its window up and the pointer hidden.
inline WineProcess StartSaver(Session& session, Point pointer = {100, 100}, std::string_view commandLineText = "/s") {
  WineProcess saver = LaunchSaverAt(session, pointer, commandLineText);
  EXPECT_TRUE(session.WaitForSteadyPointer(false)) << saver.Describe();
  return saver;
}

inline bool StillRunningAfterAWhile(WineProcess& saver) {
  return !saver.WaitForExit(kStillRunningFor) && saver.Running();
}

// Ended through its own end, which exits with status 0, gone from the
// screen, and the pointer shown again.
inline void ExpectEnded(Session& session, WineProcess& saver) {
  EXPECT_TRUE(saver.WaitForExit()) << saver.Describe();
  EXPECT_EQ(saver.ExitCode(), 0) << saver.Describe();
  EXPECT_TRUE(session.WaitUntilNoProgramWindows());
  EXPECT_TRUE(session.WaitForSteadyPointer(true));
}

// Starts `copies` copies of "/s" at once and checks that all but one end
// within `timeout`, with status 0 and without ever mapping a window, and
// that the one left shows the saver's window, alone, and hides the pointer.
// Returns that one; none, with the failure recorded, when not exactly one
// is left or it shows no window.
inline std::optional<WineProcess> StartCopiesAtOnce(Session& session, int copies, Duration timeout) {
  const auto mapped = session.RecordMappedWindows();
  std::vector<WineProcess> started;
  for (int i = 0; i < copies; ++i) {
    started.push_back(session.Launch("/s"));
  }
  const auto stillRunning = [&] {
    return std::count_if(started.begin(), started.end(), [](WineProcess& copy) { return copy.Running(); });
  };
  if (!WaitUntil([&] { return stillRunning() <= 1; }, timeout)) {
    ADD_FAILURE() << stillRunning() << " copies still run";
    return std::nullopt;
  }
  const auto survivor = std::find_if(started.begin(), started.end(), [](WineProcess& copy) { return copy.Running(); });
  if (survivor == started.end()) {
    ADD_FAILURE() << "no copy runs the saver";
    return std::nullopt;
  }
  for (WineProcess& copy : started) {
    if (&copy != &*survivor) {
      EXPECT_EQ(copy.ExitCode(), 0) << copy.Describe();
    }
  }
  const auto window = session.WaitForSaverWindow();
  if (!window) {
    ADD_FAILURE() << "no saver window: " << survivor->Describe();
    return std::nullopt;
  }

  const auto windows = session.ProgramWindows();
  EXPECT_EQ(windows.size(), 1u);
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                          [](const TopLevelWindow& shown) { return shown.mapped && shown.title == kSaverWindowTitle; }),
            1);
  // None of the others ever showed a window of its own, however briefly.
  std::vector<Window> everMapped;
  for (const TopLevelWindow& shown : mapped->MappedOfProgramOrUnknown(session.ProgramClass())) {
    everMapped.push_back(shown.id);
  }
  EXPECT_EQ(everMapped, std::vector<Window>{window->id});
  EXPECT_TRUE(session.WaitForSteadyPointer(false));
  return *survivor;
}

}  // namespace quorvan::e2e
