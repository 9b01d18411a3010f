#pragma once
// The movement watch's cases as one table, judged by one routine: run by the
// native unit tests and, built for Windows, under Wine, where the 32-bit
// target's floating point must give the same answers.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "saver_window/movement_watch.h"

namespace quorvan::testing {

struct Move {
  float x;
  float y;
};

struct WatchCase {
  const char* name;
  std::vector<Move> recorded;  // moves that must only record
  Move last;                   // the move judged
  bool ends;
  std::int16_t lastX = 0;      // recorded after `last`, when it does not end
  std::int16_t lastY = 0;
};

inline const std::vector<WatchCase>& MovementWatchCases() {
  static const float kJustBelowOne = std::nextafter(1.0f, 0.0f);  // 1 - 2^-24
  static const std::vector<WatchCase> cases{
      WatchCase{"FirstMoveFarAwayOnlyRecords", {}, {700, 500}, false, 700, 500},
      WatchCase{"ThreeAcross", {{100, 100}}, {103, 100}, false, 103, 100},
      WatchCase{"ThreeUp", {{100, 100}}, {100, 97}, false, 100, 97},
      WatchCase{"ThreeOnBothAxes", {{100, 100}}, {103, 103}, false, 103, 103},
      WatchCase{"FourAcross", {{100, 100}}, {104, 100}, true},
      WatchCase{"FourUp", {{100, 100}}, {100, 96}, true},
      WatchCase{"FourLeftThreeDown", {{100, 100}}, {96, 103}, true},
      WatchCase{"SamePosition", {{100, 100}}, {100, 100}, false, 100, 100},
      WatchCase{"Staircase", {{100, 100}, {103, 100}, {106, 103}, {109, 106}, {112, 109}},
                {115, 112}, false, 115, 112},
      WatchCase{"AlongColumnZero", {{0, 100}, {0, 300}, {0, 10}}, {0, 500}, false, 0, 500},
      WatchCase{"AlongRowZero", {{100, 0}, {400, 0}}, {50, 0}, false, 50, 0},
      WatchCase{"FirstMoveOffTheEdgeOnlyRecords", {{0, 200}}, {300, 200}, false, 300, 200},
      WatchCase{"NextMoveOffTheEdgeEnds", {{0, 200}, {300, 200}}, {304, 200}, true},
      WatchCase{"SmallMoveIntoColumnZeroDisarms", {{2, 100}}, {0, 100}, false, 0, 100},
      WatchCase{"DisarmedStaysDisarmed", {{2, 100}, {0, 100}}, {0, 400}, false, 0, 400},
      WatchCase{"LargeMoveIntoColumnZeroEnds", {{10, 100}}, {0, 100}, true},
      WatchCase{"FractionBeyondThree", {{10, 100}}, {13.25f, 100}, true},
      WatchCase{"HalfRoundsToEven", {{10, 100}}, {12.5f, 100}, false, 12, 100},
      WatchCase{"ComparedWithTheRoundedRecord", {{10, 100}, {12.5f, 100}}, {15.25f, 100}, true},
      WatchCase{"HalfToZeroDisarms", {{2, 100}}, {0.5f, 100}, false, 0, 100},
      WatchCase{"SinglePrecisionDifferenceIsThree", {{4, 100}}, {kJustBelowOne, 100}, false, 1, 100},
      WatchCase{"NegativeHalfRoundsToZero", {{2, 100}}, {-0.5f, 100}, false, 0, 100},
      WatchCase{"OneAndAHalfRoundsUp", {{0, 100}}, {1.5f, 100}, false, 2, 100},
      WatchCase{"ThirteenAndAHalfRoundsUp", {{12, 100}}, {13.5f, 100}, false, 14, 100}
  };
  return cases;
}

// Empty when the watch judges the case right, else what went wrong.
inline std::string JudgeWatchCase(const WatchCase& c) {
  std::ostringstream fault;
  MovementWatch watch;
  for (const Move& m : c.recorded) {
    if (watch.MoveEndsSaver(m.x, m.y)) {
      fault << "the move to " << m.x << "," << m.y << " ended the saver; ";
      return fault.str();
    }
  }
  const std::int16_t beforeX = watch.LastX();
  const std::int16_t beforeY = watch.LastY();
  const bool ended = watch.MoveEndsSaver(c.last.x, c.last.y);
  if (ended != c.ends) {
    fault << "the last move " << (ended ? "ended" : "did not end") << " the saver; ";
  }
  // Nothing is recorded for the move that ends the saver.
  const std::int16_t wantX = c.ends ? beforeX : c.lastX;
  const std::int16_t wantY = c.ends ? beforeY : c.lastY;
  if (watch.LastX() != wantX || watch.LastY() != wantY) {
    fault << "recorded " << watch.LastX() << "," << watch.LastY() << " instead of " << wantX << "," << wantY;
  }
  return fault.str();
}

}  // namespace quorvan::testing
