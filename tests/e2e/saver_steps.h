#pragma once
// Steps that most scenarios share: the saver started with the pointer
// resting at a given place, watched while it must go on running, and seen
// to have ended.

#include <gtest/gtest.h>

#include "tests/e2e/harness/session.h"

namespace quorvan::e2e {

// How long a scenario watches a saver that must go on running.
inline constexpr Duration kStillRunningFor = 1500ms;

// Its window up and the pointer hidden. The window's first movement event,
// which only records, then comes from where the pointer rests.
inline WineProcess StartSaver(Session& session, Point pointer = {100, 100}) {
  session.Mouse().MoveTo(pointer);
  WineProcess saver = session.Launch("/s");
  EXPECT_TRUE(session.WaitForSaverWindow()) << saver.Describe();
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

}  // namespace quorvan::e2e
