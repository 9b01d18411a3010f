// Ending the saver: every key and button pressed down ends it at once, with
// the pointer visible again; movements end it only beyond 3 pixels on an
// axis between two movement events, once armed away from the screen's edges.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/harness/shared_session.h"
#include "tests/e2e/harness/x_connection.h"
#include "tests/e2e/saver_steps.h"
#include "tests/e2e/scenario_support.h"

namespace quorvan::e2e {
namespace {

constexpr ScreenSize kScreen{800, 600};

// Moves the pointer through `points`, letting each movement reach the saver
// before the next.
void MoveThrough(Session& session, const std::vector<Point>& points) {
  for (const Point& p : points) {
    session.Mouse().MoveTo(p);
    std::this_thread::sleep_for(60ms);
  }
}

struct KeyCase {
  const char* name;
  KeySym key;
};

class EndsOnKey : public testing::TestWithParam<KeyCase> {};

TEST_P(EndsOnKey, PressedDown) {
  Session& session = SharedSession(kScreen);
  WineProcess saver = StartSaver(session);
  session.Keyboard().Press(GetParam().key);
  ExpectEnded(session, saver);
  session.Keyboard().Release(GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, EndsOnKey,
                         testing::Values(KeyCase{"Letter", XK_a}, KeyCase{"Escape", XK_Escape},
                                         KeyCase{"Enter", XK_Return}, KeyCase{"Space", XK_space},
                                         KeyCase{"F1", XK_F1}, KeyCase{"CursorLeft", XK_Left},
                                         KeyCase{"ShiftAlone", XK_Shift_L}, KeyCase{"CtrlAlone", XK_Control_L},
                                         KeyCase{"AltAlone", XK_Alt_L}, KeyCase{"F10", XK_F10}),
                         NamedAfterCase());

struct ButtonCase {
  const char* name;
  unsigned button;
};

class EndsOnButton : public testing::TestWithParam<ButtonCase> {};

TEST_P(EndsOnButton, PressedDown) {
  Session& session = SharedSession(kScreen);
  if (!session.Mouse().HasButton(GetParam().button)) {
    GTEST_SKIP() << "the virtual pointer has no button " << GetParam().button;
  }
  WineProcess saver = StartSaver(session);
  session.Mouse().Press(GetParam().button);
  ExpectEnded(session, saver);
  session.Mouse().Release(GetParam().button);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EndsOnButton,
                         testing::Values(ButtonCase{"Left", 1}, ButtonCase{"Middle", 2}, ButtonCase{"Right", 3},
                                         ButtonCase{"Back", 8}, ButtonCase{"Forward", 9}),
                         NamedAfterCase());

TEST(Movement, ThreePixelsOnEitherAxisOrBothDoNotEndIt) {
  Session& session = SharedSession(kScreen);
  WineProcess saver = StartSaver(session);
  MoveThrough(session, {{101, 101}, {104, 101}, {104, 104}, {107, 107}, {104, 107}, {104, 104}});
  EXPECT_TRUE(StillRunningAfterAWhile(saver)) << saver.Describe();
  session.Mouse().MoveTo({108, 104});
  ExpectEnded(session, saver);
}

TEST(Movement, FourPixelsUpEndsIt) {
  Session& session = SharedSession(kScreen);
  WineProcess saver = StartSaver(session);
  MoveThrough(session, {{101, 101}});
  session.Mouse().MoveTo({101, 97});
  ExpectEnded(session, saver);
}

TEST(Movement, LongRunOfThreePixelStepsDoesNotEndIt) {
  Session& session = SharedSession(kScreen);
  WineProcess saver = StartSaver(session);
  std::vector<Point> staircase;
  for (int i = 1; i <= 60; ++i) {
    staircase.push_back({100 + 3 * i, 100 + 3 * (i / 2)});
  }
  MoveThrough(session, staircase);
  EXPECT_TRUE(StillRunningAfterAWhile(saver)) << saver.Describe();
  session.Keyboard().Tap(XK_a);
  ExpectEnded(session, saver);
}

TEST(Movement, AlongColumnZeroDoesNotArmTheWatch) {
  Session& session = SharedSession(kScreen);
  WineProcess saver = StartSaver(session, {0, 100});
  // Far jumps along the left edge, then the first move away only records.
  MoveThrough(session, {{0, 300}, {0, 50}, {0, 500}, {300, 500}});
  EXPECT_TRUE(StillRunningAfterAWhile(saver)) << saver.Describe();
  session.Mouse().MoveTo({305, 500});
  ExpectEnded(session, saver);
}

TEST(Movement, OverAVisiblePictureEndsItLikeAnyOther) {
  Session& session = SharedSession(kScreen);
  // imgMain covers the middle from the start.
  WineProcess saver = StartSaver(session, {400, 300});
  MoveThrough(session, {{401, 300}});
  session.Mouse().MoveTo({410, 300});
  ExpectEnded(session, saver);
}

TEST(Burst, OfKeysButtonsAndMovesEndsItOnce) {
  Session& session = SharedSession(kScreen);
  WineProcess saver = StartSaver(session);
  session.Keyboard().Press(XK_b);
  session.Mouse().Press(1);
  session.Mouse().MoveTo({300, 300});
  session.Keyboard().Press(XK_c);
  session.Mouse().Press(3);
  session.Mouse().MoveTo({500, 100});
  ExpectEnded(session, saver);
  session.Mouse().Release(3);
  session.Keyboard().Release(XK_c);
  session.Mouse().Release(1);
  session.Keyboard().Release(XK_b);
  // One restore from a hidden pointer leaves it shown, not hidden again by
  // anything left behind.
  EXPECT_TRUE(session.PointerVisible());
}

// Held down before the saver opens, so that only the release reaches it.
struct HeldCase {
  const char* name;
  bool key;  // else the left button
};

class NotEndingOnRelease : public testing::TestWithParam<HeldCase> {};

// The server repeats a held key, and a repeated key-down ends the saver like
// the first: for the key to be only held, repetition is off meanwhile.
class AutoRepeatOff {
 public:
  explicit AutoRepeatOff(const Session& session) : x_(OpenXConnection(session.DisplayName())) {
    if (x_) {
      XAutoRepeatOff(x_.get());
      XSync(x_.get(), False);
    }
  }
  AutoRepeatOff(const AutoRepeatOff&) = delete;
  AutoRepeatOff& operator=(const AutoRepeatOff&) = delete;
  ~AutoRepeatOff() {
    if (x_) {
      XAutoRepeatOn(x_.get());
      XSync(x_.get(), False);
    }
  }

 private:
  XConnection x_;
};

TEST_P(NotEndingOnRelease, OfAKeyOrButtonHeldSinceBeforeTheStart) {
  Session& session = SharedSession(kScreen);
  const AutoRepeatOff noRepeat(session);
  if (GetParam().key) {
    session.Keyboard().Press(XK_d);
  } else {
    session.Mouse().Press(1);
  }
  WineProcess saver = LaunchSaverAt(session, {100, 100});
  std::this_thread::sleep_for(500ms);
  if (GetParam().key) {
    session.Keyboard().Release(XK_d);
  } else {
    session.Mouse().Release(1);
  }
  EXPECT_TRUE(StillRunningAfterAWhile(saver)) << saver.Describe();
  session.Keyboard().Tap(XK_a);
  ExpectEnded(session, saver);
}

INSTANTIATE_TEST_SUITE_P(Held, NotEndingOnRelease,
                         testing::Values(HeldCase{"Key", true}, HeldCase{"LeftButton", false}), NamedAfterCase());

TEST(NotEnding, WheelTurns) {
  Session& session = SharedSession(kScreen);
  WineProcess saver = StartSaver(session);
  for (unsigned button : {4u, 5u, 4u, 5u}) {
    session.Mouse().Click(button);
  }
  EXPECT_TRUE(StillRunningAfterAWhile(saver)) << saver.Describe();
  session.Keyboard().Tap(XK_a);
  ExpectEnded(session, saver);
}

}  // namespace
}  // namespace quorvan::e2e
