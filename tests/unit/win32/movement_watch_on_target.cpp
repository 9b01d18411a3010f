// Runs the movement watch's table as built for Windows: the 32-bit target
// computes floating point on the x87 unit, where a difference that is not
// rounded to single precision would judge 1 - 2^-24 against 4 wrongly.

#include <cstdio>

#include "movement_watch_cases.h"

int main() {
  int passed = 0;
  int failed = 0;
  for (const quorvan::testing::WatchCase& c : quorvan::testing::MovementWatchCases()) {
    const std::string fault = quorvan::testing::JudgeWatchCase(c);
    if (fault.empty()) {
      ++passed;
    } else {
      ++failed;
      std::printf("FAILED %s: %s\n", c.name, fault.c_str());
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
